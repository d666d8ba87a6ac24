// The main menu built as the game builds it, driven headless: each way into a game must load the
// game root as the only scene with the records the start-up reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/config/document.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/services/engine_services.h"
#include "engine/ui/ui_system.h"
#include "screens/menu/main_menu.h"
#include "screens/menu/main_menu_scene.h"
#include "screens/widgets/glyphs.h"
#include "tests/screens/widgets_test_support.h"
#include "world/navigation/game_starter.h"
#include "world/save/auto_save.h"
#include "world/save/game_reloader.h"
#include "world/save/type_string_converters.h"

namespace {

using namespace Vardune::MainMenu;
using Engine::Config::Document;
using StartArgs = Vardune::GameState::Initialization::StartNewGame::StartArgs;
using AutoSaveSettings = Vardune::SaveLoad::AutoSave::Settings;

// The folder name comes from the running test, so two tests don't share saves or settings. A
// parameterised test has slashes in both parts: "Cases/ContinueDisabledTest" and
// "ContinueIsOffAndTheMenuStillWorks/file_gone" are joined by "_" and each slash becomes "_",
// which keeps the result a single folder. It needs a running test, because current_test_info() is
// null outside one.
std::string FreshDataDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  std::string dir = ::testing::TempDir() + "vardune_menu_" + name;
  // Clearing comes before creating: a save left by an earlier run would otherwise turn up as an
  // extra row or take a file name the test expects to be free.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

Engine::Runtime::Options OptionsFor(const std::string& dataDir) {
  Engine::Runtime::Options o;
  o.appInfo.persistentDataPath = dataDir;
  return o;
}

// What the game root's context received from the menu.
struct HandOver {
  // Counts how often the game root was built. Zero is how tests show that no game was started, one
  // that it was started once.
  int loads = 0;
  // The pointers stay null when the menu bound no such record, so a test can check what was left
  // out as well as what was handed over.
  std::shared_ptr<StartArgs> startArgs;
  std::shared_ptr<AutoSaveSettings> autoSave;
  std::shared_ptr<Document> document;
  // Just the presence of the restart record is kept, as that is what tells a new game from a
  // continued one here.
  bool restart = false;
};

// Tests write their saves and settings first, then call OpenMenu, press buttons, run some frames
// and look at handOver. The members are initialised in the order they are declared: runtime takes
// its options from dataDir, and ui and services are built on runtime, so moving one of them up
// would use an object that does not exist yet.
class MainMenuTest : public ::testing::Test {
 protected:
  std::string dataDir = FreshDataDir();
  Engine::Runtime runtime{OptionsFor(dataDir)};
  Engine::UI::UiSystem& ui = Engine::UI::UiSystem::Install(runtime);
  Engine::EngineServices services{runtime};
  // Shared with the menu through the project container, so the sounds the menu plays land in the
  // same "played" list the tests clear and compare.
  std::shared_ptr<ScreensTest::OneShotRecorder> audio = std::make_shared<ScreensTest::OneShotRecorder>();
  std::shared_ptr<Vardune::Audio::AudioManifest> manifest = Manifest();
  HandOver handOver;
  // Two different references, so that the portrait in StartArgs shows which button was picked.
  const Engine::AssetReference portraitA{std::string(32, 'a')};
  const Engine::AssetReference portraitB{std::string(32, 'b')};
  // A test that wants a default portrait must set this before OpenMenu, which copies it into the
  // menu's values.
  Engine::AssetReference defaultPlayerImage;

  // Confirm, checkbox and invalid action each get their own clip, so a comparison of run-time keys
  // shows which sound was played and not merely that there was one. Static, because it runs while
  // the fixture's members are still being initialised.
  static std::shared_ptr<Vardune::Audio::AudioManifest> Manifest() {
    auto m = ScreensTest::TestManifest();
    m->confirm = ScreensTest::Clip('5');
    m->selectCheckbox = ScreensTest::Clip('6');
    m->invalidAction = ScreensTest::Clip('7');
    return m;
  }

  // Gives the path without creating it. The folder comes into being in WriteRaw, so a test that
  // writes no save runs without a save folder at all.
  std::string SaveDir() const { return Engine::Files::Join(dataDir, "Saves"); }

