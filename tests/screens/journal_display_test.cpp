// The journal overlay on a small world: the quest log's order and details, category tabs and
// their pages, waiting for the world, the tutorial button and the refresh command.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/fake_asset_loader.h"
#include "engine/data/json_reader.h"
#include "narrative/tutorials/tutorial_start_args.h"
#include "screens/framework/scene_building.h"
#include "screens/journal/journal_display.h"
#include "screens/journal/journal_scene.h"
#include "tests/screens/screens_fixture.h"
#include "tests/screens/widgets_test_support.h"
#include "tests/world/world_test_support.h"
#include "world/installers/world_installer.h"

namespace {

using namespace ScreensTest;
using namespace Vardune;
using namespace Vardune::Journal;
using namespace Vardune::Journal::UI;
using Quests::Quest;
using Quests::QuestTask;
using Vardune::UI::Building::Borrow;
using VarduneTest::Guid;

// Reads a record from authored JSON as the content loader does, and enables it.
template <class T>
std::unique_ptr<T> FromJson(const std::string& text) {
  auto record = std::make_unique<T>();
  std::vector<Engine::Data::ContentProblem> problems;
  Engine::Data::ReadContext context{"test.json", &problems, nullptr};
  auto json = Engine::Data::ParseJson(text, context);
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
  // void. A text that fails to parse therefore still yields a default record, with the test marked
  // as failed.
  EXPECT_TRUE(json.has_value());
  if (json) Engine::Data::ReadFields(*json, *record, "", context);
  // The context only collects problems, so each one is turned into a test failure here; otherwise
  // a misspelt field would leave a default value unnoticed.
  for (const auto& p : problems) ADD_FAILURE() << p.Text();
  // Runs after the fields are read, so the record is enabled with its content in place. Types that
  // are not enableable skip this at compile time.
  if constexpr (std::is_base_of_v<IEnableable, T>) record->OnEnable();
  return record;
}

// A world whose loaded flag and lists of quests and entries the test sets by hand. The journal
// gets its references from the lists and the records behind them from the lookup that Add fills.
class JournalWorld : public VarduneTest::FakeWorld {
 public:
  bool loaded = true;
  std::vector<Quest::AssetReference> quests;
  std::vector<JournalEntry::AssetReference> entries;
  bool IsLoaded() const override { return loaded; }
  // The result is an untyped pointer, so each type must be paired with the vector of exactly that
  // reference type; a wrong pairing would compile and be misread. Types other than these two give
  // null.
  const void* GetAllReferencesOfType(std::type_index type) const override {
    if (type == std::type_index(typeid(Quest::AssetReference))) return &quests;
    if (type == std::type_index(typeid(JournalEntry::AssetReference))) return &entries;
    return nullptr;
  }
};

// Keeps each registered command so that a test can run it by name, and forgets it when it is
// unregistered. Being in commands therefore means being registered right now.
class CommandConsole : public Copperloom::Utilities::DeveloperConsoleImpl::NullDeveloperConsole {
 public:
  std::map<std::string, CommandInvoker> commands;
  std::map<std::string, std::string> keys;
  Copperloom::Utilities::ConsoleRegistration RegisterCommandWithTypes(const std::string& name,
                                                                      const std::optional<std::string>& key,
                                                                      std::vector<std::type_index>,
                                                                      CommandInvoker invoke) override {
    commands[name] = std::move(invoke);
    // A command without a key is stored with an empty one. Unregistering leaves this entry in
    // place, so only commands tells whether a command is still there.
    keys[name] = key.value_or("");
    return {name, 1};
  }
  void UnregisterCommand(const Copperloom::Utilities::ConsoleRegistration& r) override { commands.erase(r.Name()); }
};

// Puts the journal screen over a game root with a hand-filled world, a loader whose results can be
// made to fail, recorded sounds and a recording console. Tests add quests and entries first and
// then load the journal, which reads them as it opens.
class JournalTest : public ScreensFixture {
 protected:
  // The first three are installed as journal categories, and lost is made to fail when loaded. The
  // last is never installed, so an entry filed under it has no page.
  const std::string people = Guid(101), places = Guid(102), lost = Guid(103), unlisted = Guid(104);
  JournalWorld world;
  std::shared_ptr<FakeAssetLoader> loader = std::make_shared<FakeAssetLoader>();
  std::shared_ptr<OneShotRecorder> audio = std::make_shared<OneShotRecorder>();
  std::shared_ptr<Vardune::Audio::AudioManifest> manifest = TestManifest();
  std::shared_ptr<Tutorials::TutorialStartArgs> tutorialArgs = std::make_shared<Tutorials::TutorialStartArgs>();
  CommandConsole console;
  // Records are held through pointers, so a Quest& or JournalEntry& handed to a test stays valid
  // when further records make these vectors grow.
  std::vector<std::unique_ptr<Quest>> questRecords;
  std::vector<std::unique_ptr<JournalEntry>> entryRecords;
  // Raised before each use, so the first record gets Guid(201), clear of the categories at 101 to
  // 104 and the tutorial at 150.
  int guid = 200;

