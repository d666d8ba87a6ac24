/*
 * Drives the game's console interface through its adapter and checks what reaches the developer
 * console behind it. Tests register commands, buffers, completers and prompts on the adapter, then
 * submit lines or press keys on the console and read its messages, window and prompt. Some
 * requests wait until StartConsole runs them, so most tests start the console first, while others
 * check the state on both sides of the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/content_database.h"
#include "engine/console/developer_console.h"
#include "engine/core/scene_object.h"
#include "engine/data/type_registry.h"
#include "world/console/developer_console_adapter.h"
#include "world/content/content_types.h"
#include "world/content/quest.h"

using namespace Copperloom::Utilities;
using Copperloom::Utilities::DeveloperConsoleImpl::DeveloperConsoleAdapter;
using Engine::Console::ConsoleWindowSize;
using Engine::Console::DeveloperConsole;

namespace {

// Returns its whole list whatever has been typed, so any narrowing must happen outside it.
class Names final : public ITypeCompleter {
 public:
  explicit Names(std::vector<std::string> names) : _names(std::move(names)) {}
  std::vector<std::string> GetCompletions(std::string_view) override { return _names; }

 private:
  std::vector<std::string> _names;
};

class ConsoleAdapterTest : public ::testing::Test {
 protected:
  // Gives empty text when there are no messages, because back() on an empty list is undefined.
  std::string Last() const { return console.Messages().empty() ? "" : console.Messages().back(); }
  // Declaration order matters: the object owns the console that the adapter refers to, so the
  // adapter is declared after both and destroyed before them.
  Engine::SceneObject object;
  DeveloperConsole& console = object.AddComponent<DeveloperConsole>();
  // The null pointers take the place of the type registry and content database, which only the
  // test with record arguments supplies.
  DeveloperConsoleAdapter adapter{console, nullptr, nullptr};
  IDeveloperConsole& game = adapter;
};

}  // namespace

TEST_F(ConsoleAdapterTest, RegistrationsGoAtOnceRemovalsAndTogglesWaitForTheConsoleToStart) {
  int calls = 0;
  auto first = game.RegisterCommand("ping", std::string("p"), [&] { ++calls; });
  auto toggle = game.RegisterBufferOpenCloseCommand("deck", std::string("d"), BufferWindowSize::FULL);
  game.WriteBuffer("deck", "cards");
  EXPECT_TRUE(console.HasCommand("ping"));
  EXPECT_FALSE(console.HasCommand("show-deck"));
  // The name is made from the buffer's name during the call, although the command itself does not
  // exist yet.
  EXPECT_EQ(toggle.Name(), "show-deck");
  EXPECT_EQ(console.FindBuffer("deck")->text, "cards");
  EXPECT_FALSE(console.Window().visible);  // writing does not show

  // The console has not started, so this only queues the removal and "ping" stays until
  // StartConsole.
  game.UnregisterCommand(first);
  EXPECT_TRUE(console.HasCommand("ping"));
  console.StartConsole();
  EXPECT_FALSE(console.HasCommand("ping"));
  EXPECT_TRUE(console.HasCommand("show-deck"));
  EXPECT_EQ(console.KeyBindingOf("show-deck"), "d");

  // After the start, a removal takes effect at once.
  game.UnregisterBufferOpenCloseCommand(toggle);
  EXPECT_FALSE(console.HasCommand("show-deck"));
  // Registering and removing a command must never run it.
  EXPECT_EQ(calls, 0);
}

TEST_F(ConsoleAdapterTest, AnOldRegistrationNeverRemovesItsReplacement) {
  console.StartConsole();
  std::vector<std::string> calls;
  auto old = game.RegisterCommand("save-game", std::nullopt, [&] { calls.push_back("old"); });
  // The same name replaces the first callback, but each registration has its own token. Removal
  // goes by token, so the old one must leave this command in place.
  auto current = game.RegisterCommand("save-game", std::nullopt, [&] { calls.push_back("new"); });
  game.UnregisterCommand(old);
  console.Submit("save-game");
  game.UnregisterCommand(current);
  // The second submit finds no command, so "new" is logged once and the console reports an unknown
  // name.
  console.Submit("save-game");
  EXPECT_EQ(calls, std::vector<std::string>{"new"});
  EXPECT_EQ(Last(), "Unknown command: save-game");
}

TEST_F(ConsoleAdapterTest, TypedArgumentsAndTextResultsReachTheCallbacks) {
  console.StartConsole();
  std::string said;
  // The argument types come from the lambda's parameters. For "2 3 4.5" the sum is 5 and the cast
  // cuts 4.5 to 4, giving "5 4".
  game.RegisterCommand("add", std::nullopt, [](int a, int b, float c) { return std::to_string(a + b) + " " + std::to_string(int(c)); });
  game.RegisterCommand("say", std::nullopt, [&](const std::string& text, bool loud) { said = loud ? text + "!" : text; });
  game.RegisterCommand("set-state", std::nullopt, [](Vardune::Quests::QuestTask::State s) {
    return std::string("state ") + std::to_string(int(s));
  });
  // Each row pairs a typed line with the message it must leave. An enum is accepted by name in any
  // case or by the number of a member; 7 is neither, so the refusal lists the member names. A bad
  // argument produces an error in place of the callback's result.
  const std::pair<const char*, const char*> cases[] = {
      {"add 2 3 4.5", "5 4"},
      {"add 2 x 1", "add: Not a valid int: x"},
      {"set-state complete", "state 2"},
      {"set-state 1", "state 1"},
      {"set-state 7", "set-state: Not a valid INACTIVE|ACTIVE|COMPLETE: 7"},
  };
  for (auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    console.Submit(line);
    EXPECT_EQ(Last(), message);
  }
  // The quotes keep two words together as one argument, and "yes" is read as true.
  console.Submit("say \"all hands\" yes");
  EXPECT_EQ(said, "all hands!");
  // A missing argument is asked for by its type.
  console.Submit("say quiet");
  EXPECT_EQ(console.ActivePrompt(), "say bool:");
  // The answer completes the waiting command with the text already typed, and "no" is read as
  // false.
  console.Submit("no");
  EXPECT_EQ(said, "quiet");
}

TEST_F(ConsoleAdapterTest, TheBufferToggleShowsOrHidesByWhatTheWindowShows) {
  console.StartConsole();
  game.RegisterBufferOpenCloseCommand("deck", std::string("d"), BufferWindowSize::FULL);
  game.WriteBuffer("other", "x");

  struct Step {
    const char* setUp;  // "hidden", "other" or "deck": what the window shows before the toggle
    bool visibleAfter;
    const char* bufferAfter;
  };
  // The toggle hides the window only when its own buffer is showing. Another buffer on screen is
  // replaced by "deck" instead of being hidden.
  const Step steps[] = {{"hidden", true, "deck"}, {"other", true, "deck"}, {"deck", false, "deck"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.setUp);
    console.HideWindow();
    // Opened at half size, so FULL afterwards shows that the toggle applied its own size.
    if (std::string(s.setUp) != "hidden") game.ShowBuffer(s.setUp, BufferWindowSize::HALF);
    EXPECT_TRUE(console.PressKey("d"));
    EXPECT_EQ(console.Window().visible, s.visibleAfter);
    EXPECT_EQ(console.Window().buffer, s.bufferAfter);
    if (s.visibleAfter) {
      EXPECT_EQ(console.Window().size, ConsoleWindowSize::FULL);
      EXPECT_TRUE(adapter.BufferIsOpen("deck"));
    }
  }
  // The last step hid the window. It still names "deck" as its buffer, but a buffer in a hidden
  // window does not count as open.
  EXPECT_FALSE(adapter.BufferIsOpen("deck"));
}

TEST_F(ConsoleAdapterTest, ShowBufferCreatesTheBufferAndSetsOnlyKnownSizes) {
  // The rows depend on their order: 7 and -1 are no known sizes, so each must leave the size set
  // by the row above it.
  const std::pair<BufferWindowSize, ConsoleWindowSize> sizes[] = {
      {BufferWindowSize::SPLIT_RIGHT, ConsoleWindowSize::SPLIT_RIGHT},
      {BufferWindowSize::FULL, ConsoleWindowSize::FULL},
      {static_cast<BufferWindowSize>(7), ConsoleWindowSize::FULL},  // kept from the line before
      {BufferWindowSize::HALF, ConsoleWindowSize::HALF},
      {static_cast<BufferWindowSize>(-1), ConsoleWindowSize::HALF},
  };
  for (auto& [given, expected] : sizes) {
    game.ShowBuffer("never-written", given);
    EXPECT_EQ(console.Window().size, expected);
  }
  ASSERT_NE(console.FindBuffer("never-written"), nullptr);
  // Showing a buffer nobody has written to creates it empty.
  EXPECT_EQ(console.FindBuffer("never-written")->text, "");
  EXPECT_TRUE(console.Window().visible);
  EXPECT_TRUE(console.Window().wordWrap);

  EXPECT_FALSE(adapter.BufferIsOpen("missing"));
  adapter.CloseBuffer("missing");  // not the shown buffer: nothing happens
  EXPECT_TRUE(console.Window().visible);
  // Unlike ShowBuffer, asking about or closing an unknown buffer must not create it.
  EXPECT_EQ(console.FindBuffer("missing"), nullptr);
  adapter.CloseBuffer("never-written");
  EXPECT_FALSE(console.Window().visible);
}

TEST_F(ConsoleAdapterTest, ACompleterNameTakesOneCompleterUntilItIsRemoved) {
  auto entries = std::make_shared<Names>(std::vector<std::string>{"start", "found"});
  auto other = std::make_shared<Names>(std::vector<std::string>{"elsewhere"});

  // Before the start both wait; the second is refused when they run, and its token removes nothing.
  auto queued = game.RegisterTypeCompleter("QuestEntry", entries);
  auto refusedLater = game.RegisterTypeCompleter("QuestEntry", other);
  // A queued registration already has a valid token, although the completer reaches the console
  // only at the start.
  EXPECT_TRUE(queued.IsValid());
  EXPECT_EQ(console.FindCompleter("QuestEntry"), nullptr);
  console.StartConsole();
  // This registration came second and lost the name, so removing it must not take the first one's
  // completer away.
  game.UnregisterTypeCompleter(refusedLater);
  ASSERT_NE(console.FindCompleter("QuestEntry"), nullptr);
  EXPECT_EQ(console.FindCompleter("QuestEntry")->Candidates(), (std::vector<std::string>{"start", "found"}));

  // Once started, a refusal is known at once.
  EXPECT_FALSE(game.RegisterTypeCompleter("QuestEntry", other).IsValid());
  game.UnregisterTypeCompleter(queued);
  EXPECT_EQ(console.FindCompleter("QuestEntry"), nullptr);
  // The name is free again after the removal, so the completer refused earlier is now accepted.
  auto again = game.RegisterTypeCompleter("QuestEntry", other);
  EXPECT_TRUE(again.IsValid());
  EXPECT_EQ(console.FindCompleter("QuestEntry")->Candidates(), std::vector<std::string>{"elsewhere"});
  // The name now belongs to a later registration, so a token that has already been used must not
  // remove it.
  game.UnregisterTypeCompleter(queued);  // stale: the new one stays
  EXPECT_NE(console.FindCompleter("QuestEntry"), nullptr);

  // Prompts offer the named completer, filtered by what is typed.
  game.ReadInput<std::string>("Quest Entry:", "QuestEntry");
  EXPECT_EQ(console.Complete("else"), std::vector<std::string>{"elsewhere"});
}

TEST_F(ConsoleAdapterTest, ReadInputResolvesWithTheTypedAnswer) {
  console.StartConsole();
  std::vector<std::string> answers;
  // No completer is registered under this name in the test, and the prompt still opens.
  auto text = game.ReadInput<std::string>("Quest Task:", "QuestTask");
  // Asked while the first question is still open, so it waits its turn and becomes the active
  // prompt after the first answer.
  auto state = game.ReadInput<Vardune::Quests::QuestTask::State>("State:", "");
  ASSERT_NE(text, nullptr);
  ASSERT_NE(state, nullptr);
  text->Then([&](const std::string& s) { answers.push_back(s); });
  state->Then([&](Vardune::Quests::QuestTask::State s) { answers.push_back(std::to_string(int(s))); });
  EXPECT_EQ(console.ActivePrompt(), "Quest Task:");
  console.Submit("return");
  EXPECT_EQ(console.ActivePrompt(), "State:");
  console.Submit("finished");  // no member: asked again
  EXPECT_FALSE(state->IsResolved());
  console.Submit("ACTIVE");
  // The first answer arrives as typed, and ACTIVE arrives as the enum value 1.
  EXPECT_EQ(answers, (std::vector<std::string>{"return", "1"}));
}

TEST(ConsoleAdapterLifetime, WorkQueuedByAnAdapterThatIsGoneIsDropped) {
  Engine::SceneObject object;
  DeveloperConsole& console = object.AddComponent<DeveloperConsole>();
  {
    // The adapter is destroyed before the console starts, so queued work that ran anyway would
    // reach an object that no longer exists.
    DeveloperConsoleAdapter adapter(console, nullptr, nullptr);
    adapter.RegisterBufferOpenCloseCommand("deck", std::string("d"), BufferWindowSize::FULL);
    adapter.RegisterTypeCompleter("QuestEntry", std::make_shared<Names>(std::vector<std::string>{"a"}));
  }
  console.StartConsole();
  EXPECT_FALSE(console.HasCommand("show-deck"));
  EXPECT_EQ(console.FindCompleter("QuestEntry"), nullptr);
}

TEST(ConsoleAdapterRecords, RecordArgumentsAreEnteredByAssetNameWithCompletion) {
  Engine::Data::TypeRegistry types;
  // The types must be registered before records that name them are added.
  Engine::RegisterEngineAssetTypes(types);
  Vardune::RegisterContentTypes(types);
  Engine::ContentDatabase content(types);
  // All three asset names begin with "Lost", but one record is a Location, so completion has to
  // filter by type as well as by text.
  content.AddAssetText("quests/nets.json", R"({"guid": "da7a0000000000000000000000000032", "type": "Quest",
      "name": "Lost nets", "_questDisplayName": "The Lost Nets"})");
  content.AddAssetText("quests/ring.json", R"({"guid": "da7a0000000000000000000000000033", "type": "Quest",
      "name": "Lost ring", "_questDisplayName": "The Ring"})");
  content.AddAssetText("places/cliffs.json", R"({"guid": "da7a0000000000000000000000000005", "type": "Location",
      "name": "Lost cove", "_displayName": "Cove"})");
  content.ResolveReferences();
  // The message is built only on failure, so front() is not called on an empty list.
  ASSERT_TRUE(content.Problems().empty()) << content.ProblemTexts().front();

  Engine::SceneObject object;
  DeveloperConsole& console = object.AddComponent<DeveloperConsole>();
  // The console starts before the adapter exists, so the adapter must notice that it is already
  // running and not wait for a start.
  console.StartConsole();
  DeveloperConsoleAdapter adapter(console, &types, &content);
  IDeveloperConsole& game = adapter;
  // The pointer parameter receives the record found by its asset name. The result is the display
  // name, which differs: "Lost ring" gives "The Ring", so the output shows that the right record
  // was passed.
  game.RegisterCommand("show-quest", std::nullopt, [](Vardune::Quests::Quest* quest) { return quest->DisplayName(); });

  EXPECT_EQ(console.Complete("show-quest Lost"), (std::vector<std::string>{"Lost nets", "Lost ring"}));
  console.Submit("show-quest \"Lost ring\"");
  EXPECT_EQ(console.Messages().back(), "The Ring");
  console.Submit("show-quest \"Lost cove\"");  // a record of another kind
  EXPECT_EQ(console.Messages().back(), "show-quest: Not a valid Quest: Lost cove");
  console.Submit("show-quest");
  EXPECT_EQ(console.ActivePrompt(), "show-quest Quest:");
  // An answer to a prompt is taken as one value, so a name with a space needs no quotes here,
  // unlike on the command line above.
  console.Submit("Lost nets");
  EXPECT_EQ(console.Messages().back(), "The Lost Nets");
}