  // Goes through Document, so the text is what the reader expects. Saves made here differ in file
  // name and player name alone; the fixed values are what the row checks look for, such as
  // "Harbour" and might level 3.
  void WriteSave(const std::string& fileName, const std::string& playerName) {
    Document d;
    d["Meta"]["PlayerName"].SetValue(playerName);
    d["Meta"]["PlayerLocation"].SetValue(std::string("Harbour"));
    d["Meta"]["TimeStamp"].SetValue(std::string("2026-01-02 10:00"));
    d["Meta"]["MightLevel"].SetValue(3);
    d["Meta"]["ArcaneLevel"].SetValue(1);
    d["Meta"]["RuseLevel"].SetValue(2);
    WriteRaw(fileName, d.ToText());
  }
  // Takes the text as it is, which lets tests store damaged saves and files that are not saves.
  // WriteSave ends here too, so both create the folder when it is missing.
  void WriteRaw(const std::string& fileName, const std::string& text) {
    Engine::Files::CreateDirectories(SaveDir());
    ASSERT_TRUE(Engine::Files::WriteFileAtomically(Engine::Files::Join(SaveDir(), fileName), text));
  }
  // Puts the settings file beside the save folder, not inside it. The name is written unchecked,
  // so a test can point it at a save that is missing, blank or outside the folder.
  void WriteCurrentGame(const std::string& fileName) {
    Document cfg;
    cfg["Misc"]["CurrentGame"].SetValue(fileName);
    ASSERT_TRUE(Engine::Files::WriteFileAtomically(Engine::Files::Join(dataDir, "vardune.cfg"), cfg.ToText()));
  }

  // Shared services as the game binds them, then the menu as the first scene.
  void OpenMenu() {
    // The order matters: the shared services are bound before the project context starts, and both
    // scenes are registered before the menu is loaded. Saves, settings and defaultPlayerImage have
    // to be in place before this call, since the menu is built from them here.
    Engine::DiContainer& project = runtime.ProjectContext();
    auto directory = std::make_shared<Vardune::GameState::SceneDirectory>();
    // These names must match the ones registered below; the menu's own name is also what Menu()
    // searches for.
    directory->gameRootScene = "GameRoot";
    directory->mainMenuScene = "MainMenu";
    project.Bind<Vardune::GameState::SceneDirectory>().FromInstance(directory);
    Vardune::Config::ConfigServiceInstaller::InstallBindings(project);
    Vardune::SaveLoad::Converters::TypeStringConverterInstaller::InstallBindings(project);
    project.Bind<Vardune::Audio::IAudioManager>().FromInstance(audio);
    project.Bind<Vardune::Audio::AudioManifest>().FromInstance(manifest);
    project.Start();

    // A bare scene takes the place of the real game root. Its installer runs when the scene is
    // built and copies what its container can resolve into handOver, so the tests see the records
    // from the receiving side.
    runtime.Scenes().Register("GameRoot", [this](Engine::Scene& s) {
      s.CreateRoot("GameRoot");
      s.AddInstaller([this](Engine::DiContainer& c) {
        ++handOver.loads;
        // The Try form is needed because a start binds some of these records and not others:
        // continuing a game leaves out StartArgs, a new game leaves out the Document.
        handOver.startArgs = c.TryResolveShared<StartArgs>();
        handOver.autoSave = c.TryResolveShared<AutoSaveSettings>();
        handOver.document = c.TryResolveShared<Document>();
        handOver.restart = c.TryResolveShared<Vardune::SaveLoad::NewGameRestart>() != nullptr;
      });
    });
    MainMenuValues values;
    // The order here is the order of the portrait buttons: index 0 is portraitA, which is also the
    // one chosen when the player picks none.
    values._atlassedPortraitOptions = {portraitA, portraitB};
    values._defaultPlayerImage = defaultPlayerImage;
    RegisterMainMenuScene(runtime, "MainMenu", values);
    runtime.Scenes().Load("MainMenu", Engine::LoadSceneMode::SINGLE);
    runtime.RunFrames(3);
    // Get and ButtonNamed go straight through Menu(), so a menu that did not load is reported
    // here, close to the cause.
    ASSERT_NE(Menu(), nullptr);
  }

