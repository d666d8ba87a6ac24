/*
 * Runs the quest and journal console commands against a fake console and checks the printed
 * buffer, the prompts and the unlock state of the assets behind them. The fixture parses one quest
 * and one journal entry from JSON, enables them and injects the tools, which puts the commands and
 * completers into the console. A test then runs a command with an asset as argument, answers the
 * prompts that follow, and compares what the console recorded with what the quest reports. The
 * last test leaves the fixture aside and goes through the dependency container, with and without a
 * debug build.
 */
#include "devtools/quests/quest_console_tools.h"

#include <gtest/gtest.h>

#include "devtools/journal/journal_console_tools.h"
#include "devtools/fake_console.h"
#include "engine/assets/content_database.h"
#include "engine/console/developer_console.h"
#include "engine/data/type_registry.h"
#include "world/console/developer_console_installer.h"
#include "world/content/content_types.h"

using namespace Vardune::Quests;
using namespace Vardune::Quests::Debug;
using Vardune::Journal::JournalEntry;
using Vardune::Journal::Debug::JournalConsoleTools;
using DevToolsTest::FakeConsole;
using State = QuestTask::State;

namespace {

class QuestToolsTest : public ::testing::Test {
 protected:
  // The registry is still empty when content is built on it; it has to be filled before the first
  // AddAssetText, because the "type" names in the JSON are looked up there.
  QuestToolsTest() : content(types) {
    Engine::RegisterEngineAssetTypes(types);
    Vardune::RegisterContentTypes(types);
    content.AddAssetText("quests/nets.json", R"({"guid": "da7a0000000000000000000000000032", "type": "Quest",
        "name": "Lost nets", "_questDisplayName": "The Lost Nets",
        "_entries": [{"name": "start", "text": "The elder asked me to find the nets."},
                     {"name": "found", "text": "The nets were at the ford."}],
        "_tasks": [{"name": "search", "text": "Search the coast road"},
                   {"name": "return", "text": "Return the nets"}]})");
    content.AddAssetText("journal/tobin.json", R"({"guid": "da7a000000000000000000000000003e",
        "type": "JournalEntry", "name": "Tobin entry", "title": "Tobin the Trader"})");
    // References are resolved after both files are in, and an empty problem list shows that the
    // JSON above matches the fields of the real Quest and JournalEntry types.
    content.ResolveReferences();
    EXPECT_TRUE(content.Problems().empty());
    // The assets are picked out by their dynamic type. There is one of each, so the order in which
    // the database lists them does not matter.
    for (Engine::DataAsset* asset : content.Assets()) {
      if (auto* q = dynamic_cast<Quest*>(asset)) quest = q;
      if (auto* e = dynamic_cast<JournalEntry*>(asset)) entry = e;
    }
    // Enabled by hand, before the tools or a test read or change the unlock state.
    quest->OnEnable();
    entry->OnEnable();
    tools.Inject(&console, entries, tasks);
  }

  // Records reach commands as the console hands them over: the loaded asset.
  std::optional<std::string> Run(const char* command) {
    // std::any remembers the exact static type it was given. Without the cast it would hold a
    // Quest*, and the tests would miss the step from the base pointer to the Quest* the commands
    // are registered with.
    return console.Run(command, {std::any(static_cast<Engine::DataAsset*>(quest))});
  }
  // Printing replaces the text of the buffer, so the tests can compare all of it even after
  // several commands.
  const std::string& Buffer() { return console.buffers[QuestConsoleTools::BUFFER_NAME]; }

  // The order of the members matters: content is built on types, and the completers take the
  // address of console. Destruction runs backwards, so the tools and completers go before the
  // console they point to.
  Engine::Data::TypeRegistry types;
  Engine::ContentDatabase content;
  Quest* quest = nullptr;
  JournalEntry* entry = nullptr;
  FakeConsole console;
  QuestEntryCompleter entries{&console};
  QuestTaskCompleter tasks{&console};
  QuestConsoleTools tools;
};

