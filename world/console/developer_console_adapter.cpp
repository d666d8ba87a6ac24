/*
 * Passes the game's commands, completers, prompts and text buffers on to the engine console, and
 * does nothing or returns an empty result once that console is gone. A registration pairs a name
 * with a fresh number, and the holder maps record which number owns a name, so an outdated
 * registration cannot remove its successor. Removals, type completers and buffer commands go
 * through WhenStarted; typed commands and prompts go to the console directly. The console keeps
 * plain pointers to completers, so the maps here own them and the destructor unregisters them.
 */
#include "world/console/developer_console_adapter.h"

#include <cctype>

#include "engine/assets/content_database.h"
#include "engine/core/log.h"
#include "engine/data/type_registry.h"

namespace Copperloom::Utilities::DeveloperConsoleImpl {

namespace Console = Engine::Console;

// The console filters candidates by what has been typed, so the game's completer is asked for all.
class DeveloperConsoleAdapter::CompleterBridge final : public Console::IConsoleCompleter {
 public:
  // Shares ownership of the game's completer, which therefore lives at least as long as the
  // bridge.
  explicit CompleterBridge(std::shared_ptr<ITypeCompleter> completer) : _completer(std::move(completer)) {}
  std::vector<std::string> Candidates() const override { return _completer->GetCompletions(""); }

 private:
  std::shared_ptr<ITypeCompleter> _completer;
};

// The asset names of the loaded records of one kind, read when asked so they follow the content.
class DeveloperConsoleAdapter::RecordNameCompleter final : public Console::IConsoleCompleter {
 public:
  // Keeps references, not copies: the registry and the content must outlive this completer.
  RecordNameCompleter(const Engine::Data::TypeRegistry& types, const Engine::ContentDatabase& content,
                      std::type_index kind)
      : _types(types), _content(content), _kind(kind) {}
  // Records without a name are left out, as there would be nothing to type for them. Two records
  // that share a name give two equal candidates.
  std::vector<std::string> Candidates() const override {
    std::vector<std::string> names;
    for (Engine::DataAsset* asset : _content.Assets())
      if (!asset->Name().empty() && _types.IsOfKind(*asset, _kind) == true) names.push_back(asset->Name());
    return names;
  }

