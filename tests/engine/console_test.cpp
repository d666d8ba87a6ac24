/*
 * Drives a developer console component on a bare scene object: commands, value types and
 * completers are registered, text goes in through Submit, and results are read back from the
 * message list, the active prompt or variables captured by the command lambdas. The console is
 * stateful, because while a prompt is active the next submitted line answers it instead of naming
 * a command, so the order of calls within a test matters. The last test puts a terminal reader
 * over such a console and feeds it through a pipe.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/console/deferred.h"
#include "engine/console/developer_console.h"
#include "engine/console/terminal_console.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"

using namespace Engine;
using namespace Engine::Console;

namespace {

struct Quest {
  std::string name;
};

// GoogleTest builds a new fixture for each test, so commands and messages do not carry over. The
// console reference points at a component held by object, so object must stay declared before it:
// members are initialised in declaration order.
class ConsoleTest : public ::testing::Test {
 protected:
  // With no messages this gives an empty string, so a comparison simply fails instead of calling
  // back() on an empty list.
  std::string Last() const { return console.Messages().empty() ? "" : console.Messages().back(); }
  SceneObject object;
  DeveloperConsole& console = object.AddComponent<DeveloperConsole>();
};

}  // namespace

TEST_F(ConsoleTest, CommandLinesParseTypedArgumentsOrSayWhy) {
  std::vector<std::string> calls;
  // A string returned by a command becomes a console message, so "add 2 3" leaves "5". The
  // commands that return nothing record their run in calls instead.
  console.RegisterCommand<int, int>("add", std::nullopt, [](int a, int b) { return std::to_string(a + b); });
  console.RegisterCommand<float>("scale", std::nullopt, [&](float f) { calls.push_back("scale " + std::to_string(f)); });
  console.RegisterCommand<bool>("autosave", std::nullopt, [&](bool on) { calls.push_back(on ? "on" : "off"); });
  console.RegisterCommand<std::string>("say", std::nullopt, [](const std::string& s) { return "said " + s; });
  console.RegisterCommand("nothing", std::nullopt, [&] { calls.push_back("nothing"); });

  struct Case {
    const char* line;
    const char* message;  // last message after the line; "" for none
  };
  // A sign before a number is accepted, so -4 and +1 give -3. 99999999999 does not fit a 32-bit
  // int and is refused rather than wrapped. Inside quotes a backslash keeps the next quote as
  // text, so the whole phrase reaches "say" as one argument.
  const Case cases[] = {
      {"add 2 3", "5"},
      {"  add   -4 +1  ", "-3"},
      {"add 2 x", "add: Not a valid int: x"},
      {"add 99999999999 1", "add: Not a valid int: 99999999999"},
      {"add 1 2 3", "add: expected 2 arguments, got 3"},
      {"say \"hello \\\"big\\\" world\"", "said hello \"big\" world"},
      {"say \"open", "Unclosed quote"},
      {"scale inf", "scale: Not a valid float: inf"},
      {"frobnicate", "Unknown command: frobnicate"},
      {"", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Messages pile up from case to case, so the empty line is judged by an unchanged count: the
    // last message would still be that of the case before.
    size_t before = console.Messages().size();
    console.Submit(c.line);
    if (*c.message) {
      EXPECT_EQ(Last(), c.message);
    } else {
      EXPECT_EQ(console.Messages().size(), before);
    }
  }
  // "yes" and "OFF" show that bool words go beyond true and false and ignore case, and the line
  // ending after "nothing" is dropped. std::to_string prints six decimals, hence 1.500000.
  console.Submit("scale 1.5");
  console.Submit("autosave yes");
  console.Submit("autosave OFF");
  console.Submit("nothing\r\n");
  EXPECT_EQ(calls, (std::vector<std::string>{"scale 1.500000", "on", "off", "nothing"}));
}

TEST_F(ConsoleTest, MissingArgumentsAreAskedForWithTheTypesCompleter) {
  // The parser below hands out pointers into this vector, so it must not grow or go away while a
  // parsed Quest* is in use.
  std::vector<Quest> quests{{"Harbour Troubles"}, {"Lost Ring"}};
  ListCompleter names({"Harbour Troubles", "Lost Ring"});
  ASSERT_TRUE(console.RegisterCompleter("Quests", &names));
  // The parser returns nullopt to refuse a text. The last argument names the completer registered
  // above, which then supplies the suggestions wherever a Quest* is expected.
  console.RegisterValueType<Quest*>(
      "Quest",
      [&](std::string_view text) -> std::optional<Quest*> {
        // Iterating by reference matters here: the address of a loop copy would dangle once the
        // parser returned.
        for (auto& q : quests)
          if (q.name == text) return &q;
        return std::nullopt;
      },
      "Quests");
  std::vector<std::string> prompts;
  // The subscription is kept in a variable because it ends with its owner; dropped at once, it
  // would record no prompts.
  auto sub = console.PromptShown.Subscribe([&](const std::string& p) { prompts.push_back(p); });
  std::string shown;
  console.RegisterCommand<Quest*, int>("show-quest", std::nullopt,
                                       [&](Quest* q, int n) { shown = q->name + " x" + std::to_string(n); });

  // Completion works on the word being typed: the first word is matched against commands, later
  // ones against the argument's completer. Case is ignored, an unclosed quote is allowed, and an
  // empty word after the space offers both names.
  EXPECT_EQ(console.Complete("sh"), std::vector<std::string>{"show-quest"});
  EXPECT_EQ(console.Complete("show-quest l"), std::vector<std::string>{"Lost Ring"});
  EXPECT_EQ(console.Complete("show-quest \"Harb"), std::vector<std::string>{"Harbour Troubles"});
  EXPECT_EQ(console.Complete("show-quest ").size(), 2u);

  // Missing arguments are asked for one at a time, left to right, under the command's name and the
  // type's registered name.
  console.Submit("show-quest");
  EXPECT_EQ(console.ActivePrompt(), "show-quest Quest:");
  EXPECT_EQ(console.Complete("h"), std::vector<std::string>{"Harbour Troubles"});
  console.Submit("Nowhere");  // not a quest: asked again
  EXPECT_EQ(Last(), "Not a valid Quest: Nowhere");
  EXPECT_EQ(console.ActivePrompt(), "show-quest Quest:");
  console.Submit("Lost Ring");
  EXPECT_EQ(console.ActivePrompt(), "show-quest int:");
  console.Submit("3");
  EXPECT_EQ(shown, "Lost Ring x3");
  EXPECT_FALSE(console.ActivePrompt());
  // The refused "Nowhere" raises the same prompt again, which is why the Quest prompt is listed
  // twice.
  EXPECT_EQ(prompts, (std::vector<std::string>{"show-quest Quest:", "show-quest Quest:", "show-quest int:"}));

  // On a command line spaces separate words, so this name needs quotes; as an answer to a prompt,
  // "Lost Ring" was taken whole without them.
  console.Submit("show-quest \"Harbour Troubles\" 2");
  EXPECT_EQ(shown, "Harbour Troubles x2");
  console.Submit("show-quest Nowhere 2");  // a bad word on the line is refused before asking
  EXPECT_FALSE(console.ActivePrompt());
}

TEST_F(ConsoleTest, ReplacingRemovingKeysAndFailingCommands) {
  int first = 0, second = 0;
  console.RegisterCommand("refresh-journal", "R", [&] { ++first; });
  // Registering a name again replaces the command and its key binding, so two names remain,
  // counting "boom", and R no longer reaches the first lambda.
  console.RegisterCommand("refresh-journal", "R", [&] { ++second; });
  console.RegisterCommand("boom", std::nullopt, []() -> std::string { throw std::runtime_error("bad state"); });
  EXPECT_EQ(console.CommandNames().size(), 2u);
  EXPECT_TRUE(console.PressKey("R"));
  // Keys are matched with their case, unlike the words given to a completer.
  EXPECT_FALSE(console.PressKey("r"));
  console.Submit("R");  // a lone key on the terminal runs its binding
  EXPECT_EQ(first, 0);
  // One run comes from PressKey and one from the submitted "R".
  EXPECT_EQ(second, 2);
  // The exception does not leave Submit; its text becomes a message behind the command's name.
  console.Submit("boom");
  EXPECT_EQ(Last(), "boom: Command failed: bad state");
  console.UnregisterCommand("refresh-journal");
  EXPECT_FALSE(console.PressKey("R"));
  EXPECT_FALSE(console.HasCommand("refresh-journal"));

  // A command that removes itself while running is safe.
  console.RegisterCommand("once", std::nullopt, [&] { console.UnregisterCommand("once"); });
  console.Submit("once");
  EXPECT_FALSE(console.HasCommand("once"));
}

TEST_F(ConsoleTest, ReadInputDeliversLaterAndChainsPrompts) {
  enum class State { LOCKED, ACTIVE, DONE };
  console.RegisterValueType<State>("State", [](std::string_view t) -> std::optional<State> {
    if (t == "LOCKED") return State::LOCKED;
    if (t == "ACTIVE") return State::ACTIVE;
    if (t == "DONE") return State::DONE;
    return std::nullopt;
  });
  ListCompleter tasks({"find-ring", "return-ring"});
  ASSERT_TRUE(console.RegisterCompleter("QuestTask", &tasks));
  std::string result;
  // The command itself returns as soon as the first prompt is open. Its answer runs the outer
  // callback, which opens the second prompt. The task is captured by copy because the inner
  // callback runs during a later Submit, when the outer parameter is gone.
  console.RegisterCommand("set-quest-task-state", std::nullopt, [&] {
    console.ReadInput<std::string>("Quest Task:", "QuestTask").Then([&](const std::string& task) {
      console.ReadInput<State>("State:").Then([&, task](const State& s) {
        result = task + "=" + std::to_string(int(s));
      });
    });
  });
  console.Submit("set-quest-task-state");
  EXPECT_EQ(console.ActivePrompt(), "Quest Task:");
  EXPECT_EQ(console.Complete("ret"), std::vector<std::string>{"return-ring"});
  console.Submit("return-ring");
  EXPECT_EQ(console.ActivePrompt(), "State:");
  // A refused answer leaves the prompt standing. DONE is the third enumerator, with value 2, so
  // the result ends in "=2".
  console.Submit("FINISHED");
  EXPECT_EQ(console.ActivePrompt(), "State:");
  console.Submit("DONE");
  EXPECT_EQ(result, "return-ring=2");

  // Cancelling removes the prompt but does not resolve its deferred value, so code waiting on it
  // gets no made-up answer.
  auto pending = console.ReadInput<int>("Number:");
  console.CancelPrompt();
  EXPECT_FALSE(pending.IsResolved());
  EXPECT_FALSE(console.ActivePrompt());

  // A default-made Deferred has nothing behind it: Then and Resolve do nothing, and it tests as
  // false.
  Deferred<int> none;
  int calls = 0;
  none.Then([&](int) { ++calls; });
  none.Resolve(3);
  EXPECT_FALSE(none);
  // Only the first Resolve counts, and Then on a resolved value runs its callback at once. The
  // count goes from 0 to 4, not to 5 or 9.
  auto late = Deferred<int>::Make();
  late.Resolve(4);
  late.Resolve(5);
  late.Then([&](int v) { calls += v; });
  EXPECT_EQ(calls, 4);
}

TEST_F(ConsoleTest, CompleterNamesAreUnique) {
  ListCompleter a, b;
  LogCapture capture;
  EXPECT_TRUE(console.RegisterCompleter("QuestEntry", &a));
  // A taken completer name is refused and the first holder stays, whereas a repeated command name
  // replaces the old command. The name has to be freed before another completer can use it.
  EXPECT_FALSE(console.RegisterCompleter("QuestEntry", &b));
  EXPECT_EQ(console.FindCompleter("QuestEntry"), &a);
  console.UnregisterCompleter("QuestEntry");
  EXPECT_TRUE(console.RegisterCompleter("QuestEntry", &b));
  EXPECT_EQ(console.FindCompleter("QuestEntry"), &b);
}

TEST_F(ConsoleTest, BuffersAndTheMainWindow) {
  // Writing only stores the text; the window appears through ShowBuffer. A buffer counts as open
  // only while it is the one shown, so an existing buffer can still be closed.
  console.WriteBuffer("card-deck", "3 cards");
  EXPECT_FALSE(console.Window().visible);
  EXPECT_FALSE(console.BufferIsOpen("card-deck"));
  console.ShowBuffer("battle-turn-data");  // never written: made empty
  ASSERT_NE(console.FindBuffer("battle-turn-data"), nullptr);
  EXPECT_EQ(console.FindBuffer("battle-turn-data")->text, "");
  EXPECT_TRUE(console.Window().wordWrap);
  console.SetWindowSize(ConsoleWindowSize::FULL);
  // 7 is no named size, so the call is ignored and the window stays at FULL.
  console.SetWindowSize(static_cast<ConsoleWindowSize>(7));
  EXPECT_EQ(console.Window().size, ConsoleWindowSize::FULL);
  EXPECT_TRUE(console.BufferIsOpen("battle-turn-data"));
  EXPECT_FALSE(console.BufferIsOpen("card-deck"));
  console.CloseBuffer("card-deck");  // not the shown one: nothing
  EXPECT_TRUE(console.Window().visible);
  console.ShowBuffer("card-deck");
  EXPECT_EQ(console.Window().buffer, "card-deck");
  console.CloseBuffer("card-deck");
  EXPECT_FALSE(console.Window().visible);
  EXPECT_FALSE(console.BufferIsOpen("no-such"));
  EXPECT_EQ(console.FindBuffer("no-such"), nullptr);
}

TEST_F(ConsoleTest, StartHookQueuesUntilStart) {
  std::vector<int> order;
  console.WhenStarted([&] { order.push_back(1); });
  console.WhenStarted([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  console.StartConsole();
  // After the start there is nothing to wait for, so this callback runs inside WhenStarted and 3
  // lands behind the two queued ones.
  console.WhenStarted([&] { order.push_back(3); });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(ConsoleTest, AnyInputTextIsHandledWithoutCrashing) {
  console.RegisterCommand<int, float, bool, std::string>("all", "a", [](int, float, bool, const std::string&) {});
  console.RegisterCommand<std::string>("echo", std::nullopt, [](const std::string& s) { return s; });
  // The fixed seed makes a failing line come back on the next run.
  Random random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string line;
    int length = random.Range(0, 40);
    const char* pieces[] = {"all", "echo", " ", "\"", "\\", "1", "-", "x", "\t", "true", "\xff", "\0"};
    // About one piece in four is a random byte, including zero and values outside ASCII; the
    // others come from the table, whose 12 entries match the exclusive upper bound. The "\0" entry
    // adds nothing, because a C string ends at its first zero.
    for (int j = 0; j < length; ++j)
      line += random.Range(0, 3) == 0 ? std::string(1, char(random.Range(0, 256))) : pieces[random.Range(0, 12)];
    console.Complete(line);
    console.Submit(line);
    // Lines that lack arguments open prompts, so some are cancelled to get back to command parsing
    // while others take the next line as their answer.
    if (random.Range(0, 10) == 0) console.CancelPrompt();
  }
  console.Submit(std::string(DeveloperConsole::MAX_LINE + 1, 'a'));
  EXPECT_EQ(Last(), "Input too long");
  EXPECT_LE(console.Messages().size(), DeveloperConsole::MAX_MESSAGES);
}

TEST(TerminalConsole, ReadsWholeLinesFromAPipeAndIgnoresItsEnd) {
  SceneObject object;
  auto& console = object.AddComponent<DeveloperConsole>();
  std::vector<std::string> ran;
  console.RegisterCommand<std::string>("echo", std::nullopt, [&](const std::string& s) {
    ran.push_back(s);
    return "echo " + s;
  });
  console.RegisterCommand("show-card-deck", "d", [&] {
    console.WriteBuffer("card-deck", "Ace\nKing");
    console.ShowBuffer("card-deck");
  });
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::ostringstream out;
  {
    // Without the extra false argument the reader declines a descriptor that is not a terminal.
    // The block ends this reader before the next one takes over the same pipe.
    TerminalConsole notATerminal(console, out, fds[0]);
    EXPECT_FALSE(notATerminal.Reading());  // a pipe is not a terminal
  }
  TerminalConsole terminal(console, out, fds[0], false);
  terminal.Poll();  // nothing waiting: returns at once
  std::string input = "echo one\necho two\nd\n" + std::string(DeveloperConsole::MAX_LINE + 10, 'z') + "\necho thr";
  ASSERT_EQ(::write(fds[1], input.data(), input.size()), ssize_t(input.size()));
  // One poll handles each complete line waiting: two echoes, the lone key d, and a line over the
  // limit that is refused without harming what follows. "echo thr" has no newline yet, so it is
  // held until "ee" completes it.
  terminal.Poll();
  EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));
  EXPECT_NE(out.str().find("echo two\n"), std::string::npos);
  EXPECT_NE(out.str().find("== card-deck ==\nAce\nKing\n"), std::string::npos);
  EXPECT_NE(out.str().find("Input too long"), std::string::npos);
  ASSERT_EQ(::write(fds[1], "ee\n", 3), 3);
  ::close(fds[1]);
  // Between them the two polls deliver the completed line and meet the end of the pipe, after
  // which Reading is false.
  terminal.Poll();
  terminal.Poll();
  EXPECT_EQ(ran.back(), "three");
  EXPECT_FALSE(terminal.Reading());
  ::close(fds[0]);
}
