// Fuzz entry for loading a save: any bytes are read as a save document and handed, through the
// real serializer, to every object a game restores; the restored game must then save again to a
// text that reads. Nothing may crash, hang or allocate from a number in the file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/config/document.h"
#include "engine/core/log.h"
#include "tests/world/save_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    Engine::Log::SetDefaultSinkEnabled(false);
    return true;
  }();
  (void)quiet;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Engine::Config::ReadResult read = Engine::Config::Document::Read(input);
  if (!read) return 0;

  SaveTest::SavedGame game;
  Vardune::SaveLoad::WorldSerializer serializer(&*read.document, game.converters, nullptr);
  game.Restore(serializer);
  (void)Vardune::SaveLoad::ResolveSavePoint(serializer, game.world);
  if (!Engine::Config::Document::Read(game.Save(serializer).ToText())) std::abort();
  return 0;
}
