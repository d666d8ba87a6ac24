#pragma once
// What content checking adds for pictures: every SVG under the content root that uses something
// the game's rasteriser does not draw, and every <sprite name=...> tag in a text of the content
// (any string of any JSON file, game.json included) that names no sprite. A sprite that a field
// names by reference is checked with the other references when the content loads.
#include <string>
#include <vector>

#include "engine/assets/content_database.h"
#include "engine/data/content_problem.h"

namespace Engine {

std::vector<Data::ContentProblem> CheckPictures(const ContentDatabase& content, const std::string& root);

}  // namespace Engine
