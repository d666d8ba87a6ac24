#pragma once
// IDeveloperConsole over the engine's developer console: commands, completers, prompts and
// buffers go to the console object the installer created. Removals and the buffer toggles wait
// for the console to start when it has not yet.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/content_database.h"
#include "engine/console/developer_console.h"
#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/di/deps.h"
#include "world/console/developer_console.h"

namespace Copperloom::Utilities::DeveloperConsoleImpl {

class DeveloperConsoleAdapter final : public IDeveloperConsole {
 public:
  // The record registry and content let commands take loaded records by asset name.
  using Dependencies = Engine::Deps<Engine::Console::DeveloperConsole&, Engine::Data::TypeRegistry*,
                                    Engine::ContentDatabase*>;
  DeveloperConsoleAdapter(Engine::Console::DeveloperConsole& console, Engine::Data::TypeRegistry* types,
                          Engine::ContentDatabase* content);
  ~DeveloperConsoleAdapter() override;
  DeveloperConsoleAdapter(const DeveloperConsoleAdapter&) = delete;
  DeveloperConsoleAdapter& operator=(const DeveloperConsoleAdapter&) = delete;

  ConsoleRegistration RegisterCommandWithTypes(const std::string& name, const std::optional<std::string>& keyBinding,
                                               std::vector<std::type_index> argumentTypes,
                                               CommandInvoker invoke) override;
  void UnregisterCommand(const ConsoleRegistration& registration) override;
  // Invalid when the console's table already holds a completer of that name.
  ConsoleRegistration RegisterTypeCompleter(const std::string& completerName,
                                            std::shared_ptr<ITypeCompleter> completer) override;
  void UnregisterTypeCompleter(const ConsoleRegistration& registration) override;
  std::shared_ptr<DeferredResult<std::any>> ReadInputOfType(const std::string& prompt, const std::string& completer,
                                                           std::type_index type) override;
  ConsoleRegistration RegisterBufferOpenCloseCommand(const std::string& bufferName,
                                                     const std::optional<std::string>& keyBinding,
                                                     BufferWindowSize windowSize) override;
  void UnregisterBufferOpenCloseCommand(const ConsoleRegistration& registration) override;
  void WriteBuffer(const std::string& bufferName, const std::string& content) override;
  void ShowBuffer(const std::string& bufferName, BufferWindowSize windowSize) override;
  void RegisterArgumentType(std::type_index type, const std::string& typeName, ArgumentParser parse) override;

  // The buffer exists, is the main window's, and the window is visible.
  bool BufferIsOpen(const std::string& bufferName) const;
  void CloseBuffer(const std::string& bufferName);

 private:
  class CompleterBridge;
  class RecordNameCompleter;

  // Null once the console object is gone (its scene is being torn down).
  Engine::Console::DeveloperConsole* Console() const { return _console.Get(); }
  void WhenStarted(std::function<void()> work);
  void ToggleBuffer(const std::string& bufferName, BufferWindowSize windowSize);
  // Arguments of a record kind are entered by asset name among the loaded records.
  void EnsureArgumentType(std::type_index type);
  ConsoleRegistration NewRegistration(const std::string& name) { return ConsoleRegistration(name, ++_lastId); }

  Engine::ComponentRef<Engine::Console::DeveloperConsole> _console;
  Engine::Data::TypeRegistry* _types;
  Engine::ContentDatabase* _content;
  // A flag shared with queued work, so work that outlives the adapter does nothing.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  uint64_t _lastId = 0;
  // Which registration holds each name in the console: only that one may remove it.
  std::unordered_map<std::string, uint64_t> _commandHolders;
  std::unordered_map<std::string, uint64_t> _completerHolders;
  std::unordered_map<std::string, std::unique_ptr<Engine::Console::IConsoleCompleter>> _completers;
  std::unordered_map<std::string, std::unique_ptr<Engine::Console::IConsoleCompleter>> _recordCompleters;
};

}  // namespace Copperloom::Utilities::DeveloperConsoleImpl