  // Gives null once the menu has been unloaded, for example after the game root was loaded in its
  // place.
  Engine::Scene* Menu() { return runtime.Scenes().FindLoaded("MainMenu"); }
  template <class T>
  T& Get() {
    // Searches below the menu's first root. The reference handed out belongs to the menu scene, so
    // it must not be used after a game has started.
    T* c = Menu()->Roots().front()->GetComponentInChildren<T>(true);
    // An EXPECT, because ASSERT returns without a value and so does not compile in a function that
    // returns T&.
    EXPECT_NE(c, nullptr);
    return *c;
  }
  Engine::UI::Button& ButtonNamed(const std::string& path) {
    return *Menu()->Find("Canvas/" + path)->GetComponent<Engine::UI::Button>();
  }
  // The size is tested first, so front() is not reached on an empty list. One scene with this name
  // also proves that the menu was unloaded.
  bool LoadedOnlyGameRoot() {
    auto scenes = runtime.Scenes().LoadedScenes();
    return scenes.size() == 1 && scenes.front()->Name() == "GameRoot";
  }
  // Raises the event directly, without the pointer dispatch, so layout and panels lying on top
  // play no part. That is why Interactable is asserted by hand first. The test that taps on screen
  // covers the dispatch itself.
  static void Click(Engine::UI::Button& b) {
    ASSERT_TRUE(b.Interactable());
    b.OnClick.Raise();
  }
};

TEST_F(MainMenuTest, NewGameBindsTheStartRecordsAndLoadsTheGameRootAlone) {
  WriteSave("Ana.vdn", "Ana");  // an earlier game of the same name keeps its file
  OpenMenu();
  auto& menu = Get<NewGameMenu>();
  Click(ButtonNamed("Title/Buttons/NewGame"));
  // Time for the new game panel to open before its controls are used.
  runtime.RunFrames(30);

  ASSERT_EQ(menu.PortraitButtons().size(), 2u);
  EXPECT_TRUE(menu.PortraitButtons()[0]->IsHighlighted());
  EXPECT_FALSE(menu.PortraitButtons()[1]->IsHighlighted());
  auto& field = *menu._nameField.Get();
  auto& ready = *menu._readyButton.Get();
  EXPECT_FALSE(ready.Interactable());
  field.SetText("   ");
  EXPECT_FALSE(ready.Interactable()) << "a blank name keeps Ready off";
  // The slash would split a file name into folder and file, and the outer spaces show whether the
  // name gets trimmed. The player name must come through unchanged, while the save file needs a
  // name of its own made safe.
  field.SetText(" An/a ");
  EXPECT_TRUE(ready.Interactable());

  // Opening the panel may have added sounds, so the list is emptied to leave nothing but those of
  // the portrait tap.
  audio->played.clear();
  menu.PortraitButtons()[1]->_button->PointerClick.Raise();
  EXPECT_FALSE(menu.PortraitButtons()[0]->IsHighlighted());
  EXPECT_TRUE(menu.PortraitButtons()[1]->IsHighlighted());
  // Comparing the whole list also fails when the sound is played twice or another one is mixed in.
  EXPECT_EQ(audio->played, std::vector<std::string>{manifest->tap.RuntimeKey()});

  Click(ready);
  runtime.RunFrames(5);
  EXPECT_TRUE(LoadedOnlyGameRoot());
  EXPECT_EQ(handOver.loads, 1);
  ASSERT_TRUE(handOver.startArgs);
  EXPECT_EQ(handOver.startArgs->playerName, " An/a ") << "the name as typed, spaces included";
  EXPECT_EQ(handOver.startArgs->playerPortrait, portraitB);
  ASSERT_TRUE(handOver.autoSave);
  const std::string& file = handOver.autoSave->fileName;
  // The check asks for a safe name with the right extension and does not spell the name out, so
  // the way it is derived from " An/a " may change without breaking this test.
  EXPECT_TRUE(Vardune::SaveLoad::SaveFileReference::IsSafeFileName(file)) << file;
  EXPECT_EQ(Engine::Files::Extension(file), ".vdn");
  EXPECT_TRUE(handOver.restart);
  EXPECT_FALSE(handOver.document) << "a new game hands in no save";
}

TEST_F(MainMenuTest, NewGameWithTheNameOfAnExistingSaveDoesNotTakeOverItsFile) {
  WriteSave("Ana.vdn", "Ana");
  OpenMenu();
  auto& menu = Get<NewGameMenu>();
  Click(ButtonNamed("Title/Buttons/NewGame"));
  runtime.RunFrames(30);
  // No portrait button is pressed in this test, so the portrait in StartArgs is the preselected
  // one.
  menu._nameField->SetText("Ana");
  Click(*menu._readyButton.Get());
  runtime.RunFrames(5);
  ASSERT_TRUE(handOver.autoSave);
  // Compares for inequality, since any other free name will do. Reusing "Ana.vdn" would let the
  // new game's autosave write over the older game.
  EXPECT_NE(handOver.autoSave->fileName, "Ana.vdn");
  EXPECT_EQ(handOver.startArgs->playerPortrait, portraitA) << "the first portrait by default";
}

TEST_F(MainMenuTest, ContinueLoadsTheCurrentGameWithItsDocument) {
  WriteSave("Kai.vdn", "Kai");
  WriteCurrentGame("Kai.vdn");
  OpenMenu();
  // Continue gets its state while the menu is being built, which is why the save and the settings
  // file are written before OpenMenu.
  Engine::UI::Button& cont = ButtonNamed("Title/Buttons/Continue");
  EXPECT_TRUE(cont.Interactable());
  audio->played.clear();
  Click(cont);
  runtime.RunFrames(5);
  EXPECT_TRUE(LoadedOnlyGameRoot());
  // Continue answers with the confirm sound, whereas the portrait buttons use the tap sound.
  EXPECT_EQ(audio->played, std::vector<std::string>{manifest->confirm.RuntimeKey()});
  ASSERT_TRUE(handOver.document);
  // The empty default makes a missing value fail the comparison with "Kai" instead of passing
  // unnoticed.
  EXPECT_EQ(handOver.document->FindSection("Meta")->FindSetting("PlayerName")->GetValueOrDefault(std::string()), "Kai");
  ASSERT_TRUE(handOver.autoSave);
  EXPECT_EQ(handOver.autoSave->fileName, "Kai.vdn");
  // Start arguments would mark this as a new game, so their absence matters as much as the
  // document's presence.
  EXPECT_FALSE(handOver.startArgs);
}

// One reason for Continue to be off. The label serves as the test's name and as the failure
// message; "damaged" has an effect only together with writeSave.
struct ContinueCase {
  const char* label;
  const char* currentGame;  // nullptr: no settings file
  bool writeSave;
  bool damaged;
};

// The case name is part of the test name, so FreshDataDir gives each case its own folder.
class ContinueDisabledTest : public MainMenuTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueDisabledTest, ContinueIsOffAndTheMenuStillWorks) {
  const ContinueCase& c = GetParam();
  Engine::LogCapture log;
  if (c.writeSave) {
    if (c.damaged) {
      // The section bracket and the quote are left open and control bytes follow, so the text does
      // not parse.
      WriteRaw("Kai.vdn", "[Meta\nPlayerName = \"broken\n\x01\x02");
      // Makes sure the reader really rejects the text. If it were accepted, the case would run
      // with a readable save and prove nothing about damaged ones.
      ASSERT_FALSE(Document::ReadFile(Engine::Files::Join(SaveDir(), "Kai.vdn")));
    } else {
      WriteSave("Kai.vdn", "Kai");
    }
  }
  // No settings file and a settings file with a blank name are separate cases: null skips the
  // write, "  " stores two spaces.
  if (c.currentGame) WriteCurrentGame(c.currentGame);
  OpenMenu();
  EXPECT_FALSE(ButtonNamed("Title/Buttons/Continue").Interactable()) << c.label;
  EXPECT_TRUE(ButtonNamed("Title/Buttons/NewGame").Interactable()) << c.label;
  runtime.RunFrames(5);
  // Nothing was pressed, so a load here would mean the menu had started a game by itself.
  EXPECT_EQ(handOver.loads, 0);
}