  // The loader is bound and its categories are in place before the game root is loaded at the end,
  // because loading the root runs the installers that depend on them.
  void SetUp() override {
    manifest->tabChanged = Clip('9');
    directory->tutorialPlayerScene = "Tutorial";
    runtime.ProjectContext().Bind<IAssetLoader>().FromInstance(std::static_pointer_cast<IAssetLoader>(loader));
    for (auto [g, name] : {std::pair{people, "People"}, std::pair{places, "Places"}}) {
      auto category = std::make_unique<JournalCategory>();
      category->displayName = name;
      loader->Add(JournalCategory::AssetReference(g), std::move(category));
    }
    // A failing load stands for a category whose tab never becomes usable.
    loader->SetMode(JournalCategory::AssetReference(lost), FakeAssetLoader::Mode::FAIL);

    runtime.Scenes().Register("GameRoot", [this](Scene& s) {
      s.CreateRoot("Root");
      s.AddInstaller([this](DiContainer& c) {
        c.Bind<ScreenRoot::Stack>().AsSingle().NonLazy();
        c.Bind<Vardune::GameState::SceneDirectory>().FromInstance(directory);
        c.Bind<IWorld>().FromInstance(Borrow<IWorld>(world));
        c.Bind<Vardune::Audio::IAudioManager>().FromInstance(std::static_pointer_cast<Vardune::Audio::IAudioManager>(audio));
        c.Bind<Vardune::Audio::AudioManifest>().FromInstance(manifest);
        c.Bind<Tutorials::TutorialStartArgs>().FromInstance(tutorialArgs);
        c.Bind<Copperloom::Utilities::IDeveloperConsole>().FromInstance(
            Borrow<Copperloom::Utilities::IDeveloperConsole>(console));
        JournalInstaller installer;
        // The order fixes the page numbers used throughout: 0 is people, 1 the category that
        // fails, 2 places.
        installer._journalCategories = {JournalCategory::AssetReference(people), JournalCategory::AssetReference(lost),
                                        JournalCategory::AssetReference(places)};
        installer.InstallBindings(c);
      });
    });
    RegisterJournalScene(runtime, "Journal");
    // A scene with a bare root is enough here, since the tests only count how many players are
    // loaded.
    runtime.Scenes().Register("Tutorial", [](Scene& s) { s.CreateRoot("Player"); });
    Load("GameRoot", LoadSceneMode::SINGLE);
  }

  // The screens go before the services the test owns.
  void TearDown() override {
    // Members of this class are destroyed before those of the base fixture, which owns the
    // runtime. Screens left loaded would then be torn down after the world and the console they
    // refer to were gone.
    runtime.Scenes().UnloadAll();
    Frame();
  }