 private:
  const Engine::Data::TypeRegistry& _types;
  const Engine::ContentDatabase& _content;
  std::type_index _kind;
};

namespace {
// Returns a view into the caller's text, valid only as long as that text: "  iron key " gives
// "iron key", and all blanks give an empty view. The casts matter because isspace is undefined for
// negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

DeveloperConsoleAdapter::DeveloperConsoleAdapter(Console::DeveloperConsole& console, Engine::Data::TypeRegistry* types,
                                                 Engine::ContentDatabase* content)
    : _console(&console), _types(types), _content(content) {}

// Lowers the flag first, so queued work and buffer commands that still fire do nothing.
DeveloperConsoleAdapter::~DeveloperConsoleAdapter() {
  *_alive = false;
  // The console borrows the completers this adapter owns.
  if (Console::DeveloperConsole* c = Console()) {
    // The maps are destroyed only after this body, so the console's pointers still lead to live
    // completers while the names are taken out.
    for (auto& [name, completer] : _completers) c->UnregisterCompleter(name);
    for (auto& [name, completer] : _recordCompleters) c->UnregisterCompleter(name);
  }
}

// Work may capture this freely, because the flag is tested just before it runs. With no console
// the work is dropped, not kept for later.
void DeveloperConsoleAdapter::WhenStarted(std::function<void()> work) {
  Console::DeveloperConsole* c = Console();
  if (!c) return;
  c->WhenStarted([alive = std::weak_ptr<bool>(_alive), work = std::move(work)] {
    // The lock fails once the flag itself is freed; its value covers the time when the destructor
    // has begun but the flag still exists.
    if (auto a = alive.lock(); a && *a) work();
  });
}

// A second registration of a name takes over its holder entry: if "give" was number 4 and is
// registered again as 7, unregistering with 4 leaves the newer command alone.
ConsoleRegistration DeveloperConsoleAdapter::RegisterCommandWithTypes(const std::string& name,
                                                                      const std::optional<std::string>& keyBinding,
                                                                      std::vector<std::type_index> argumentTypes,
                                                                      CommandInvoker invoke) {
  Console::DeveloperConsole* c = Console();
  if (!c) return {};
  // Argument types come first, so their parsers are in place when the command refers to them.
  for (std::type_index type : argumentTypes) EnsureArgumentType(type);
  ConsoleRegistration registration = NewRegistration(name);
  c->RegisterCommandOfTypes(name, keyBinding, std::move(argumentTypes), std::move(invoke));
  _commandHolders[name] = registration.Id();
  return registration;
}

void DeveloperConsoleAdapter::UnregisterCommand(const ConsoleRegistration& registration) {
  if (!registration.IsValid()) return;
  // The registration is captured by value since the caller's may be gone by then. Ownership is
  // checked when the work runs, not when removal was requested.
  WhenStarted([this, registration] {
    auto it = _commandHolders.find(registration.Name());
    // A later registration of the name replaced this one: it stays.
    if (it == _commandHolders.end() || it->second != registration.Id()) return;
    _commandHolders.erase(it);
    if (Console::DeveloperConsole* c = Console()) c->UnregisterCommand(registration.Name());
  });
}

ConsoleRegistration DeveloperConsoleAdapter::RegisterTypeCompleter(const std::string& completerName,
                                                                   std::shared_ptr<ITypeCompleter> completer) {
  if (!completer || !Console()) return {};
  ConsoleRegistration registration = NewRegistration(completerName);
  // Has three states: empty while the work is still queued, then true or false. It is shared
  // because the work may run after this method has returned.
  auto added = std::make_shared<std::optional<bool>>();
  WhenStarted([this, registration, completer, added] {
    Console::DeveloperConsole* c = Console();
    auto bridge = std::make_unique<CompleterBridge>(completer);
    // The console's table refuses a second completer of a name and logs it.
    *added = c && c->RegisterCompleter(registration.Name(), bridge.get());
    if (!**added) return;
    // Stored only after the console accepts it; replacing the entry on a refusal would free a
    // bridge the console may still use. Moving the unique_ptr leaves the bridge at the address the
    // console was given.
    _completers[registration.Name()] = std::move(bridge);
    _completerHolders[registration.Name()] = registration.Id();
  });
  // Known at once when the console has started; a refusal then gives no registration.
  if (added->has_value() && !**added) return {};
  return registration;
}

void DeveloperConsoleAdapter::UnregisterTypeCompleter(const ConsoleRegistration& registration) {
  if (!registration.IsValid()) return;
  WhenStarted([this, registration] {
    auto it = _completerHolders.find(registration.Name());
    if (it == _completerHolders.end() || it->second != registration.Id()) return;
    _completerHolders.erase(it);
    // Must come before the erase below, which frees the bridge the console points to.
    if (Console::DeveloperConsole* c = Console()) c->UnregisterCompleter(registration.Name());
    _completers.erase(registration.Name());
  });
}

std::shared_ptr<DeferredResult<std::any>> DeveloperConsoleAdapter::ReadInputOfType(const std::string& prompt,
                                                                                  const std::string& completer,
                                                                                  std::type_index type) {
  Console::DeveloperConsole* c = Console();
  if (!c) return nullptr;
  EnsureArgumentType(type);
  auto result = std::make_shared<DeferredResult<std::any>>();
  // The continuation holds the result but not the adapter, so an answer can still arrive after the
  // adapter is destroyed.
  c->ReadInputOfType(prompt, completer, type, "").Then([result](const std::any& value) { result->Resolve(value); });
  return result;
}

ConsoleRegistration DeveloperConsoleAdapter::RegisterBufferOpenCloseCommand(const std::string& bufferName,
                                                                            const std::optional<std::string>& keyBinding,
                                                                            BufferWindowSize windowSize) {
  if (!Console()) return {};
  // The registration carries the built command name, not the buffer's name, which is what lets
  // UnregisterCommand remove it.
  ConsoleRegistration registration = NewRegistration(BuildBufferOpenCloseCommandName(bufferName));
  WhenStarted([this, registration, bufferName, keyBinding, windowSize] {
    Console::DeveloperConsole* c = Console();
    if (!c) return;
    // The handler runs whenever the command is used, long after the queued work was checked, so it
    // needs its own test of the flag.
    c->RegisterCommand(registration.Name(), keyBinding,
                       [this, alive = std::weak_ptr<bool>(_alive), bufferName, windowSize] {
                         if (auto a = alive.lock(); a && *a) ToggleBuffer(bufferName, windowSize);
                       });
    _commandHolders[registration.Name()] = registration.Id();
  });
  return registration;
}

void DeveloperConsoleAdapter::UnregisterBufferOpenCloseCommand(const ConsoleRegistration& registration) {
  UnregisterCommand(registration);
}

// The size matters only when opening; closing ignores it.
void DeveloperConsoleAdapter::ToggleBuffer(const std::string& bufferName, BufferWindowSize windowSize) {
  if (BufferIsOpen(bufferName)) {
    CloseBuffer(bufferName);
  } else {
    ShowBuffer(bufferName, windowSize);
  }
}

void DeveloperConsoleAdapter::WriteBuffer(const std::string& bufferName, const std::string& content) {
  if (Console::DeveloperConsole* c = Console()) c->WriteBuffer(bufferName, content);
}

void DeveloperConsoleAdapter::ShowBuffer(const std::string& bufferName, BufferWindowSize windowSize) {
  Console::DeveloperConsole* c = Console();
  if (!c) return;
  // Sized before it is shown so a terminal prints the shown buffer once.
  switch (windowSize) {
    // Mapped case by case, not cast, so the two enumerations need not agree on their numeric
    // values.
    case BufferWindowSize::FULL: c->SetWindowSize(Console::ConsoleWindowSize::FULL); break;
    case BufferWindowSize::HALF: c->SetWindowSize(Console::ConsoleWindowSize::HALF); break;
    case BufferWindowSize::SPLIT_RIGHT: c->SetWindowSize(Console::ConsoleWindowSize::SPLIT_RIGHT); break;
    default: break;  // a value outside the enumeration keeps the window's size
  }
  c->ShowBuffer(bufferName);
}

bool DeveloperConsoleAdapter::BufferIsOpen(const std::string& bufferName) const {
  Console::DeveloperConsole* c = Console();
  return c && c->BufferIsOpen(bufferName);
}

void DeveloperConsoleAdapter::CloseBuffer(const std::string& bufferName) {
  if (Console::DeveloperConsole* c = Console()) c->CloseBuffer(bufferName);
}

// The first parser for a type stays. A custom one must be registered before a command or prompt
// uses the type, or EnsureArgumentType may already have installed lookup by record name.
void DeveloperConsoleAdapter::RegisterArgumentType(std::type_index type, const std::string& typeName,
                                                   ArgumentParser parse) {
  Console::DeveloperConsole* c = Console();
  if (!c || !parse || c->HasValueType(type)) return;
  c->RegisterValueTypeOf(type, typeName, std::move(parse));
}

void DeveloperConsoleAdapter::EnsureArgumentType(std::type_index type) {
  Console::DeveloperConsole* c = Console();
  if (!c || c->HasValueType(type) || !_types || !_content) return;
  // Types that are no record kind find no record and so never parse.
  std::string kindName = _types->KindName(type);
  // The prefix keeps these apart from completers the game names itself: kind "Quest" gives
  // "records:Quest".
  std::string completerName = "records:" + kindName;
  auto completer = std::make_unique<RecordNameCompleter>(*_types, *_content, type);
  if (c->RegisterCompleter(completerName, completer.get())) _recordCompleters[completerName] = std::move(completer);
  // The parser copies these pointers instead of capturing this, so it does not depend on the
  // adapter's lifetime, only on the registry and the content.
  const Engine::Data::TypeRegistry* types = _types;
  const Engine::ContentDatabase* content = _content;
  c->RegisterValueTypeOf(
      type, kindName,
      [types, content, type](std::string_view text) -> std::optional<std::any> {
        text = Trim(text);
        // The first record whose name matches exactly wins. The any holds an Engine::DataAsset*
        // whatever the kind, so any_cast must ask for that type and not a derived pointer.
        for (Engine::DataAsset* asset : content->Assets())
          if (asset->Name() == text && types->IsOfKind(*asset, type) == true) return std::any(asset);
        return std::nullopt;
      },
      completerName);
}

}  // namespace Copperloom::Utilities::DeveloperConsoleImpl