// A good Kai.vdn exists in the first four cases, so Continue must not fall back on some other
// save. "../Saves/Kai.vdn" even leads back to that good file, through Saves/../Saves/Kai.vdn, so
// it is the form of the name that has to turn Continue off, not a missing file.
INSTANTIATE_TEST_SUITE_P(Cases, ContinueDisabledTest,
                         ::testing::Values(ContinueCase{"no settings file", nullptr, true, false},
                                           ContinueCase{"blank name", "  ", true, false},
                                           ContinueCase{"file gone", "Gone.vdn", true, false},
                                           ContinueCase{"outside the save folder", "../Saves/Kai.vdn", true, false},
                                           ContinueCase{"damaged save", "Kai.vdn", true, true}),
                         [](const auto& info) {
                           // Test names may hold letters, digits and underscores, so "file gone"
                           // becomes "file_gone". A label with other punctuation would need more
                           // replacing, and two equal labels would clash.
                           std::string n = info.param.label;
                           for (char& ch : n) {
                             if (ch == ' ') ch = '_';
                           }
                           return n;
                         });

TEST_F(MainMenuTest, LoadListShowsEverySaveAndDeletionRemovesTheTickedFiles) {
  WriteSave("Kai.vdn", "Kai");
  WriteSave("Mo.vdn", "Mo");
  // Lies in the save folder without being a save: three files, but two rows.
  WriteRaw("notes.txt", "not a save");
  WriteCurrentGame("Kai.vdn");
  OpenMenu();
  auto& load = Get<LoadGameMenu>();
  EXPECT_EQ(load.NumSaves(), 2);
  EXPECT_TRUE(ButtonNamed("Title/Buttons/Load").Interactable());
  Click(ButtonNamed("Title/Buttons/Load"));
  runtime.RunFrames(30);

  // Deleting switches a row off and leaves it in the list, so the indexes hold: rows[1] is still
  // Mo after Kai's file is gone.
  const auto& rows = load.GameButtons();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->FileName(), "Kai.vdn");
  EXPECT_EQ(rows[0]->_playerNameText->GetText(), "Kai");
  EXPECT_EQ(rows[0]->_locationText->GetText(), "Harbour");
  // The 3 is the might level WriteSave stores; the row puts the glyph above it on a line of its
  // own.
  EXPECT_EQ(rows[0]->_mightText->GetText(), std::string(Vardune::UI::Glyphs::MIGHT_TINTED_GLYPH_TAG) + "\n3");
  EXPECT_EQ(rows[1]->_playerNameText->GetText(), "Mo");
  EXPECT_FALSE(rows[0]->_allyRoot->ActiveSelf()) << "no ally in the save hides the ally area";

  Engine::UI::Button& del = ButtonNamed("Load/DeleteRow/Delete");
  EXPECT_FALSE(del.Interactable());
  // Two clicks on the same toggle, on and off again. The delete button has to follow the number of
  // ticks, not the fact that something was clicked.
  rows[1]->_deleteToggleButton->PointerClick.Raise();
  rows[1]->_deleteToggleButton->PointerClick.Raise();
  EXPECT_FALSE(del.Interactable()) << "ticking and unticking leaves nothing to delete";
  rows[0]->_deleteToggleButton->PointerClick.Raise();
  EXPECT_TRUE(rows[0]->DeleteIsChecked());
  EXPECT_TRUE(del.Interactable());

  Click(del);
  auto& dialog = Get<DeleteConfirmationDialog>();
  // The dialog needs these frames to open; its canvas and its panel group are both checked before
  // its button is pressed.
  runtime.RunFrames(30);
  EXPECT_TRUE(dialog._canvas->Enabled());
  EXPECT_TRUE(dialog._panelGroup->Interactable());
  Click(*dialog._deleteButton.Get());
  runtime.RunFrames(30);

  // The file on disk and the row on screen are checked separately, since either could change
  // without the other.
  EXPECT_FALSE(Engine::Files::Exists(Engine::Files::Join(SaveDir(), "Kai.vdn")));
  EXPECT_TRUE(Engine::Files::Exists(Engine::Files::Join(SaveDir(), "Mo.vdn")));
  EXPECT_FALSE(rows[0]->Object().ActiveSelf());
  EXPECT_TRUE(rows[1]->Object().ActiveSelf());
  EXPECT_FALSE(del.Interactable());
  EXPECT_FALSE(dialog._canvas->Enabled()) << "the dialog closes after deleting";
  EXPECT_EQ(load.NumSaves(), 2) << "the count stays the one taken when the menu was built";

  // Back on the title: the current game is gone, so Continue is off; Load stays on.
  load._backButton->PointerClick.Raise();
  runtime.RunFrames(30);
  EXPECT_FALSE(ButtonNamed("Title/Buttons/Continue").Interactable());
  EXPECT_TRUE(ButtonNamed("Title/Buttons/Load").Interactable());

  // A remaining row starts its game.
  rows[1]->_button->PointerClick.Raise();
  runtime.RunFrames(5);
  EXPECT_TRUE(LoadedOnlyGameRoot());
  // Starting from a row hands over the same kind of records as Continue: the parsed save and the
  // autosave file it goes on writing to.
  ASSERT_TRUE(handOver.document);
  ASSERT_TRUE(handOver.autoSave);
  EXPECT_EQ(handOver.autoSave->fileName, "Mo.vdn");
}