  // A quest with the given tasks (t1, t2, ...) and two entries; unlock lists what is unlocked, in order.
  Quest& AddQuest(const std::string& name, bool main, bool complete, int taskCount,
                  const std::vector<std::string>& unlock) {
    // Builds the inside of the task array: a count of 2 gives {"name": "t1", "text": "Task
    // 1"},{"name": "t2", "text": "Task 2"}, and 0 gives an empty array.
    std::string tasks;
    for (int i = 1; i <= taskCount; ++i)
      tasks += std::string(i > 1 ? "," : "") + R"({"name": "t)" + std::to_string(i) + R"(", "text": "Task )" +
               std::to_string(i) + "\"}";
    questRecords.push_back(FromJson<Quest>(R"({"_questDisplayName": ")" + name + R"(", "_isMainQuest": )" +
                                           (main ? "true" : "false") +
                                           R"(, "_entries": [{"name": "e1", "text": "It began."},
                                                            {"name": "e2", "text": "It went on."}],
                                              "_tasks": [)" + tasks + "]}"));
    Quest& quest = *questRecords.back();
    // An id starting with e unlocks an entry and any other a task. Tasks are shown by the order in
    // which they were unlocked, so the order of this list matters to the tests.
    for (const std::string& id : unlock) id[0] == 'e' ? quest.UnlockEntry(id) : quest.UnlockTask(id);
    quest.SetIsComplete(complete);
    std::string g = Guid(++guid);
    // Both steps are needed: Add makes the record findable by its guid, and the list below makes
    // the journal aware that it exists.
    world.Add(g, quest);
    world.quests.emplace_back(g);
    return quest;
  }

  // The extra text goes into the JSON right after the body, so it must begin with its own comma,
  // as in , "linkedTutorial": "...".
  JournalEntry& AddEntry(const std::string& category, const std::string& title, bool unlocked,
                         const std::string& extra = "") {
    entryRecords.push_back(FromJson<JournalEntry>(R"({"category": ")" + category + R"(", "title": ")" + title +
                                                  R"(", "body": "About )" + title + "\"" + extra + "}"));
    JournalEntry& entry = *entryRecords.back();
    entry.SetIsUnlocked(unlocked);
    std::string g = Guid(++guid);
    world.Add(g, entry);
    world.entries.emplace_back(g);
    return entry;
  }

  JournalDisplay& Display() { return *Find("Journal")->Roots().front()->GetComponent<JournalDisplay>(); }
  QuestsJournalPanel& QuestPanel() {
    // The true includes inactive objects. Without it the panel could not be found while a category
    // tab is chosen, which is just when tests check that it is hidden.
    return *Find("Journal")->Roots().front()->GetComponentInChildren<QuestsJournalPanel>(true);
  }
  ExpandableQuestsList& QuestList() { return *QuestPanel().Object().GetComponent<ExpandableQuestsList>(); }
  QuestDetailView& QuestDetail() { return *QuestPanel().Object().GetComponentInChildren<QuestDetailView>(true); }
  template <class List>
  static std::vector<std::string> Titles(List& list) {
    std::vector<std::string> titles;
    // Lists keep surplus rows as inactive objects, so only active ones count as shown.
    for (auto* row : list.ElementViews())
      if (row->Object().ActiveSelf()) titles.push_back(row->_elementTitleText->GetText());
    return titles;
  }
  // Reads the page's data, where the overload above reads the rows on screen; comparing both shows
  // that the list was filled from the page.
  static std::vector<std::string> Titles(const JournalDisplay::JournalPage& page) {
    std::vector<std::string> titles;
    for (const JournalEntry* e : page.entries) titles.push_back(e->title);
    return titles;
  }
};

// The quest list puts one of these icon tags before a quest's name, so an expected title shows
// whether the quest is open or finished.
const std::string QUEST = R"(<sprite name="Icon_Quest"> )";
const std::string DONE = R"(<sprite name="Icon_Quest_Finished"> )";

