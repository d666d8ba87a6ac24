/*
 * Turns lines, keys and answers into command runs, and holds the prompts, messages and buffers
 * that a view shows. Submit gives a line to the front prompt if there is one; otherwise it splits
 * the line, checks the given words and passes them to RunCommand. RunCommand asks for missing
 * arguments through prompts whose accept function calls it again with one word more, until the
 * command can run. Outcomes go to WriteMessage, and events tell subscribers about messages,
 * prompts and window changes. Callbacks and subscribers may call back into the console, so state
 * is updated before they run.
 */
#include "engine/console/developer_console.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/log.h"

namespace Engine::Console {
namespace {

// The cast matters: std::tolower is undefined for negative char values other than EOF, which bytes
// above 127 can be where char is signed.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The result is a view into the caller's text, valid only as long as that text lives.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

// Quotes may start in the middle of a word: a"b c"d gives the single word ab cd. Blanks inside
// quotes are kept, and a backslash outside quotes is an ordinary character.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // A backslash before any other character stays as typed, so "C:\dir" keeps its backslash.
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      // Setting inWord here makes "" count as an empty word instead of vanishing.
      quoted = inWord = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return std::nullopt;
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  // std::from_chars does not accept a leading plus sign, so it is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up: 12x stops at the x and gives nothing, and a number outside
  // the range of int fails through ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars reads inf and nan as valid floats; the isfinite test turns them away.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  std::string t = Lower(Trim(text));
  if (t == "true" || t == "yes" || t == "on" || t == "1") return true;
  if (t == "false" || t == "no" || t == "off" || t == "0") return false;
  return std::nullopt;
}

// --- start hook

void DeveloperConsole::WhenStarted(std::function<void()> work) {
  if (!work) return;
  if (_started) {
    work();
    return;
  }
  _startQueue.push_back(std::move(work));
}

// The flag is set before the queue runs, so work that calls WhenStarted itself runs at once
// instead of landing in a queue that is not run again. A second call does nothing.
void DeveloperConsole::StartConsole() {
  if (_started) return;
  _started = true;
  auto queue = std::move(_startQueue);
  _startQueue.clear();
  for (auto& work : queue) work();
}

// --- commands

void DeveloperConsole::AddCommand(Command command) {
  // A replacement keeps the old command's place in the list, which also decides who wins a shared
  // key in PressKey.
  for (auto& c : _commands)
    if (c.name == command.name) {
      c = std::move(command);
      return;
    }
  _commands.push_back(std::move(command));
}

void DeveloperConsole::UnregisterCommand(std::string_view name) {
  std::erase_if(_commands, [&](const Command& c) { return c.name == name; });
}

const DeveloperConsole::Command* DeveloperConsole::FindCommand(std::string_view name) const {
  for (auto& c : _commands)
    if (c.name == name) return &c;
  return nullptr;
}

bool DeveloperConsole::HasCommand(std::string_view name) const { return FindCommand(name) != nullptr; }

std::vector<std::string> DeveloperConsole::CommandNames() const {
  std::vector<std::string> names;
  for (auto& c : _commands) names.push_back(c.name);
  return names;
}

std::optional<std::string> DeveloperConsole::KeyBindingOf(std::string_view name) const {
  const Command* c = FindCommand(name);
  return c ? c->key : std::nullopt;
}

// Takes the name rather than a Command pointer, because commands may be replaced or removed
// between two prompts. Too few words lead to a prompt for the next argument, and the run continues
// from its answer.
void DeveloperConsole::RunCommand(const std::string& name, std::vector<std::string> words) {
  const Command* c = FindCommand(name);
  if (!c) return;  // removed while its arguments were being asked for
  if (words.size() < c->args.size()) {
    AskForArgument(name, std::move(words));
    return;
  }
  std::string error;
  std::optional<std::string> message;
  auto run = c->run;  // the command may unregister itself while running
  try {
    message = run(words, error);
  } catch (const std::exception& e) {
    error = std::string("Command failed: ") + e.what();
  }
  // An error takes precedence over a returned text. A command that gives neither writes nothing.
  if (!error.empty()) {
    WriteMessage(name + ": " + error);
  } else if (message) {
    WriteMessage(*message);
  }
}

void DeveloperConsole::AskForArgument(const std::string& name, std::vector<std::string> words) {
  const Command* c = FindCommand(name);
  // The number of words present is the index of the next missing argument. For a command taking
  // int and bool with the word 5 given, this is args[1], and the prompt reads the command name
  // followed by "bool:". RunCommand has already made sure that the command exists and an argument
  // is missing.
  const ArgSpec& spec = c->args[words.size()];
  Prompt p;
  p.text = name + " " + spec.typeName + ":";
  p.completer = spec.completer;
  p.typeName = spec.typeName;
  auto valid = spec.valid;
  // Name, words and check are captured by value, since the answer comes after this call has
  // returned. A refused answer returns before words is moved from, so the same prompt can be asked
  // again.
  p.accept = [this, name, words, valid](std::string_view text) mutable {
    if (!valid(text)) return false;
    words.emplace_back(text);
    RunCommand(name, std::move(words));
    return true;
  };
  // Arguments come before prompts queued earlier: they belong to what the user just typed.
  _prompts.push_front(std::move(p));
  ShowNextPrompt();
}

bool DeveloperConsole::PressKey(std::string_view key) {
  if (key.empty()) return false;
  // Searched from the newest entry back, so of two commands bound to the same key the one added
  // later runs. It starts without words, and its arguments are asked for.
  for (auto it = _commands.rbegin(); it != _commands.rend(); ++it)
    if (it->key && *it->key == key) {
      RunCommand(it->name, {});
      return true;
    }
  return false;
}

// --- completers

bool DeveloperConsole::RegisterCompleter(const std::string& name, IConsoleCompleter* completer) {
  if (!completer) return false;
  // emplace leaves an existing entry alone, so the first completer under a name stays until it is
  // unregistered.
  auto [it, added] = _completers.emplace(name, completer);
  if (!added) Log::Warning("A console completer is already registered under " + name);
  return added;
}

void DeveloperConsole::UnregisterCompleter(const std::string& name) { _completers.erase(name); }

const IConsoleCompleter* DeveloperConsole::FindCompleter(std::string_view name) const {
  auto it = _completers.find(name);
  return it == _completers.end() ? nullptr : it->second;
}

// A registered completer comes before the built-in true and false for bool; with neither, the list
// is empty. Case is ignored, so Tr finds true, and an empty prefix keeps every candidate.
std::vector<std::string> DeveloperConsole::Filter(const std::string& completer, const std::string& typeName,
                                                  std::string_view prefix) const {
  std::vector<std::string> candidates;
  if (const IConsoleCompleter* c = FindCompleter(completer)) {
    candidates = c->Candidates();
  } else if (typeName == "bool") {
    candidates = {"true", "false"};
  }
  std::string p = Lower(prefix);
  std::erase_if(candidates, [&](const std::string& s) { return Lower(s).rfind(p, 0) != 0; });
  return candidates;
}

// While a prompt is active the whole input is its answer. Otherwise the first word completes to
// command names, matched with case, and later words to values of the argument they stand for.
std::vector<std::string> DeveloperConsole::Complete(std::string_view input) const {
  if (input.size() > MAX_LINE) return {};
  if (!_prompts.empty()) return Filter(_prompts.front().completer, _prompts.front().typeName, Trim(input));
  // An unclosed quote is a word being typed: close it to see the words.
  auto words = SplitCommandLine(input);
  bool openQuote = !words;
  if (openQuote) words = SplitCommandLine(std::string(input) + "\"");
  // Still nothing when the open quote ends in a backslash, because the added quote is then read as
  // an escaped one.
  if (!words) return {};
  // A trailing blank means the next word has begun, except inside an open quote, where it belongs
  // to the word.
  bool endsWord = !input.empty() && !openQuote && std::isspace(static_cast<unsigned char>(input.back()));
  if (words->empty() || (words->size() == 1 && !endsWord)) {
    std::string prefix = words->empty() ? std::string() : words->front();
    std::vector<std::string> names;
    for (auto& c : _commands)
      if (c.name.rfind(prefix, 0) == 0) names.push_back(c.name);
    std::sort(names.begin(), names.end());
    return names;
  }
  const Command* c = FindCommand(words->front());
  if (!c) return {};
  // The command itself is one of the words. For "set-flag 5 t" there are 3 words, so the index is
  // 3 - 2 = 1, the second argument; for "set-flag 5 " there are 2 and the index is 2 - 1 = 1 as
  // well, with an empty prefix.
  size_t index = words->size() - (endsWord ? 1 : 2);
  if (index >= c->args.size()) return {};
  return Filter(c->args[index].completer, c->args[index].typeName, endsWord ? std::string_view() : words->back());
}

// --- prompts and input

void DeveloperConsole::PushPrompt(Prompt prompt) {
  _prompts.push_back(std::move(prompt));
  ShowNextPrompt();
}

// Announces the front prompt once. The flag is set and the text copied before the event, because a
// subscriber may answer or cancel the prompt and so remove it from the queue.
void DeveloperConsole::ShowNextPrompt() {
  if (_prompts.empty() || _prompts.front().shown) return;
  _prompts.front().shown = true;
  std::string text = _prompts.front().text;
  PromptShown.Raise(text);
}

std::optional<std::string> DeveloperConsole::ActivePrompt() const {
  if (_prompts.empty()) return std::nullopt;
  return _prompts.front().text;
}

std::string DeveloperConsole::ActivePromptInitialInput() const {
  return _prompts.empty() ? std::string() : _prompts.front().initialInput;
}

// Drops the prompt along with its accept function: a Deferred from ReadInput stays unresolved, and
// a command waiting for this argument does not run.
void DeveloperConsole::CancelPrompt() {
  if (_prompts.empty()) return;
  _prompts.pop_front();
  ShowNextPrompt();
}

void DeveloperConsole::Submit(std::string_view line) {
  if (line.size() > MAX_LINE) {
    WriteMessage("Input too long");
    return;
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (!_prompts.empty()) {
    // The prompt leaves the queue before its accept function runs, since that may put the next
    // argument's prompt at the front or submit further input.
    Prompt prompt = std::move(_prompts.front());
    _prompts.pop_front();
    // Text answers keep their blanks; for other types the blanks around the value are dropped.
    std::string_view answer = prompt.typeName == "text" ? line : Trim(line);
    bool accepted = false;
    try {
      accepted = prompt.accept(answer);
    } catch (const std::exception& e) {
      WriteMessage(std::string("Command failed: ") + e.what());
      // An exception counts as an answer, so the prompt is not asked again.
      accepted = true;
    }
    if (!accepted) {
      WriteMessage("Not a valid " + prompt.typeName + ": " + std::string(answer));
      // Clearing the flag makes ShowNextPrompt announce the same prompt once more.
      prompt.shown = false;
      _prompts.push_front(std::move(prompt));
    }
    ShowNextPrompt();
    return;
  }
  auto words = SplitCommandLine(line);
  if (!words) {
    WriteMessage("Unclosed quote");
    return;
  }
  if (words->empty()) return;
  std::string name = std::move(words->front());
  words->erase(words->begin());
  const Command* c = FindCommand(name);
  if (!c) {
    // A single unknown word is tried as a key, so typing f and Return runs the command bound to f.
    // A command of that name comes first.
    if (words->empty() && PressKey(name)) return;
    WriteMessage("Unknown command: " + name);
    return;
  }
  // Too many words are refused here; too few are fine, as RunCommand asks for the rest.
  if (words->size() > c->args.size()) {
    WriteMessage(name + ": expected " + std::to_string(c->args.size()) + " arguments, got " +
                 std::to_string(words->size()));
    return;
  }
  // Words given on the line are checked now, before asking for the rest.
  for (size_t i = 0; i < words->size(); ++i)
    if (!c->args[i].valid((*words)[i])) {
      WriteMessage(name + ": Not a valid " + c->args[i].typeName + ": " + (*words)[i]);
      return;
    }
  RunCommand(name, std::move(*words));
}

// The deque stores a copy and the event passes the local text, so subscribers that write further
// messages cannot push it out while it is being read. Beyond 500 messages the oldest go.
void DeveloperConsole::WriteMessage(std::string text) {
  _messages.push_back(text);
  while (_messages.size() > MAX_MESSAGES) _messages.pop_front();
  MessageWritten.Raise(text);
}

// --- buffers and window

ConsoleBuffer& DeveloperConsole::GetOrCreateBuffer(const std::string& name) {
  auto it = _buffers.find(name);
  if (it == _buffers.end()) it = _buffers.emplace(name, ConsoleBuffer{name, {}, 0}).first;
  return it->second;
}

const ConsoleBuffer* DeveloperConsole::FindBuffer(std::string_view name) const {
  auto it = _buffers.find(name);
  return it == _buffers.end() ? nullptr : &it->second;
}

void DeveloperConsole::WriteBuffer(const std::string& name, std::string text) {
  ConsoleBuffer& b = GetOrCreateBuffer(name);
  b.text = std::move(text);
  // The version grows even when the new text equals the old. The event is raised only for the
  // buffer now in the visible window.
  ++b.version;
  if (_window.visible && _window.buffer == name) WindowChanged.Raise();
}

void DeveloperConsole::ShowBuffer(const std::string& name) {
  // Created first, so the window's buffer name leads to an existing buffer when subscribers look
  // it up.
  GetOrCreateBuffer(name);
  _window.buffer = name;
  _window.wordWrap = true;
  _window.visible = true;
  WindowChanged.Raise();
}

void DeveloperConsole::SetWindowSize(ConsoleWindowSize size) {
  // An enum can hold a value outside its named ones, for example after a cast from a number; such
  // a size is ignored.
  if (size != ConsoleWindowSize::FULL && size != ConsoleWindowSize::HALF && size != ConsoleWindowSize::SPLIT_RIGHT)
    return;
  _window.size = size;
  WindowChanged.Raise();
}

void DeveloperConsole::HideWindow() {
  // Hiding a hidden window raises no event. Buffer name and size are kept for the next time it is
  // shown.
  if (!_window.visible) return;
  _window.visible = false;
  WindowChanged.Raise();
}

bool DeveloperConsole::BufferIsOpen(std::string_view name) const {
  return FindBuffer(name) && _window.buffer == name && _window.visible;
}

// Hides the window if it shows this buffer; the buffer and its text remain.
void DeveloperConsole::CloseBuffer(std::string_view name) {
  if (BufferIsOpen(name)) HideWindow();
}

}  // namespace Engine::Console