TEST_F(MainMenuTest, ADamagedSaveShowsARowThatCanBeDeletedButNotStarted) {
  Engine::LogCapture log;
  WriteRaw("Broken.vdn", "[Meta\nPlayerName = \"broken\n\x01\x02");
  ASSERT_FALSE(Document::ReadFile(Engine::Files::Join(SaveDir(), "Broken.vdn")));
  WriteSave("Kai.vdn", "Kai");
  OpenMenu();
  auto& load = Get<LoadGameMenu>();
  const auto& rows = load.GameButtons();
  ASSERT_EQ(rows.size(), 2u);
  // The player name can't be read from this file, so the row falls back on the file name without
  // its extension.
  EXPECT_EQ(rows[0]->_playerNameText->GetText(), "Broken") << "named by its file so it can be told apart";
  EXPECT_EQ(rows[0]->_locationText->GetText(), LoadGameButton::DAMAGED_TEXT) << "shown as damaged, not blank";
  // Raised directly on the row, so the refusal must come from the menu's own handling of a damaged
  // save.
  rows[0]->_button->PointerClick.Raise();
  runtime.RunFrames(5);
  EXPECT_EQ(handOver.loads, 0);
  EXPECT_NE(Menu(), nullptr);

  rows[0]->_deleteToggleButton->PointerClick.Raise();
  // Called directly to leave out the confirmation dialog, which the load list test goes through.
  load.DeleteSelected();
  EXPECT_FALSE(Engine::Files::Exists(Engine::Files::Join(SaveDir(), "Broken.vdn")));
}