TEST_F(JournalTest, TheQuestLogListsOpenQuestsFirstThenMainQuestsThenByName) {
  AddQuest("Apples", false, false, 1, {"e1"});
  AddQuest("Bees", true, true, 1, {"t1"});
  AddQuest("Cats", true, false, 1, {"e1"});
  AddQuest("ants", true, false, 1, {"e1"});
  AddQuest("Locked", true, false, 1, {});
  Load("Journal");
  // Bees is a main quest yet comes last, so being open outranks being main. Apples follows Cats
  // because it is no main quest. The lower-case ants precedes Cats, so names are compared without
  // regard to case. Locked is absent because nothing of it is unlocked.
  EXPECT_EQ(Titles(QuestList()), (std::vector<std::string>{QUEST + "ants", QUEST + "Cats", QUEST + "Apples", DONE + "Bees"}));
  EXPECT_TRUE(QuestPanel().Object().ActiveSelf()) << "the journal opens on the quest log";
}

TEST_F(JournalTest, AQuestOpensToItsStoryAndItsTasksNewestFirstWithTheirStateShown) {
  Quest& quest = AddQuest("Ford", true, false, 3, {"e1", "t1", "e2", "t2", "t3"});
  quest.SetTaskState("t1", QuestTask::State::COMPLETE);
  quest.SetTaskState("t2", QuestTask::State::ACTIVE);
  Load("Journal");
  QuestList().SelectElement(0, true);
  QuestDetailView& detail = QuestDetail();
  // Each unlocked entry ends with a line break, the last one too.
  EXPECT_EQ(detail._entriesText->GetText(), "It began.\nIt went on.\n");
  const auto& rows = detail.TaskViews();
  // Ten rows exist although the quest has three tasks; the unused ones are only hidden.
  ASSERT_EQ(rows.size(), 10u);
  struct Shown {
    const char* text;
    float alpha;
    // Task 3 was unlocked without being given a state, so it is dimmed and has no tick. The active
    // task is at full strength, and the completed one is dimmed and ticked.
    bool tick;
  } expected[] = {{"Task 3", 0.7f, false}, {"Task 2", 1.0f, false}, {"Task 1", 0.7f, true}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(rows[i]->Object().ActiveSelf());
    EXPECT_EQ(rows[i]->_taskText->GetText(), expected[i].text);
    EXPECT_FLOAT_EQ(rows[i]->_taskText->GetColor().a, expected[i].alpha) << i;
    EXPECT_FLOAT_EQ(rows[i]->_toggleBackground->GetColor().a, expected[i].alpha) << i;
    EXPECT_EQ(rows[i]->_toggleForeground->Enabled(), expected[i].tick) << i;
  }
  EXPECT_FALSE(rows[3]->Object().ActiveSelf());
}

TEST_F(JournalTest, TaskRowsGrowForLongQuestsAndSurplusRowsHideForShortOnes) {
  std::vector<std::string> all;
  for (int i = 1; i <= 12; ++i) all.push_back("t" + std::to_string(i));
  // Long is a main quest and Short is not, so they sort to rows 0 and 1, the indexes selected
  // below.
  AddQuest("Long", true, false, 12, all);
  AddQuest("Short", false, false, 3, {"t1", "t2", "t3"});
  Load("Journal");
  QuestList().SelectElement(0, true);
  // A reference to the view's own list, so after the second selection it shows the rows as they
  // are then.
  const auto& rows = QuestDetail().TaskViews();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0]->_taskText->GetText(), "Task 12");
  EXPECT_EQ(rows[11]->_taskText->GetText(), "Task 1");
  QuestList().SelectElement(1, true);
  // Rows added for the long quest are kept for later use; the three tasks fill the first three and
  // the other nine are hidden.
  EXPECT_EQ(rows.size(), 12u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->Object().ActiveSelf(), i < 3) << i;
  EXPECT_EQ(rows[0]->_taskText->GetText(), "Task 3");
}