// Shared by the registration test and the installer test, so a new quest command added here is
// checked in both.
const char* const QUEST_COMMANDS[] = {"show-quest", "unlock-quest-entry", "unlock-quest-task", "set-quest-task-state"};

}  // namespace

TEST_F(QuestToolsTest, RegistersFourQuestCommandsAndTheCompletersAndRemovesTheCommandsAtLateDisposal) {
  for (const char* name : QUEST_COMMANDS) {
    SCOPED_TRACE(name);
    // Fatal on purpose: the lookups with [] below would insert an empty command for a missing name
    // and then compare that.
    ASSERT_EQ(console.commands.count(name), 1u);
    EXPECT_EQ(console.commands[name].key, std::nullopt);
    // The declared parameter is Quest*, although Run passes a DataAsset*; the narrowing happens
    // between the console and the command.
    EXPECT_EQ(console.commands[name].types, std::vector<std::type_index>{typeid(Quest*)});
  }
  EXPECT_EQ(console.completers.count("QuestEntry"), 1u);
  EXPECT_EQ(console.completers.count("QuestTask"), 1u);
  tools.LateDispose();
  for (const char* name : QUEST_COMMANDS) EXPECT_EQ(console.commands.count(name), 0u) << name;
  EXPECT_EQ(console.completers.size(), 2u);  // they stay as long as the console
}

TEST_F(QuestToolsTest, AQuestWithNothingUnlockedShowsItsNamesAndTwoBlankLines) {
  EXPECT_EQ(Run("show-quest"), std::nullopt);
  // The layout is the display name, the asset name in brackets, a blank line, the unlocked
  // entries, another newline and then the task lines. With no entries and no tasks only the
  // newlines are left.
  EXPECT_EQ(Buffer(), "The Lost Nets\n(Lost nets)\n\n\n");
  ASSERT_EQ(console.shown.size(), 1u);
  EXPECT_EQ(console.shown[0].first, "QuestBuffer");
  EXPECT_EQ(console.shown[0].second, BufferWindowSize::FULL);
}

TEST_F(QuestToolsTest, UnlockingAnEntryAsksWithTheQuestsEntryIdsAndPrintsTheEntries) {
  Run("unlock-quest-entry");
  ASSERT_EQ(console.prompts.size(), 1u);
  EXPECT_EQ(console.prompts[0].text, "Quest Entry:");
  EXPECT_EQ(console.prompts[0].completer, "QuestEntry");
  // The completer lists the ids of the quest the command was run with, in the order of the JSON,
  // so it is asked after Run. The argument is a prefix: "fo" leaves "found".
  EXPECT_EQ(console.completers["QuestEntry"]->GetCompletions(""), (std::vector<std::string>{"start", "found"}));
  EXPECT_EQ(console.completers["QuestEntry"]->GetCompletions("fo"), std::vector<std::string>{"found"});
  EXPECT_EQ(console.writes, 0);  // nothing happens before the answer
  console.Answer(std::string("found"));
  // An unlocked entry adds its text and two newlines ahead of the newline that closes the entry
  // block, hence three in a row at the end.
  const std::string once = "The Lost Nets\n(Lost nets)\n\nThe nets were at the ford.\n\n\n";
  EXPECT_EQ(Buffer(), once);
  EXPECT_TRUE(quest->GetEntryIsUnlocked("found"));

  // Again, and an id the quest does not have: printed unchanged.
  for (const char* answer : {"found", "nope", "search"}) {
    // "found" is already unlocked, "nope" exists nowhere, and "search" is a task id, which must
    // not be accepted as an entry. Each still prints the quest again, with the same text.
    SCOPED_TRACE(answer);
    Run("unlock-quest-entry");
    console.Answer(std::string(answer));
    EXPECT_EQ(Buffer(), once);
  }
}