// A row's portrait is the one its save names; a save that names none, or one that is not in the
// content, and a damaged save show the content's default portrait instead of a blank square.
TEST_F(MainMenuTest, SaveRowsWithoutALoadablePortraitShowTheDefaultOne) {
  Engine::LogCapture log;
  // The content has to be loaded before the menu opens, since the rows look up their portraits in
  // it.
  ASSERT_TRUE(services.LoadContent(std::string(VARDUNE_FIXTURES) + "/menu"));
  defaultPlayerImage = Engine::AssetReference("ae000000000000000000000000000002");
  struct Case {
    const char* file;
    const char* image;  // the save's "PlayerImage"; null: none written
    const char* shown;
  } cases[] = {{"A.vdn", "ae000000000000000000000000000001", "Portrait_Own"},
               {"B.vdn", nullptr, "Portrait_Unknown"},
               {"C.vdn", "ae0000000000000000000000000000ff", "Portrait_Unknown"},
               {"D.vdn", "", "Portrait_Unknown"}};
  for (const Case& c : cases) {
    Document d;
    d["Meta"]["PlayerName"].SetValue(std::string(c.file));
    // Null leaves the key out of the save altogether, which is a different case from a key that
    // names an image the content lacks.
    if (c.image) d["Meta"]["PlayerImage"].SetValue(std::string(c.image));
    WriteRaw(c.file, d.ToText());
  }
  // Kept out of the table, because the loop writes well-formed documents.
  WriteRaw("E.vdn", "[Meta\n\x01");  // damaged
  OpenMenu();
  runtime.RunFrames(5);
  // Keyed by file name, so the check does not depend on the order of the rows.
  std::map<std::string, std::string> shown;
  for (LoadGameButton* row : Get<LoadGameMenu>().GameButtons()) {
    Engine::UI::Image* image = row->_playerImage->ImageComponent();
    // An image that is switched off and one without a sprite look the same to the player, so both
    // count as "(blank)".
    shown[row->FileName()] = image->Enabled() && image->GetSprite() ? image->GetSprite()->name : "(blank)";
  }
  // A row that is missing altogether reads as an empty string here and fails the comparison
  // without a crash.
  for (const Case& c : cases) EXPECT_EQ(shown[c.file], c.shown) << c.file;
  EXPECT_EQ(shown["E.vdn"], "Portrait_Unknown");
}