TEST_F(JournalTest, CategoryTabsShowTheirUnlockedEntriesAndSwitchWithTheQuestLog) {
  AddEntry(people, "Tobin", true);
  AddEntry(places, "Harbour", true);
  AddEntry(people, "Maren", true);
  AddEntry(people, "Stranger", false);
  AddEntry(unlisted, "Nowhere", true);
  Load("Journal");
  const auto& pages = Display().Pages();
  // The category that fails still has its page, so the pages after it keep their numbers.
  ASSERT_EQ(pages.size(), 3u);
  // Stranger is missing because it is locked, and the others keep the order in which they were
  // added.
  EXPECT_EQ(Titles(pages[0]), (std::vector<std::string>{"Tobin", "Maren"}));
  EXPECT_TRUE(Titles(pages[1]).empty());
  EXPECT_EQ(Titles(pages[2]), (std::vector<std::string>{"Harbour"}));
  EXPECT_EQ(Titles(*pages[0].listView), (std::vector<std::string>{"Tobin", "Maren"}));
  // The category that never loads stays grey and cannot be chosen.
  EXPECT_EQ(pages[0].tabButton->_text->GetText(), "People");
  EXPECT_TRUE(pages[0].tabButton->IsInteractable());
  EXPECT_FALSE(pages[1].tabButton->IsInteractable());
  EXPECT_EQ(pages[1].tabButton->_bgImage->GetColor(), pages[1].tabButton->_deactivatedColor);
  // The journal opens on the quest log, so every list is hidden even though the lists are already
  // filled.
  for (const auto& page : pages) EXPECT_FALSE(page.listView->Object().ActiveSelf());

  auto* questTab = Find("Journal")->Roots().front()->GetComponentInChildren<QuestLogCategoryButton>();
  // Raises the click directly, with no hit test on the screen, so it is the tab's own code that
  // must refuse a tap it should not take.
  auto tap = [](Component& c) { c.Object().GetComponent<Vardune::UI::TapReceiver>()->PointerClick.Raise(); };
  tap(*questTab);
  EXPECT_TRUE(audio->played.empty()) << "the quest log is already shown";
  tap(*pages[1].tabButton);
  EXPECT_TRUE(audio->played.empty()) << "a tab that never loaded takes no tap";
  EXPECT_TRUE(QuestPanel().Object().ActiveSelf());

  tap(*pages[2].tabButton);
  EXPECT_EQ(audio->played.size(), 1u);
  EXPECT_FALSE(QuestPanel().Object().ActiveSelf());
  EXPECT_FALSE(questTab->IsSelected());
  EXPECT_TRUE(pages[2].listView->Object().ActiveSelf());
  EXPECT_FALSE(pages[0].listView->Object().ActiveSelf());
  EXPECT_EQ(pages[2].tabButton->_bgImage->GetColor(), pages[2].tabButton->_selectedColor);
  tap(*pages[2].tabButton);
  EXPECT_EQ(audio->played.size(), 2u) << "the chosen tab sounds again";
  EXPECT_TRUE(pages[2].listView->Object().ActiveSelf());

  tap(*questTab);
  // Three sounds in all: two from the places tab, tapped twice, and one from the quest log's tab.
  // The two refused taps earlier added none.
  EXPECT_EQ(audio->played, (std::vector<std::string>(3, manifest->tabChanged.RuntimeKey())));
  EXPECT_TRUE(QuestPanel().Object().ActiveSelf());
  EXPECT_TRUE(questTab->IsSelected());
  EXPECT_FALSE(pages[2].listView->Object().ActiveSelf());
  EXPECT_EQ(pages[2].tabButton->_bgImage->GetColor(), pages[2].tabButton->_normalColor);
}

TEST_F(JournalTest, OpenedBeforeTheWorldHasLoadedItFillsOnTheFirstFrameAfter) {
  AddEntry(people, "Tobin", true);
  AddQuest("Ford", true, false, 1, {"e1"});
  // The records are already in the world, so only this flag can be what keeps the journal empty.
  world.loaded = false;
  Load("Journal");
  EXPECT_TRUE(Display().Pages()[0].entries.empty());
  EXPECT_TRUE(QuestPanel().Quests().empty());
  // Nothing is raised when the flag changes, so the journal has to look at it again by itself; one
  // frame must be enough.
  world.loaded = true;
  Frame();
  EXPECT_EQ(Titles(Display().Pages()[0]), (std::vector<std::string>{"Tobin"}));
  EXPECT_EQ(QuestPanel().Quests().size(), 1u);
}

