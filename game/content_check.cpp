/*
 * Loads the content under a directory into a database of its own and gathers the text of the
 * problems found. CheckGameContent runs one check after another on that database, and each appends
 * to the same list, so the order of the calls is the order of the report.
 */
#include "game/content_check.h"

#include "engine/assets/audio_clip.h"
#include "engine/assets/content_database.h"
#include "engine/assets/picture_checks.h"
#include "engine/audio/clip_length.h"
#include "engine/data/reference_walk.h"
#include "game/game_values.h"
#include "narrative/conversations/conversation_checks.h"

namespace Vardune::Boot {

namespace {

void CheckGameValues(const std::string& dir, const Engine::ContentDatabase& database, std::vector<std::string>& texts) {
  std::vector<Engine::Data::ContentProblem> problems;
  // Problems met while reading come first in this list; the reference walk below adds to it. A
  // missing file is no problem here, and the walk then covers the default values.
  std::shared_ptr<GameValues> values = GameValues::Read(dir, problems);
  const std::string file(Engine::ContentDatabase::GAME_VALUES_FILE);
  Engine::Data::ForEachReference(*values, [&](const std::string& pointer, const Engine::AssetReference& reference,
                                              std::type_index target) {
    if (auto problem = database.ReferenceProblem(reference, target)) problems.push_back({file, pointer, *problem});
  });
  for (const auto& p : problems) texts.push_back(p.Text());
}

// A sound whose file is there but is no Ogg Vorbis or PCM WAV would only fail when played.
void CheckSoundFiles(const Engine::ContentDatabase& database, std::vector<std::string>& texts) {
  for (Engine::DataAsset* asset : database.Assets()) {
    auto* clip = dynamic_cast<Engine::AudioClip*>(asset);
    // ReadClipLength serves as the test of the format: a clip is reported when no length can be
    // read from its file. Clips that name no file are passed over.
    if (!clip || clip->File().empty() || Engine::Audio::ReadClipLength(clip->File())) continue;
    const std::string* path = database.PathOf(clip->SourceReference().AssetGUID());
    // The clip's name stands in when the database knows no path for it.
    texts.push_back(Engine::Data::ContentProblem{path ? *path : clip->Name(), "/path",
                                                 "\"" + clip->path + "\" is not a sound the game can play (Ogg Vorbis or PCM WAV)"}
                        .Text());
  }
}

}  // namespace

std::vector<std::string> CheckGameContent(const std::string& dir, const Engine::Data::TypeRegistry& types) {
  Engine::ContentDatabase database(types);
  // After a failed load there is nothing dependable to check, so only the load's own problems are
  // returned.
  if (!database.LoadDirectory(dir)) return database.ProblemTexts();
  std::vector<std::string> texts = database.ProblemTexts();
  for (const auto& p : Engine::CheckPictures(database, dir)) texts.push_back(p.Text());
  for (auto& text : Conversations::CheckConversationGraphs(database)) texts.push_back(std::move(text));
  CheckGameValues(dir, database, texts);
  CheckSoundFiles(database, texts);
  return texts;
}

}  // namespace Vardune::Boot
