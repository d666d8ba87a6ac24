// Fuzz entry for loading a save: any bytes are read as far as they go, as the game reads a save
// file, and handed, through the real serializer, to every object a game restores; the start place
// is resolved as a loaded game resolves it, and the restored game must then save again to a text
// that reads as a clean save. Nothing may crash, hang or allocate from a number in the file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/config/document.h"
#include "engine/core/log.h"
#include "tests/world/save_test_support.h"
#include "world/save/save_repair.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    Engine::Log::SetDefaultSinkEnabled(false);
    return true;
  }();
  (void)quiet;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // Salvage never fails, and where it notes no problem the strict reader reads the same.
  Engine::Config::ReadResult strict = Engine::Config::Document::Read(input);
  Engine::Config::ReadResult salvaged = Engine::Config::Document::Salvage(input);
  if (!salvaged) std::abort();
  if (salvaged.document->ReadProblems().empty() &&
      (!strict || strict.document->ToText() != salvaged.document->ToText()))
    std::abort();
  Vardune::SaveLoad::SaveFileRead read = Vardune::SaveLoad::ReadSaveText(input);
  if (!read.IsReadable()) return 0;

  SaveTest::SavedGame game;
  Vardune::SaveLoad::WorldSerializer serializer(read.document.get(), game.converters, nullptr);
  game.Restore(serializer);
  auto point = Vardune::SaveLoad::ResolveSavePoint(serializer, game.world,
                                                   SaveTest::MapObject::AssetReference(SaveTest::Guid(10)));
  if (!point.place) std::abort();  // the harbour is always on the map
  if (!Vardune::SaveLoad::ReadsAsCleanSave(game.Save(serializer).ToText())) std::abort();
  return 0;
}