TEST_F(JournalTest, AnEntryWithATutorialPlaysItOverTheJournal) {
  const std::string tutorial = Guid(150);
  AddEntry(people, "Cards", true, R"(, "linkedTutorial": ")" + tutorial + "\"");
  AddEntry(people, "Plain", true);
  Load("Journal");
  // The category has to be chosen first, since the journal opens on the quest log with this list
  // hidden.
  Display().Pages()[0].tabButton->OnClicked();
  auto& list = *Display().Pages()[0].listView;
  auto& detail = *list.Object().GetComponentInChildren<JournalEntryDetailDisplay>(true);
  // The entry without a tutorial is looked at first, so the button must then appear on selection
  // and not merely have been left visible.
  list.SelectElement(1, true);
  EXPECT_FALSE(detail._tutorialButtonObject->ActiveSelf());
  EXPECT_EQ(detail._bodyText->GetText(), "About Plain");
  EXPECT_FALSE(detail._imageRectObject->ActiveSelf());
  list.SelectElement(0, true);
  ASSERT_TRUE(detail._tutorialButtonObject->ActiveSelf());
  Frame();
  // A callback left over from an earlier use. Starting a tutorial from the journal must clear it,
  // or the end of this one would run code meant for another; the check comes after the taps.
  tutorialArgs->tutorialCompleteCallback = [] {};
  auto players = [this] {
    int n = 0;
    for (Scene* s : runtime.Scenes().LoadedScenes()) n += s->Name() == "Tutorial";
    return n;
  };
  // A double tap: the second lands while the first player is still loading.
  detail._tutorialButton->PointerClick.Raise();
  detail._tutorialButton->PointerClick.Raise();
  Frame(3);
  EXPECT_EQ(tutorialArgs->tutorialToShow.AssetGUID(), tutorial);
  EXPECT_FALSE(tutorialArgs->tutorialCompleteCallback);
  EXPECT_EQ(players(), 1);
  detail._tutorialButton->PointerClick.Raise();
  Frame(3);
  EXPECT_EQ(players(), 1) << "nor one over a player already showing";
  // The player is loaded on top of the journal and does not replace it.
  EXPECT_NE(Find("Journal"), nullptr);
  // Once the player has gone the button plays again.
  runtime.Scenes().Unload(*Find("Tutorial"));
  // Lets the unload finish, so the next tap finds no player present.
  Frame();
  detail._tutorialButton->PointerClick.Raise();
  Frame(3);
  EXPECT_EQ(players(), 1);
}

TEST_F(JournalTest, TheRefreshCommandReadsNewlyUnlockedEntriesAndQuestsAndGoesWithTheScreen) {
  JournalEntry& entry = AddEntry(places, "Harbour", false);
  Quest& quest = AddQuest("Ford", true, false, 1, {});
  Load("Journal");
  ASSERT_EQ(console.keys[JournalDisplay::REFRESH_COMMAND], "R");
  entry.SetIsUnlocked(true);
  quest.UnlockEntry("e1");
  // Unlocking alone changes nothing on the screen; the pages are read again only when the command
  // runs.
  EXPECT_TRUE(Display().Pages()[2].entries.empty());
  // Run as the console would run it with no arguments; one call must refresh both the category
  // pages and the quest log.
  console.commands[JournalDisplay::REFRESH_COMMAND]({});
  EXPECT_EQ(Titles(Display().Pages()[2]), (std::vector<std::string>{"Harbour"}));
  EXPECT_EQ(Titles(QuestList()), (std::vector<std::string>{QUEST + "Ford"}));
  runtime.Scenes().Unload(*Find("Journal"));
  Frame(2);
  // The command works on this screen, so it must be unregistered with it; left behind, it would
  // act on a destroyed display.
  EXPECT_EQ(console.commands.count(JournalDisplay::REFRESH_COMMAND), 0u);
}

}  // namespace
