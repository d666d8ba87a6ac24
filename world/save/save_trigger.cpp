/*
 * Saves the running game to a file. Auto-save and the console command both end in Write, which
 * checks the name, builds the whole text, makes sure the folder exists and then replaces the file
 * while keeping the old one. The flag _loadedOriginalKept carries over from one save to the next,
 * so a save that loaded with problems has its original set aside once.
 */
#include "world/save/save_trigger.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "world/save/auto_save.h"
#include "world/save/save_file_reference.h"
#include "world/save/save_repair.h"

namespace Vardune::SaveLoad {

SaveTrigger::SaveTrigger(IWorld& world, ISavedPlace& worldController, IWorldSerializer& serializer,
                         GameState::GlobalStateDirectory& globalState, ISavedInventory& inventory,
                         Engine::DiContainer& container, ISavedAudio& audioManager,
                         ISavedExplorationCooldown& explorationCooldown, IDeveloperConsole* console,
                         const Engine::AppInfo& app)
    : _world(world),
      _worldController(worldController),
      _serializer(serializer),
      _globalState(globalState),
      _inventory(inventory),
      _container(container),
      _audioManager(audioManager),
      _explorationCooldown(explorationCooldown),
      _console(console),
      _app(app) {
  // The console may be null. The callback holds this object, so it has to be unregistered before
  // the object goes; the destructor sees to that through Dispose.
  if (_console) {
    _saveCommand = _console->RegisterCommand(EDITOR_SAVE_CMD, std::nullopt, [this](std::string saveName, bool showText) {
      SaveGame_Console(saveName, showText);
    });
  }
}

SaveTrigger::~SaveTrigger() { Dispose(); }

void SaveTrigger::Dispose() {
  if (_console && _saveCommand.IsValid()) _console->UnregisterCommand(_saveCommand);
  _saveCommand = {};
}

bool SaveTrigger::Write(const std::string& fileName, std::string* text) {
  if (!SaveFileReference::IsSafeFileName(fileName)) {
    Engine::Log::Error("Save refused: '" + fileName + "' is not a file name inside the save folder.");
    return false;
  }
  Engine::Config::Document doc = _serializer.SerializeWorld(_world, _worldController, _globalState, _inventory,
                                                            _container, _audioManager, _explorationCooldown);
  std::string contents = doc.ToText();
  std::string folder = SaveFileReference::GetSaveFileDirectory(_app);
  if (!Engine::Files::IsDirectory(folder) && !Engine::Files::CreateDirectories(folder)) {
    Engine::Log::Error("Could not create the save folder '" + folder + "'; the game was not saved.");
    return false;
  }
  std::string path = SaveFileReference{fileName}.GetFullPath(_app);
  // True until the original has been kept: the file on disk is then still the one that loaded with
  // problems. Afterwards it holds what this class wrote.
  bool loadedDamaged = !_loadedOriginalKept && !_serializer.ReadProblems().empty() && IsTheLoadedSave(fileName);
  KeptWriteResult written =
      WriteKeepingOriginal(path, contents, KeepingWrite{true, loadedDamaged, &ReadsAsCleanSave, _clock()});
  if (!written.written) {
    Engine::Log::Error("The game was not saved to '" + path + "'; the previous save is kept.");
    return false;
  }
  if (!written.damagedCopy.empty()) {
    // A damaged copy may also come from some other file. The flag stays unset then, so the loaded
    // save still gets its copy when it is first overwritten.
    if (loadedDamaged) _loadedOriginalKept = true;
    SaveRepaired.Raise(written.damagedCopy);
  }
  // Filled after the write succeeded, so the caller's text is untouched on failure.
  if (text) *text = std::move(contents);
  return true;
}

bool SaveTrigger::IsTheLoadedSave(const std::string& fileName) {
  // A loaded game auto-saves to the file it was loaded from.
  auto* settings = _container.TryResolve<AutoSave::Settings>();
  // With no auto-save settings bound, no file counts as the loaded one.
  return settings && settings->fileName == fileName;
}

bool SaveTrigger::TriggerSave(const std::string& fileName) { return Write(fileName, nullptr); }

void SaveTrigger::SaveGame_Console(const std::string& saveName, bool showText) {
  std::string text;
  // A failed save ends here, so the buffer shows text that is really in the file.
  if (!Write(SaveFileReference::MakeSafeName(saveName) + SaveFileReference::EXTENSION, &text)) return;
  if (showText && _console) {
    _console->WriteBuffer(EDITOR_SAVE_BUFFER, text);
    _console->ShowBuffer(EDITOR_SAVE_BUFFER, Copperloom::Utilities::BufferWindowSize::FULL);
  }
}

}  // namespace Vardune::SaveLoad