TEST_F(QuestToolsTest, TaskLinesKeepTheirColumnsAndALongStateNamePushesTheText) {
  Run("unlock-quest-task");
  EXPECT_EQ(console.prompts[0].text, "Quest Task:");
  EXPECT_EQ(console.prompts[0].completer, "QuestTask");
  EXPECT_EQ(console.completers["QuestTask"]->GetCompletions(""), (std::vector<std::string>{"search", "return"}));
  console.Answer(std::string("return"));
  // Unlocked in the reverse of the JSON order, so the expected text shows that tasks are printed
  // in the order they were unlocked.
  Run("unlock-quest-task");
  console.Answer(std::string("search"));
  EXPECT_EQ(Buffer(),
            "The Lost Nets\n(Lost nets)\n\n\n"
            "(return)             [INACTIVE] Return the nets\n"
            "(search)             [INACTIVE] Search the coast road\n");

  Run("set-quest-task-state");
  console.Answer(std::string("search"));
  // The answered task prompt has left the list and the state prompt has taken its place, so a
  // single prompt is open at a time.
  ASSERT_EQ(console.prompts.size(), 1u);
  EXPECT_EQ(console.prompts[0].text, "State:");
  EXPECT_EQ(console.prompts[0].completer, "");
  // This prompt asks for a State value instead of text, so the answer below is the enum itself and
  // no completer is named.
  EXPECT_EQ(console.prompts[0].type, std::type_index(typeid(State)));
  console.Answer(State::ACTIVE);
  Run("set-quest-task-state");
  console.Answer(std::string("return"));
  console.Answer(State::COMPLETE);
  // One space follows the bracket whatever its width: [COMPLETE] takes ten characters and [ACTIVE]
  // eight, so the two texts start in different columns.
  EXPECT_EQ(Buffer(),
            "The Lost Nets\n(Lost nets)\n\n\n"
            "(return)             [COMPLETE] Return the nets\n"
            "(search)             [ACTIVE] Search the coast road\n");
  EXPECT_EQ(quest->GetTaskState("return"), State::COMPLETE);
}

TEST_F(QuestToolsTest, BadInputChangesNothing) {
  // Compared with the count at the end, so that a print from any of the rejected calls would show.
  int writes = console.writes;
  // No record, a record of another kind, too many arguments, an unknown command.
  EXPECT_EQ(console.Run("show-quest", {}), std::nullopt);
  EXPECT_EQ(console.Run("show-quest", {std::any(static_cast<Engine::DataAsset*>(entry))}), std::nullopt);
  EXPECT_EQ(console.Run("show-quest", {std::any(3)}), std::nullopt);
  EXPECT_EQ(console.Run("unlock-quest-entry", {std::any(static_cast<Engine::DataAsset*>(quest)), std::any(1)}),
            std::nullopt);
  EXPECT_EQ(console.Run("show-quests", {std::any(static_cast<Engine::DataAsset*>(quest))}), std::nullopt);
  EXPECT_EQ(console.writes, writes);
  // Also covers the call with one argument too many: had it been accepted, the entry prompt would
  // be open now.
  EXPECT_TRUE(console.prompts.empty());

  // A state answer of the wrong type never resolves the prompt.
  Run("set-quest-task-state");
  // The first answer is valid and leads to the state prompt. The second is a string where a State
  // is expected, so the task is neither unlocked nor printed.
  console.Answer(std::string("search"));
  console.Answer(std::string("ACTIVE"));
  EXPECT_EQ(console.writes, writes);
  EXPECT_EQ(quest->GetTaskState("search"), State::INACTIVE);

  // Answers that arrive after the tools were disposed change nothing.
  Run("unlock-quest-entry");
  // The entry prompt is still open when the tools go, so the answer reaches a command whose owner
  // has already been disposed.
  tools.LateDispose();
  console.Answer(std::string("start"));
  EXPECT_FALSE(quest->GetEntryIsUnlocked("start"));
  EXPECT_EQ(console.writes, writes);
}

TEST_F(QuestToolsTest, WithoutAConsoleTheToolsAndCompletersDoNothing) {
  // Starts with a list of its own, so the check on e.List() below can tell that UnlockQuestEntry
  // replaced it with the ids of the quest, even with no console to ask on.
  QuestEntryCompleter e(nullptr, {"first"});
  QuestTaskCompleter t(nullptr);
  QuestConsoleTools silent;
  silent.Inject(nullptr, e, t);
  silent.UnlockQuestEntry(*quest);
  silent.SetQuestTaskState(*quest);
  silent.PrintQuestDetails(*quest);
  silent.LateDispose();
  EXPECT_EQ(e.List(), (std::vector<std::string>{"start", "found"}));
  // With no console there is no prompt and no answer, so the quest stays locked.
  EXPECT_FALSE(quest->IsUnlocked());
}

