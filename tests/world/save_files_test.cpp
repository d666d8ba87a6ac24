// Save files on disk: names, atomic writes, the settings file, auto-save, the console's
// commands, the screen trigger and the reload after a lost battle.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "world/save/auto_save.h"
#include "world/save/auto_save_on_screen_activation.h"
#include "world/save/config_service.h"
#include "world/save/game_reloader.h"
#include "world/save/save_file_reference.h"
#include "world/save/save_trigger.h"
#include "save_test_support.h"

namespace {

using namespace SaveTest;
using Engine::Files::Exists;
using Engine::Files::Join;
using Engine::Files::ReadText;

// Everything hangs on this one path: saves go to its "Saves" folder, and vardune.cfg lies directly
// in it.
Engine::AppInfo AppIn(const std::string& folder) {
  Engine::AppInfo app;
  app.persistentDataPath = folder;
  return app;
}

TEST(SaveFileNames, NewGameNamesStayInTheSaveFolderAndKeepTheWholeName) {
  TempFolder tmp;
  Engine::AppInfo app = AppIn(tmp.path);
  // Separators, reserved characters and control characters each become '_', so "../x" turns into
  // ".._x" and no longer climbs. A name made of dots alone has its dots replaced, while the dot
  // that ends "Ann." stays. A blank name falls back to "Save".
  const std::vector<std::pair<std::string, std::string>> table = {
      {"Mr. Smith", "Mr. Smith.vdn"},
      {"Mr. Jones", "Mr. Jones.vdn"},
      {"Ann.", "Ann..vdn"},
      {"../x", ".._x.vdn"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.vdn"},
      {"Ann\nLee\t", "Ann_Lee_.vdn"},
      {".", "_.vdn"},
      {"..", "__.vdn"},
      {"", "Save.vdn"},
      {"   ", "Save.vdn"},
      {"Zoë", "Zoë.vdn"},
  };
  for (const auto& [player, file] : table) {
    std::string name = SaveFileReference::ForNewGame(player, app);
    EXPECT_EQ(name, file) << "player name \"" << player << "\"";
    EXPECT_TRUE(SaveFileReference::IsSafeFileName(name));
  }
  std::string longName;
  // "é" takes two bytes in UTF-8, so the name is 600 bytes long. A limit of 255 leaves 251 for the
  // name beside ".vdn", an odd number, so a plain byte cut would split the last character.
  for (int i = 0; i < 300; ++i) longName += "é";
  std::string cut = SaveFileReference::ForNewGame(longName, app);
  EXPECT_LE(cut.size(), 255u);
  // The last six bytes are one whole "é" (two) and ".vdn" (four).
  EXPECT_EQ(cut.substr(cut.size() - 6), "é.vdn") << "cut at a character boundary";
}

TEST(SaveFileNames, ANewGameNeverTakesOverAnExistingSave) {
  TempFolder tmp;
  Engine::AppInfo app = AppIn(tmp.path);
  std::string folder = SaveFileReference::GetSaveFileDirectory(app);
  ASSERT_TRUE(Engine::Files::CreateDirectories(folder));
  // The content is not a real save; that the name is taken is enough to make the next new game
  // step aside.
  Engine::Files::WriteFileAtomically(Join(folder, "Mr. Smith.vdn"), "old game");
  EXPECT_EQ(SaveFileReference::ForNewGame("Mr. Smith", app), "Mr. Smith (2).vdn");
  Engine::Files::WriteFileAtomically(Join(folder, "Mr. Smith (2).vdn"), "another");
  // The counter goes on until a name is free: with the plain name and "(2)" taken, the result is
  // "(3)".
  EXPECT_EQ(SaveFileReference::ForNewGame("Mr. Smith", app), "Mr. Smith (3).vdn");
  EXPECT_EQ(SaveFileReference::ForNewGame("Mr. Jones", app), "Mr. Jones.vdn");
}

TEST(SaveFileNames, ExtensionsAndValidity) {
  // What follows the last dot of the file name is replaced, unlike in ForNewGame, where "Ann."
  // keeps its dot. A dot in a folder name, as in "dir.v2", does not count as an extension.
  EXPECT_EQ(SaveFileReference::SetExtension("Mr."), "Mr.vdn");
  EXPECT_EQ(SaveFileReference::SetExtension("game.txt"), "game.vdn");
  EXPECT_EQ(SaveFileReference::SetExtension("dir.v2/game"), "dir.v2/game.vdn");

  TempFolder tmp;
  Engine::AppInfo app = AppIn(tmp.path);
  std::string folder = SaveFileReference::GetSaveFileDirectory(app);
  // A folder that carries a valid save name shows that existence alone does not make a reference
  // valid; it has to be a file.
  Engine::Files::CreateDirectories(Join(folder, "folder.vdn"));
  Engine::Files::WriteFileAtomically(Join(folder, "a.vdn"), "x");
  // This file really exists, so "../vardune.cfg" and its absolute path below are turned down for
  // where they point, not for being absent.
  Engine::Files::WriteFileAtomically(Join(tmp.path, "vardune.cfg"), "x");
  EXPECT_EQ(SaveFileReference{"a.vdn"}.GetFullPath(app), Join(tmp.path, "Saves/a.vdn"));
  for (auto [name, valid] : std::vector<std::pair<std::string, bool>>{{"a.vdn", true},
                                                                      {"missing.vdn", false},
                                                                      {"", false},
                                                                      {"  ", false},
                                                                      {"../vardune.cfg", false},
                                                                      {Join(tmp.path, "vardune.cfg"), false},
                                                                      {".", false},
                                                                      {"folder.vdn", false}}) {
    EXPECT_EQ(SaveFileReference{name}.IsValid(app), valid) << name;
  }
}

// A save trigger over a whole game that writes below a temporary data folder.
struct SaveFiles : ::testing::Test {
  // Members are built in this order: app needs the path of tmp, and serializer needs game's
  // converters. The trigger comes last and so is destroyed first, while the console it takes its
  // command from still exists.
  TempFolder tmp;
  Engine::AppInfo app = AppIn(tmp.path);
  SavedGame game;
  // The null document means there is no loaded save behind this serializer; it serves for writing
  // a fresh game.
  WorldSerializer serializer{nullptr, game.converters, nullptr};
  FakeConsole console;
  std::unique_ptr<SaveTrigger> trigger;

  void SetUp() override {
    game.Play();
    trigger = std::make_unique<SaveTrigger>(game.world, game.place, serializer, *game.state, game.inventory,
                                            game.container, game.audio, game.cooldown, &console, app);
  }
  std::string SavePath(const std::string& name) { return Join(SaveFileReference::GetSaveFileDirectory(app), name); }
};

TEST_F(SaveFiles, AFailedWriteIsLoggedAndKeepsThePreviousSave) {
  ASSERT_TRUE(trigger->TriggerSave("Ann.vdn"));
  std::string before = *ReadText(SavePath("Ann.vdn"));
  // The state must differ from the saved one; otherwise a write that did go through would leave
  // the same text and the comparison with "before" could not tell.
  game.player->SetCurrency(999);

  // A file-size limit stands for a full disk (and works for root, unlike permissions).
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  // The old limit is kept because it holds for the whole process and has to be put back after the
  // failed save.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit tiny = old;
  // Past the limit the system sends SIGXFSZ, which ends the process by default; with the signal
  // ignored, the write just fails. Lowering the soft limit alone lets an ordinary user raise it
  // again, since the hard limit is unchanged.
  tiny.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &tiny);
  bool saved;
  Engine::LogCapture log;
  saved = trigger->TriggerSave("Ann.vdn");
  ::setrlimit(RLIMIT_FSIZE, &old);
  // The handler comes back after the limit is lifted. The other way round, a write in between
  // could still end the process.
  std::signal(SIGXFSZ, previousHandler);

  // The checks wait until here because a failure message written to a file would have run into the
  // limit as well.
  EXPECT_FALSE(saved);
  EXPECT_TRUE(log.Contains("the previous save is kept"));
  EXPECT_EQ(*ReadText(SavePath("Ann.vdn")), before);
  // A failed write also has to clear away its temporary file.
  EXPECT_EQ(Engine::Files::List(SaveFileReference::GetSaveFileDirectory(app), "*.tmp*").size(), 0u);

  // A folder in the way of the file fails the same way, without a crash.
  Engine::Files::CreateDirectories(Join(SavePath("Blocked.vdn"), "inside"));
  EXPECT_FALSE(trigger->TriggerSave("Blocked.vdn"));
}

TEST_F(SaveFiles, NamesFromOutsideNeverLeaveTheSaveFolder) {
  Engine::LogCapture log;
  // TriggerSave refuses a name with a path in it, while the console command further down cleans
  // the name and saves under the result.
  EXPECT_FALSE(trigger->TriggerSave("../escape.vdn"));
  EXPECT_FALSE(trigger->TriggerSave("/tmp/escape.vdn"));
  EXPECT_FALSE(Exists(Join(tmp.path, "escape.vdn")));

  // Both slashes become '_', which gives ".._.._evil", and the extension is added. The file lands
  // in the save folder.
  console.Run("save-game", {std::string("../../evil"), false});
  EXPECT_TRUE(Exists(SavePath(".._.._evil.vdn")));
  // Counting below the whole data folder shows that the cleaned save is the one file written, with
  // nothing left behind by the two refused calls.
  EXPECT_EQ(Engine::Files::ListRecursive(tmp.path).size(), 1u);
}

TEST_F(SaveFiles, TheConsoleSaveShowsExactlyTheFileTextAndLeavesTheCurrentGame) {
  Vardune::Config::ConfigService config(app);
  config.current["Misc"]["CurrentGame"].SetValue(std::string("Ann.vdn"));
  // With true as second argument the command also puts the saved text into a console buffer and
  // shows it; the call with false in the test above asks for the save alone.
  console.Run("save-game", {std::string("quick save"), true});
  EXPECT_EQ(console.buffers.at("SaveBuffer"), *ReadText(SavePath("quick save.vdn")));
  EXPECT_EQ(console.shown, std::vector<std::string>{"SaveBuffer"});
  EXPECT_EQ(config.current["Misc"]["CurrentGame"].GetValueOrDefault(std::string()), "Ann.vdn");
}

TEST_F(SaveFiles, AutoSaveRecordsTheCurrentGameTogglesAndUnregistersItsCommands) {
  Vardune::Config::ConfigService config(app);
  // Constructing the auto-save is enough to record its file name under Misc/CurrentGame and to
  // write the settings to disk; no save has to happen first.
  auto autoSave = std::make_unique<AutoSave>(AutoSave::Settings{"Ann.vdn"}, *trigger, config, &console);
  auto settings = Engine::Config::Document::ReadFile(Join(tmp.path, "vardune.cfg"));
  ASSERT_TRUE(settings) << "the settings file is written at once";
  EXPECT_EQ(settings.document->GetSection("Misc").GetSetting("CurrentGame").RawValue(), "Ann.vdn");

  // Auto-save starts enabled, so the first toggle turns it off. While it is off, TriggerSave does
  // nothing, which the missing file shows.
  EXPECT_EQ(console.Run("toggle-autosave"), "Autosave disabled");
  autoSave->TriggerSave();
  EXPECT_FALSE(Exists(SavePath("Ann.vdn")));
  EXPECT_EQ(console.Run("toggle-autosave"), "Autosave enabled");
  autoSave->TriggerSave();
  EXPECT_TRUE(Exists(SavePath("Ann.vdn")));

  // The auto-save goes first because it was built on a reference to the trigger. Each of the two
  // takes its own command off the console when it is destroyed.
  autoSave.reset();
  trigger.reset();
  EXPECT_EQ(console.commands.count("toggle-autosave"), 0u);
  EXPECT_EQ(console.commands.count("save-game"), 0u);
}

TEST_F(SaveFiles, TheSettingsFileStartsEmptyWhenMissingOrDamagedAndFailsSoftly) {
  {
    Vardune::Config::ConfigService missing(app);
    EXPECT_EQ(missing.current.SectionCount(), 0u);
  }
  // A setting ahead of the first section header belongs to no section, so nothing is read and the
  // document starts empty. That counts as a warning, not an error.
  Engine::Files::WriteFileAtomically(Join(tmp.path, "vardune.cfg"), "CurrentGame=before any section\n");
  Engine::LogCapture log;
  Vardune::Config::ConfigService damaged(app);
  EXPECT_EQ(damaged.current.SectionCount(), 0u);
  EXPECT_FALSE(log.Texts(Engine::LogLevel::WARNING).empty());

  TempFolder other;
  // A folder with content in it can be neither read as a file nor replaced by one. The service
  // still constructs, and the trouble shows as a false return from Save and a logged error.
  Engine::Files::CreateDirectories(Join(other.path, "vardune.cfg/inside"));
  Vardune::Config::ConfigService blocked(AppIn(other.path));
  EXPECT_FALSE(blocked.Save());
  EXPECT_TRUE(log.HasErrors());
}

// The flag and the event are independent, so a test can set up an open screen without an event, or
// raise the event without touching the flag.
struct FakeScreen : IActivatableScreen {
  bool active = false;
  Engine::Event<> activated;
  bool IsScreenActive() const override { return active; }
  Engine::Event<>& ScreenActivateComplete() override { return activated; }
};

TEST_F(SaveFiles, AScreenSavesWhenItFinishesOpeningOrAtOnceWhenAlreadyOpen) {
  Vardune::Config::ConfigService config(app);
  AutoSave autoSave(AutoSave::Settings{"Ann.vdn"}, *trigger, config, &console);
  Engine::Runtime runtime;
  Engine::Scene& scene = runtime.Scenes().CreateScene("screen");

  FakeScreen open;
  open.active = true;
  auto& atOnce = scene.CreateRoot("open").AddComponent<Triggers::AutoSaveOnScreenActivation>();
  // The screen has to be set before Inject, since Inject is the step that finds it already active
  // and saves on the spot.
  atOnce.SetScreenRoot(&open);
  atOnce.Inject(&autoSave);
  EXPECT_TRUE(Exists(SavePath("Ann.vdn")));
  // Deleted so that the next file found can only come from a later save.
  Engine::Files::Delete(SavePath("Ann.vdn"));

  FakeScreen opening;
  auto& later = scene.CreateRoot("opening").AddComponent<Triggers::AutoSaveOnScreenActivation>();
  later.SetScreenRoot(&opening);
  later.Inject(&autoSave);
  // For a screen that is not active yet, Inject saves nothing; the save waits for the event.
  EXPECT_FALSE(Exists(SavePath("Ann.vdn")));
  opening.activated.Raise();
  EXPECT_TRUE(Exists(SavePath("Ann.vdn")));
  Engine::Files::Delete(SavePath("Ann.vdn"));

  // Destroying the object has to end its interest in the event. The screen outlives it here and
  // raises the event again.
  runtime.Destroy(later.Object());
  opening.activated.Raise();
  EXPECT_FALSE(Exists(SavePath("Ann.vdn"))) << "a destroyed trigger no longer saves";

  FakeScreen debugStart;  // a game without auto-save settings
  auto& none = scene.CreateRoot("none").AddComponent<Triggers::AutoSaveOnScreenActivation>();
  none.SetScreenRoot(&debugStart);
  // Null stands for a game without auto-save; the event must then pass without a save and without
  // a crash.
  none.Inject(nullptr);
  debugStart.activated.Raise();
  EXPECT_FALSE(Exists(SavePath("Ann.vdn")));
}

// What the game-root scene received when the reloader loaded it.
struct StartArgsStandIn {
  std::string playerName;
};
// Holds what the latest load alone bound; whatever was not bound reads as false or empty.
struct Reloaded {
  int loads = 0;
  bool document = false;
  std::string autoSaveFile;
  std::string playerName;
  bool canRestartAgain = false;
};

struct Reloading : SaveFiles {
  Engine::Runtime runtime;
  Reloaded seen;
  Vardune::Config::ConfigService config{app};

