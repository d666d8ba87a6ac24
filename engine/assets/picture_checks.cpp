/*
 * Walks the files under the content root, checking SVG files by their text and JSON files by the
 * strings in them. CheckPictures first gathers the known sprite names from the database, which
 * must therefore be loaded already. It then hands each parsed JSON document to CheckTags, which
 * recurses through it and reports unknown names into the same list as the SVG messages.
 */
#include "engine/assets/picture_checks.h"

#include <functional>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/assets/sprite_sheet.h"
#include "engine/core/files.h"
#include "engine/data/json_reader.h"
#include "engine/render/vector_picture.h"
#include "engine/text/rich_text.h"

namespace Engine {

namespace {

// The names texts may give: every sprite of a sheet, and every sheet that is one picture.
std::unordered_set<std::string> SpriteNames(const ContentDatabase& content) {
  std::unordered_set<std::string> names;
  for (DataAsset* asset : content.Assets()) {
    const auto* sheet = dynamic_cast<const SpriteSheet*>(asset);
    if (!sheet) continue;
    // A sheet with sprites adds their names but not its own: a sheet "Icons" holding "coin" and
    // "gem" makes those two valid and leaves "Icons" unknown.
    if (sheet->sprites.empty()) names.insert(sheet->Name());
    for (const SpriteRect& r : sheet->sprites) names.insert(r.Name());
  }
  return names;
}

void CheckTags(const nlohmann::json& value, const std::string& pointer, const std::unordered_set<std::string>& names,
               const Data::ReadContext& context) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    // Strings without the opening tag text skip the rich-text parse.
    if (text.find("<sprite") == std::string::npos) return;
    for (const TextSprite& s : RichText::Parse(text).sprites)
      if (!names.count(s.name)) context.Problem(pointer, "no sprite named \"" + s.name + "\" for the text's <sprite> tag");
  } else if (value.is_object()) {
    // Keys and indexes build up the JSON pointer, so a bad tag in the second string of a top-level
    // "lines" array is reported at "/lines/1".
    for (auto it = value.begin(); it != value.end(); ++it)
      CheckTags(it.value(), Data::AppendPointer(pointer, it.key()), names, context);
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) CheckTags(value[i], Data::AppendPointer(pointer, std::to_string(i)), names, context);
  }
}

}  // namespace

std::vector<Data::ContentProblem> CheckPictures(const ContentDatabase& content, const std::string& root) {
  std::vector<Data::ContentProblem> problems;
  std::unordered_set<std::string> names = SpriteNames(content);
  // Root "content" gives the prefix "content/", which turns "content/ui/a.svg" into "ui/a.svg"; a
  // path that does not start with the prefix is kept whole.
  std::string prefix = root.empty() || root.back() == '/' ? root : root + "/";
  for (const std::string& full : Files::ListRecursive(root)) {
    std::string relative = full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : full;
    std::string extension = Files::Extension(relative);
    if (extension != ".svg" && extension != ".json") continue;
    std::optional<std::string> text = Files::ReadText(full);
    if (!text) continue;  // loading the content said so already
    if (extension == ".svg") {
      for (std::string& message : CheckSvg(*text)) problems.push_back({relative, "", std::move(message)});
      continue;
    }
    // Syntax errors were reported by the load; a file that does not parse has no texts to check.
    std::vector<Data::ContentProblem> ignored;
    Data::ReadContext quiet{relative, &ignored, nullptr};
    std::optional<nlohmann::json> json = Data::ParseJson(*text, quiet);
    if (json) CheckTags(*json, "", names, Data::ReadContext{relative, &problems, nullptr});
  }
  return problems;
}

}  // namespace Engine