TEST_F(QuestToolsTest, JournalEntriesAreLockedAndUnlockedWithAMessage) {
  JournalConsoleTools journal;
  journal.Inject(&console);
  ASSERT_EQ(console.commands.count("set-journal-entry-unlocked"), 1u);
  EXPECT_EQ(console.commands["set-journal-entry-unlocked"].key, std::nullopt);
  // Two parameters here: the flag is part of the call, so this command needs no prompt.
  EXPECT_EQ(console.commands["set-journal-entry-unlocked"].types,
            (std::vector<std::type_index>{typeid(JournalEntry*), typeid(bool)}));
  std::any asset = static_cast<Engine::DataAsset*>(entry);
  // This command answers with a message, unlike the quest commands, which print to a buffer and
  // return nothing. The message gives the title first and the asset name in brackets.
  EXPECT_EQ(console.Run("set-journal-entry-unlocked", {asset, std::any(false)}),
            "Tobin the Trader (Tobin entry) is now locked");
  EXPECT_FALSE(entry->IsUnlocked());
  EXPECT_EQ(console.Run("set-journal-entry-unlocked", {asset, std::any(true)}),
            "Tobin the Trader (Tobin entry) is now unlocked");
  EXPECT_TRUE(entry->IsUnlocked());
  // A quest is no journal entry; a missing flag is no call.
  EXPECT_EQ(console.Run("set-journal-entry-unlocked", {std::any(static_cast<Engine::DataAsset*>(quest)), std::any(false)}),
            std::nullopt);
  EXPECT_EQ(console.Run("set-journal-entry-unlocked", {asset}), std::nullopt);
  // The rejected quest call passed false, so an entry that is still unlocked shows that the flag
  // did not reach it.
  EXPECT_TRUE(entry->IsUnlocked());
  journal.LateDispose();
  EXPECT_EQ(console.commands.count("set-journal-entry-unlocked"), 0u);
}

TEST(QuestToolsInstallerTest, TheDeveloperConsoleInstallerBindsTheToolsWhereTheConsoleIs) {
  for (bool debug : {true, false}) {
    SCOPED_TRACE(debug);
    Engine::DiContainer container("scene");
    Engine::AppInfo info;
    info.isDebugBuild = debug;
    // Bound before InstallBindings, because the installer decides by the debug flag whether to
    // bind the tools.
    container.Bind<Engine::AppInfo>().FromInstance(std::make_shared<Engine::AppInfo>(info));
    Engine::SceneObject installerObject("installers");
    auto* console = Copperloom::Utilities::Installers::DeveloperConsoleInstaller{}.InstallBindings(container,
                                                                                                  installerObject);
    container.Start();
    EXPECT_EQ(container.HasBinding<QuestConsoleTools>(), debug);
    EXPECT_EQ(container.HasBinding<JournalConsoleTools>(), debug);
    // Without a console there are no commands to look up, so this pass ends once the missing
    // bindings are checked.
    if (!console) continue;
    console->StartConsole();
    for (const char* name : QUEST_COMMANDS) EXPECT_TRUE(console->HasCommand(name)) << name;
    EXPECT_TRUE(console->HasCommand("set-journal-entry-unlocked"));
    EXPECT_NE(console->FindCompleter("QuestEntry"), nullptr);
    EXPECT_NE(console->FindCompleter("QuestTask"), nullptr);
    // Disposing the container also disposes the tools, which take their commands with them. The
    // console is still read afterwards, so it has to outlive this call.
    container.Dispose();
    EXPECT_FALSE(console->HasCommand("show-quest"));
    EXPECT_FALSE(console->HasCommand("set-journal-entry-unlocked"));
  }
}
