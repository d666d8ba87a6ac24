#pragma once
// The developer console: commands typed as lines or run by a single key, typed arguments parsed
// from text (asked for one by one when the line leaves them out), completers, typed prompts
// answered later, and named text buffers shown in the console's main window.
//
//   console.RegisterCommand("toggle-autosave", std::nullopt, [&] { ... });
//   console.RegisterCommand<int, bool>("set-flag", "f", [&](int id, bool on) { return "done"; });
//   console.RegisterValueType<Quest*>("Quest", findQuestByName, "Quests");
//   console.ReadInput<std::string>("Quest Entry:", "QuestEntry").Then([&](const std::string& id) { ... });
//
// A callback returning a text shows it as the command's message. Input text is outside input:
// any line is taken apart safely and a bad one gives a message, never a crash.
#include <charconv>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/console/console_completer.h"
#include "engine/console/deferred.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Engine::Console {

enum class ConsoleWindowSize { FULL = 0, HALF = 1, SPLIT_RIGHT = 2 };

struct ConsoleBuffer {
  std::string name;
  std::string text;
  uint64_t version = 0;  // grows with every write, for views that redraw on change
};

struct ConsoleWindow {
  bool visible = false;
  std::string buffer;  // the buffer shown; empty for none
  ConsoleWindowSize size = ConsoleWindowSize::HALF;
  bool wordWrap = false;
};

// Splits a command line into words: blanks separate, double quotes group (with \" and \\ inside).
// Nothing on an unclosed quote.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line);

// The built-in argument types.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);  // finite values only
std::optional<bool> ParseBool(std::string_view text);    // true/false, yes/no, on/off, 1/0

class DeveloperConsole : public Component {
 public:
  static constexpr size_t MAX_LINE = 4096;
  static constexpr size_t MAX_MESSAGES = 500;

  DeveloperConsole() = default;

  // --- start hook: work queued until the console starts (its object's Start), then run at once.
  void WhenStarted(std::function<void()> work);
  bool IsStarted() const { return _started; }
  // Runs the queued work; called by Start, callable by hand where the console has no scene.
  void StartConsole();

  // --- commands. A command of an existing name replaces it. Args are the argument types (0..4);
  // the callback returns nothing or a text (the message).
  template <class... Args, class F>
  void RegisterCommand(std::string name, std::optional<std::string> keyBinding, F&& callback);
  void UnregisterCommand(std::string_view name);
  bool HasCommand(std::string_view name) const;
  std::vector<std::string> CommandNames() const;
  std::optional<std::string> KeyBindingOf(std::string_view name) const;

  // A type arguments and prompts may use beyond int, float, bool and text: its name (shown when
  // asking), how text becomes a value (nothing when it does not) and the completer to offer.
  template <class T>
  void RegisterValueType(std::string typeName, std::function<std::optional<T>(std::string_view)> parse,
                         std::string completerName = {});

  // --- completers, borrowed: the owner unregisters before it goes. False on a name in use.
  bool RegisterCompleter(const std::string& name, IConsoleCompleter* completer);
  void UnregisterCompleter(const std::string& name);
  const IConsoleCompleter* FindCompleter(std::string_view name) const;

  // --- typed prompts: asked in turn; an answer that does not parse asks again.
  template <class T>
  Deferred<T> ReadInput(std::string prompt, std::string completerName = {}, std::string initialInput = {});
  std::optional<std::string> ActivePrompt() const;
  std::string ActivePromptInitialInput() const;
  void CancelPrompt();

  // --- input. Submit takes one line: the answer to the active prompt, else a command line.
  void Submit(std::string_view line);
  // Runs the command bound to the key; false when none is.
  bool PressKey(std::string_view key);
  // Candidates for the input typed so far (command names, or the current argument's values).
  std::vector<std::string> Complete(std::string_view input) const;

  // --- messages shown to the user.
  void WriteMessage(std::string text);
  const std::deque<std::string>& Messages() const { return _messages; }

  // --- buffers and the main window.
  ConsoleBuffer& GetOrCreateBuffer(const std::string& name);
  const ConsoleBuffer* FindBuffer(std::string_view name) const;
  // Replaces the text, creating the buffer when missing; does not show it.
  void WriteBuffer(const std::string& name, std::string text);
  // Puts the buffer (created when missing) into the main window, word wrap on, window visible.
  void ShowBuffer(const std::string& name);
  void SetWindowSize(ConsoleWindowSize size);
  void HideWindow();
  const ConsoleWindow& Window() const { return _window; }
  // The buffer exists, is the main window's and the window is visible.
  bool BufferIsOpen(std::string_view name) const;
  void CloseBuffer(std::string_view name);

  Event<const std::string&> MessageWritten;
  Event<const std::string&> PromptShown;
  Event<> WindowChanged;

 protected:
  void Start() override { StartConsole(); }

 private:
  struct ArgSpec {
    std::string typeName;
    std::string completer;
    std::function<bool(std::string_view)> valid;
  };
  struct Command {
    std::string name;
    std::optional<std::string> key;
    std::vector<ArgSpec> args;
    // Parses the words and calls back; a message or an error text.
    std::function<std::optional<std::string>(const std::vector<std::string>&, std::string&)> run;
  };
  struct Prompt {
    std::string text;
    std::string completer;
    std::string typeName;
    std::string initialInput;
    std::function<bool(std::string_view)> accept;  // false: not a valid value, ask again
    bool shown = false;
  };
  struct ValueType {
    std::string name;
    std::string completer;
    std::shared_ptr<void> parse;  // std::function<std::optional<T>(std::string_view)>
  };