  void SetUp() override {
    SaveFiles::SetUp();
    // The callback runs at each load of the scene. Its installer binds nothing and just looks at
    // what the reloader has put into the container.
    runtime.Scenes().Register("GameRoot", [this](Engine::Scene& s) {
      s.AddInstaller([this](Engine::DiContainer& c) {
        // The count survives the reset while the rest is cleared. After a load with player "Ann",
        // a second load without start arguments gives loads 2 and an empty name, not the old one.
        int loads = seen.loads + 1;
        seen = Reloaded();
        seen.loads = loads;
        seen.document = c.HasBinding<Engine::Config::Document>();
        // TryResolve yields null for a type that is not bound, so the field keeps its empty
        // default.
        if (auto* a = c.TryResolve<AutoSave::Settings>()) seen.autoSaveFile = a->fileName;
        if (auto* args = c.TryResolve<StartArgsStandIn>()) seen.playerName = args->playerName;
        seen.canRestartAgain = c.HasBinding<NewGameRestart>();
      });
    });
  }
  void SetCurrentGame(const std::string& name) { config.current["Misc"]["CurrentGame"].SetValue(name); }
  void Reload(std::shared_ptr<const NewGameRestart> newGame = nullptr) {
    GameReloader reloader(runtime.Scenes(), "GameRoot", config, app, std::move(newGame));
    reloader.Reload();
    // Frames are run so that the load has taken place before a test looks at "seen"; the reloader
    // stays alive meanwhile.
    runtime.RunFrames(2);
  }
};

TEST_F(Reloading, TheCurrentSaveLoadsWithItsAutoSave) {
  ASSERT_TRUE(trigger->TriggerSave("Ann.vdn"));
  SetCurrentGame("Ann.vdn");
  Reload();
  EXPECT_EQ(seen.loads, 1);
  EXPECT_TRUE(seen.document);
  EXPECT_EQ(seen.autoSaveFile, "Ann.vdn");
}

TEST_F(Reloading, AMissingDamagedOrOutsideSaveStartsANewGame) {
  Engine::Files::WriteFileAtomically(SavePath("Broken.vdn"), "no section here\n");
  // This text reads well, so it is the place outside the save folder that rules the file out.
  Engine::Files::WriteFileAtomically(Join(tmp.path, "outside.vdn"), "[Meta]\n");
  // The four names stand for no current game, no file, a file without a section and a path out of
  // the folder. No restart is passed, so neither a document nor auto-save settings may be bound.
  for (const char* name : {"", "Missing.vdn", "Broken.vdn", "../outside.vdn"}) {
    SetCurrentGame(name);
    Engine::LogCapture log;
    Reload();
    EXPECT_FALSE(seen.document) << name;
    EXPECT_EQ(seen.autoSaveFile, "") << name;
  }
}

TEST_F(Reloading, ADefeatBeforeTheFirstSaveRestartsTheSameNewGame) {
  SetCurrentGame("Ann.vdn");  // written by the auto-save; no file yet
  // The restart carries a function that repeats the bindings of the first start, here the player's
  // name and the auto-save file.
  auto restart = std::make_shared<NewGameRestart>(NewGameRestart{[](Engine::DiContainer& c) {
    c.Bind<StartArgsStandIn>().FromInstance(std::make_shared<StartArgsStandIn>(StartArgsStandIn{"Ann"}));
    c.Bind<AutoSave::Settings>().FromInstance(std::make_shared<AutoSave::Settings>(AutoSave::Settings{"Ann.vdn"}));
  }});
  Reload(restart);
  EXPECT_FALSE(seen.document);
  EXPECT_EQ(seen.playerName, "Ann");
  EXPECT_EQ(seen.autoSaveFile, "Ann.vdn");
  // The function above does not bind NewGameRestart, so the reloader itself has to pass it on.
  EXPECT_TRUE(seen.canRestartAgain) << "a second defeat restarts it again";

  ASSERT_TRUE(trigger->TriggerSave("Ann.vdn"));  // once saved, the save is what reloads
  // The same restart is passed again, but a readable save wins: the document is bound, the
  // function is not applied, and the name stays empty.
  Reload(restart);
  EXPECT_TRUE(seen.document);
  EXPECT_EQ(seen.playerName, "");
}

}  // namespace