// A save that does not read at all, with the backup its last write kept: Continue goes on from
// the backup (under the save's own name), and the load list offers to put the backup back.
TEST_F(MainMenuTest, AnUnreadableSaveIsOfferedFromItsBackup) {
  Engine::LogCapture log;
  // Kept in a variable, because the copy set aside by the restore is compared with it later.
  const std::string broken = "[Meta\nPlayerName = \"broken\n\x01\x02";
  WriteRaw("Kai.vdn", broken);
  WriteSave("Kai.vdn.bak", "Kai");
  WriteSave("Ann.vdn", "Ann");
  // Damaged like Kai.vdn but without a backup, so the two differ in nothing but the offer to
  // restore. With the readable Ann.vdn that makes three rows from four files.
  WriteRaw("Old.vdn", broken);
  WriteCurrentGame("Kai.vdn");
  OpenMenu();
  Engine::UI::Button& cont = ButtonNamed("Title/Buttons/Continue");
  EXPECT_TRUE(cont.Interactable());
  EXPECT_EQ(Menu()->Find("Canvas/Title/Buttons/Continue/Label")->GetComponent<Engine::UI::Text>()->GetText(),
            "Continue from backup");

  auto& load = Get<LoadGameMenu>();
  const auto& rows = load.GameButtons();
  ASSERT_EQ(rows.size(), 3u) << "backups are not listed as saves";
  // Rows stand in file name order, Ann, Kai, Old, although Kai was written first.
  LoadGameButton& kai = *rows[1];
  ASSERT_EQ(kai.FileName(), "Kai.vdn");
  EXPECT_EQ(kai._locationText->GetText(), LoadGameButton::DAMAGED_TEXT);
  EXPECT_TRUE(kai._restoreRoot->ActiveSelf());
  EXPECT_FALSE(rows[2]->_restoreRoot->ActiveSelf()) << "no backup, nothing to restore";
  EXPECT_FALSE(rows[0]->_restoreRoot->ActiveSelf()) << "a save that reads needs none";

  kai._restoreButton->PointerClick.Raise();
  EXPECT_EQ(kai._playerNameText->GetText(), "Kai");
  EXPECT_FALSE(kai._restoreRoot->ActiveSelf());
  // The damaged file gets a suffix that varies, hence the pattern. Finding exactly one shows that
  // the restore set it aside once.
  auto kept = Engine::Files::List(SaveDir(), "Kai.vdn.damaged-*");
  ASSERT_EQ(kept.size(), 1u) << "the damaged file is kept first";
  EXPECT_EQ(*Engine::Files::ReadText(kept[0]), broken);

  // Continue was set up while the save was unreadable and is pressed after the restore. It must
  // still hand over Kai's document, and the autosave must name Kai.vdn and not the .bak file.
  Click(cont);
  runtime.RunFrames(5);
  ASSERT_TRUE(handOver.document);
  EXPECT_EQ(handOver.document->FindSection("Meta")->FindSetting("PlayerName")->GetValueOrDefault(std::string()), "Kai");
  ASSERT_TRUE(handOver.autoSave);
  EXPECT_EQ(handOver.autoSave->fileName, "Kai.vdn");
}