  template <class T>
  std::optional<T> Parse(std::string_view text) const;
  template <class T>
  ArgSpec SpecFor() const;
  template <class T>
  bool ParseOne(const std::string& word, std::optional<T>& out, std::string& error) const {
    out = Parse<T>(word);
    if (!out) error = "Not a valid " + TypeNameOf<T>() + ": " + word;
    return out.has_value();
  }
  template <class Tuple, size_t... I>
  bool ParseAll([[maybe_unused]] const std::vector<std::string>& words, [[maybe_unused]] Tuple& values,
                [[maybe_unused]] std::string& error,
                std::index_sequence<I...>) const {
    return (ParseOne(words[I], std::get<I>(values), error) && ...);
  }
  template <class T>
  std::string TypeNameOf() const;
  template <class T>
  std::string CompleterOf() const;

  void AddCommand(Command command);
  void RunCommand(const std::string& name, std::vector<std::string> words);
  void AskForArgument(const std::string& name, std::vector<std::string> words);
  void PushPrompt(Prompt prompt);
  void ShowNextPrompt();
  const Command* FindCommand(std::string_view name) const;
  std::vector<std::string> Filter(const std::string& completer, const std::string& typeName,
                                  std::string_view prefix) const;

  bool _started = false;
  std::vector<std::function<void()>> _startQueue;
  std::vector<Command> _commands;  // registration order
  std::map<std::string, IConsoleCompleter*, std::less<>> _completers;
  std::map<std::type_index, ValueType> _types;
  std::deque<Prompt> _prompts;
  std::deque<std::string> _messages;
  std::map<std::string, ConsoleBuffer, std::less<>> _buffers;
  ConsoleWindow _window;
};

// --- templates

template <class T>
std::optional<T> DeveloperConsole::Parse(std::string_view text) const {
  if constexpr (std::is_same_v<T, int>) {
    return ParseInt(text);
  } else if constexpr (std::is_same_v<T, float>) {
    return ParseFloat(text);
  } else if constexpr (std::is_same_v<T, bool>) {
    return ParseBool(text);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else {
    auto it = _types.find(std::type_index(typeid(T)));
    if (it == _types.end()) return std::nullopt;
    auto& parse = *static_cast<std::function<std::optional<T>(std::string_view)>*>(it->second.parse.get());
    return parse ? parse(text) : std::nullopt;
  }
}

template <class T>
std::string DeveloperConsole::TypeNameOf() const {
  if constexpr (std::is_same_v<T, int>) return "int";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, std::string>) return "text";
  else {
    auto it = _types.find(std::type_index(typeid(T)));
    return it == _types.end() ? "value" : it->second.name;
  }
}

template <class T>
std::string DeveloperConsole::CompleterOf() const {
  auto it = _types.find(std::type_index(typeid(T)));
  return it == _types.end() ? std::string() : it->second.completer;
}

template <class T>
DeveloperConsole::ArgSpec DeveloperConsole::SpecFor() const {
  // Custom types are looked up when used, so a type registered after the command still works.
  return ArgSpec{TypeNameOf<T>(), CompleterOf<T>(),
                 [this](std::string_view text) { return Parse<T>(text).has_value(); }};
}

template <class T>
void DeveloperConsole::RegisterValueType(std::string typeName, std::function<std::optional<T>(std::string_view)> parse,
                                         std::string completerName) {
  using Fn = std::function<std::optional<T>(std::string_view)>;
  _types[std::type_index(typeid(T))] = ValueType{std::move(typeName), std::move(completerName),
                                                 std::make_shared<Fn>(std::move(parse))};
}

template <class... Args, class F>
void DeveloperConsole::RegisterCommand(std::string name, std::optional<std::string> keyBinding, F&& callback) {
  static_assert(sizeof...(Args) <= 4, "a command takes at most four arguments");
  using Result = std::invoke_result_t<F&, std::decay_t<Args>&...>;
  constexpr bool returnsText = std::is_convertible_v<Result, std::string>;
  static_assert(std::is_void_v<Result> || returnsText, "a command returns nothing or a text");
  Command c;
  c.name = std::move(name);
  c.key = std::move(keyBinding);
  (c.args.push_back(SpecFor<std::decay_t<Args>>()), ...);
  c.run = [this, f = std::forward<F>(callback)](const std::vector<std::string>& words,
                                                 std::string& error) mutable -> std::optional<std::string> {
    if (words.size() != sizeof...(Args)) {
      error = "Expected " + std::to_string(sizeof...(Args)) + " arguments, got " + std::to_string(words.size());
      return std::nullopt;
    }
    std::tuple<std::optional<std::decay_t<Args>>...> values;
    bool ok = ParseAll(words, values, error, std::index_sequence_for<Args...>{});
    if (!ok) return std::nullopt;
    return std::apply(
        [&](auto&... v) -> std::optional<std::string> {
          if constexpr (returnsText) {
            return std::string(f(*v...));
          } else {
            f(*v...);
            return std::nullopt;
          }
        },
        values);
  };
  AddCommand(std::move(c));
}

template <class T>
Deferred<T> DeveloperConsole::ReadInput(std::string prompt, std::string completerName, std::string initialInput) {
  auto result = Deferred<T>::Make();
  Prompt p;
  p.text = std::move(prompt);
  p.completer = completerName.empty() ? CompleterOf<T>() : std::move(completerName);
  p.typeName = TypeNameOf<T>();
  p.initialInput = std::move(initialInput);
  p.accept = [this, result](std::string_view text) mutable {
    auto value = Parse<T>(text);
    if (!value) return false;
    result.Resolve(std::move(*value));
    return true;
  };
  PushPrompt(std::move(p));
  return result;
}

}  // namespace Engine::Console
