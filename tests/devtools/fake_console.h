/*
 * Keeps what the game hands to the console in public containers, where a test can look at it. Run
 * and Answer play the user's part: one invokes a registered command, the other resolves a prompt
 * whose result the game is holding. Commands, completers and buffer toggles draw their ids from
 * one counter, and the returned registration is what the game passes back to remove an entry.
 */
#pragma once
// An IDeveloperConsole that records what the game registers and lets a test run the commands
// and answer the prompts, as the real console would hand values over.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "world/console/developer_console.h"

namespace DevToolsTest {

using namespace Copperloom::Utilities;

class FakeConsole final : public IDeveloperConsole {
 public:
  struct Command {
    std::optional<std::string> key;
    std::vector<std::type_index> types;
    CommandInvoker invoke;
    // Tells the current entry from an earlier one that was registered under the same name.
    uint64_t id;
  };
  struct Prompt {
    std::string text;
    std::string completer;
    std::type_index type;
    // The same object that the game received, so resolving it here reaches the code that waits for
    // the answer.
    std::shared_ptr<DeferredResult<std::any>> result;
  };
  struct Toggle {
    std::optional<std::string> key;
    BufferWindowSize size;
  };

  ConsoleRegistration RegisterCommandWithTypes(const std::string& name, const std::optional<std::string>& keyBinding,
                                               std::vector<std::type_index> argumentTypes,
                                               CommandInvoker invoke) override {
    // A second registration under the same name replaces the first and gets a new id.
    commands[name] = Command{keyBinding, std::move(argumentTypes), std::move(invoke), ++_lastId};
    return ConsoleRegistration(name, _lastId);
  }
  void UnregisterCommand(const ConsoleRegistration& r) override {
    auto it = commands.find(r.Name());
    // An outdated registration must not remove its successor: if a name was registered as 1 and
    // again as 2, unregistering 1 leaves 2 in place.
    if (it != commands.end() && it->second.id == r.Id()) commands.erase(it);
  }
  ConsoleRegistration RegisterTypeCompleter(const std::string& name, std::shared_ptr<ITypeCompleter> c) override {
    // Unlike commands, the first completer of a name stays, and the later caller gets a default
    // registration.
    if (completers.count(name)) return {};
    completers[name] = std::move(c);
    return ConsoleRegistration(name, ++_lastId);
  }
  void UnregisterTypeCompleter(const ConsoleRegistration& r) override { completers.erase(r.Name()); }
  std::shared_ptr<DeferredResult<std::any>> ReadInputOfType(const std::string& prompt, const std::string& completer,
                                                           std::type_index type) override {
    auto result = std::make_shared<DeferredResult<std::any>>();
    prompts.push_back(Prompt{prompt, completer, type, result});
    return result;
  }
  ConsoleRegistration RegisterBufferOpenCloseCommand(const std::string& bufferName,
                                                     const std::optional<std::string>& keyBinding,
                                                     BufferWindowSize size) override {
    toggles[bufferName] = Toggle{keyBinding, size};
    return ConsoleRegistration(BuildBufferOpenCloseCommandName(bufferName), ++_lastId);
  }
  void UnregisterBufferOpenCloseCommand(const ConsoleRegistration& r) override {
    // The registration holds the command name, while the toggles are stored by buffer name, so the
    // prefix is cut off: "show-battle-turn-data" gives "battle-turn-data". This relies on the name
    // builder putting exactly that prefix in front.
    toggles.erase(r.Name().substr(std::string("show-").size()));
  }
  void WriteBuffer(const std::string& name, const std::string& content) override {
    // Replaces the whole content. The counter covers all buffers together, so a test can tell one
    // write from several with the same text.
    buffers[name] = content;
    ++writes;
  }
  void ShowBuffer(const std::string& name, BufferWindowSize size) override {
    // Showing a buffer that was never written creates it empty; one that has text keeps it.
    buffers.try_emplace(name);
    shown.emplace_back(name, size);
  }

  // Runs a command as the console would; none when it is not registered or gave no message.
  std::optional<std::string> Run(const std::string& name, std::vector<std::any> arguments = {}) {
    auto it = commands.find(name);
    if (it == commands.end()) return std::nullopt;
    // The arguments are passed on without a check against the registered types, so the test has to
    // supply the right ones in order.
    return it->second.invoke(arguments);
  }
  // Answers the oldest open prompt.
  void Answer(std::any value) {
    // At least one prompt must be open. It is copied and removed before it is resolved, so code
    // that opens a new prompt in response finds the list already up to date.
    Prompt p = prompts.front();
    prompts.erase(prompts.begin());
    p.result->Resolve(std::move(value));
  }

  std::map<std::string, Command> commands;
  std::map<std::string, std::shared_ptr<ITypeCompleter>> completers;
  std::vector<Prompt> prompts;
  std::map<std::string, Toggle> toggles;
  std::map<std::string, std::string> buffers;
  std::vector<std::pair<std::string, BufferWindowSize>> shown;
  int writes = 0;

 private:
  uint64_t _lastId = 0;
};

}  // namespace DevToolsTest