// Through the UI's pointer dispatch: the hidden panels above the title must let its taps through.
TEST_F(MainMenuTest, TappingTheTitleButtonsOnScreenOpensTheirPanels) {
  WriteSave("Kai.vdn", "Kai");
  OpenMenu();
  // Corners 0 and 2 lie opposite each other, so their average is the centre. Press and release get
  // a frame each, so that the UI handles them one after the other as with a real finger.
  auto tapOn = [this](Engine::SceneObject& o) {
    Engine::Vector2 corners[4];
    o.Transform().GetWorldCorners(corners);
    Engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    ui.PointerDown(centre);
    runtime.RunFrames(1);
    ui.PointerUp(centre);
    runtime.RunFrames(1);
  };
  audio->played.clear();
  tapOn(ButtonNamed("Title/Buttons/Load").Object());
  EXPECT_EQ(audio->played, std::vector<std::string>{manifest->tap.RuntimeKey()});
  runtime.RunFrames(30);
  EXPECT_EQ(Get<MainMenuController>().Object().Transform().localScale.x, 0.25f) << "the title panel moved away";

  auto& rows = Get<LoadGameMenu>().GameButtons();
  ASSERT_EQ(rows.size(), 1u);
  // The toggle lies on top of the row's own button. A tap that reached both would tick the row and
  // start its game, which the load count below would show.
  tapOn(rows[0]->_deleteToggleButton->Object());
  EXPECT_TRUE(rows[0]->DeleteIsChecked()) << "the tick takes its own tap, not the row's";
  EXPECT_EQ(handOver.loads, 0);
}

TEST_F(MainMenuTest, NoSaveFolderMeansNoRowsAndLoadOff) {
  // No helper has written anything, so the save folder does not exist; the menu must treat that
  // like an empty one.
  OpenMenu();
  EXPECT_EQ(Get<LoadGameMenu>().NumSaves(), 0);
  EXPECT_TRUE(Get<LoadGameMenu>().GameButtons().empty());
  EXPECT_FALSE(ButtonNamed("Title/Buttons/Load").Interactable());
  EXPECT_FALSE(ButtonNamed("Title/Buttons/Continue").Interactable());
}

TEST_F(MainMenuTest, BackgroundTapsDuringAShakePlayOneSound) {
  WriteSave("Kai.vdn", "Kai");
  OpenMenu();
  auto& load = Get<LoadGameMenu>();
  Click(ButtonNamed("Title/Buttons/Load"));
  runtime.RunFrames(30);
  // Delete stays off until a row is ticked, and Click asserts that it is on, so the tick has to
  // come first.
  load.GameButtons()[0]->_deleteToggleButton->PointerClick.Raise();
  Click(ButtonNamed("Load/DeleteRow/Delete"));
  runtime.RunFrames(30);
  auto& dialog = Get<DeleteConfirmationDialog>();
  audio->played.clear();
  dialog._bgTapReceiver->PointerClick.Raise();
  // One frame is far too short for the shake to end, so the second tap falls inside it and must
  // add no sound.
  runtime.RunFrames(1);
  dialog._bgTapReceiver->PointerClick.Raise();
  EXPECT_EQ(audio->played, std::vector<std::string>{manifest->invalidAction.RuntimeKey()});
  runtime.RunFrames(60);  // the shake is over
  dialog._bgTapReceiver->PointerClick.Raise();
  // Two sounds from three taps: the first, and the one made after the shake.
  EXPECT_EQ(audio->played.size(), 2u);

  // Cancel closes without deleting.
  Click(*dialog._cancelButton.Get());
  runtime.RunFrames(30);
  EXPECT_FALSE(dialog._canvas->Enabled());
  // Kai was ticked when the dialog opened, so its file would be gone had Cancel been taken for a
  // confirmation.
  EXPECT_TRUE(Engine::Files::Exists(Engine::Files::Join(SaveDir(), "Kai.vdn")));
}

}  // namespace
