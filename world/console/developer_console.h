#pragma once
// Developer commands and text buffers, offered without depending on a console: components
// register through IDeveloperConsole, which builds without the console bind to the
// do-nothing NullDeveloperConsole.
#include <algorithm>
#include <any>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/data/data_asset.h"
#include "engine/data/describe.h"

namespace Copperloom::Utilities {

enum class BufferWindowSize : int32_t { FULL = 0, HALF = 1, SPLIT_RIGHT = 2 };

// A value delivered later to the callbacks waiting for it.
template <class T>
class DeferredResult {
 public:
  void Then(std::function<void(const T&)> callback) {
    if (_value) callback(*_value);
    else _callbacks.push_back(std::move(callback));
  }
  void Resolve(T value) {
    if (_value) return;
    _value = std::move(value);
    auto callbacks = std::move(_callbacks);
    for (auto& c : callbacks) c(*_value);
  }
  bool IsResolved() const { return _value.has_value(); }

 private:
  std::optional<T> _value;
  std::vector<std::function<void(const T&)>> _callbacks;
};

// Offers the candidate texts for a typed input.
class ITypeCompleter {
 public:
  virtual ~ITypeCompleter() = default;
  virtual std::vector<std::string> GetCompletions(std::string_view input) = 0;
};

// Names one registration. Unregistering through it removes that registration only, so a
// component never removes a command that someone else has since registered under its name.
class ConsoleRegistration {
 public:
  ConsoleRegistration() = default;
  ConsoleRegistration(std::string name, uint64_t id) : _name(std::move(name)), _id(id) {}
  const std::string& Name() const { return _name; }
  uint64_t Id() const { return _id; }
  bool IsValid() const { return _id != 0; }

 private:
  std::string _name;
  uint64_t _id = 0;
};

class IDeveloperConsole {
 public:
  virtual ~IDeveloperConsole() = default;

  // The result of running a command: a message for the user, or none.
  using CommandResult = std::optional<std::string>;
  using CommandInvoker = std::function<CommandResult(const std::vector<std::any>& arguments)>;

  // Registers an action with 0 to 4 typed arguments, or a function of 0 to 3 typed arguments
  // that returns the text shown as the command's message. keyBinding names one key or none.
  template <class F>
  ConsoleRegistration RegisterCommand(const std::string& name, const std::optional<std::string>& keyBinding, F callback);

  virtual ConsoleRegistration RegisterCommandWithTypes(const std::string& name,
                                                       const std::optional<std::string>& keyBinding,
                                                       std::vector<std::type_index> argumentTypes,
                                                       CommandInvoker invoke) = 0;
  virtual void UnregisterCommand(const ConsoleRegistration& registration) = 0;
  virtual ConsoleRegistration RegisterTypeCompleter(const std::string& completerName,
                                                    std::shared_ptr<ITypeCompleter> completer) = 0;
  virtual void UnregisterTypeCompleter(const ConsoleRegistration& registration) = 0;

  // Reads one value of type T later; none where no console is present.
  template <class T>
  std::shared_ptr<DeferredResult<T>> ReadInput(const std::string& prompt, const std::string& completer);
  virtual std::shared_ptr<DeferredResult<std::any>> ReadInputOfType(const std::string& prompt,
                                                                    const std::string& completer,
                                                                    std::type_index type) = 0;

  // Registers "show-" + bufferName, which toggles the buffer's window.
  virtual ConsoleRegistration RegisterBufferOpenCloseCommand(const std::string& bufferName,
                                                             const std::optional<std::string>& keyBinding,
                                                             BufferWindowSize windowSize) = 0;
  virtual void UnregisterBufferOpenCloseCommand(const ConsoleRegistration& registration) = 0;
  // Replaces the buffer's text, creating the buffer when missing; does not show it.
  virtual void WriteBuffer(const std::string& bufferName, const std::string& content) = 0;
  virtual void ShowBuffer(const std::string& bufferName, BufferWindowSize windowSize) = 0;

  static std::string BuildBufferOpenCloseCommandName(const std::string& bufferName) { return "show-" + bufferName; }

  // Teaches the console how a typed word becomes a value of a type it cannot know on its own
  // (enumerations); RegisterCommand and ReadInput call it. Consoles without parsing ignore it.
  using ArgumentParser = std::function<std::optional<std::any>(std::string_view)>;
  virtual void RegisterArgumentType(std::type_index type, const std::string& typeName, ArgumentParser parse) {
    (void)type, (void)typeName, (void)parse;
  }

 private:
  template <class T>
  void DeclareArgumentType();
};

namespace Detail {
// A console hands record arguments over as the loaded record (Engine::DataAsset*), found by its
// asset name; everything else as the value itself.
template <class A>
std::optional<A> ArgumentAs(const std::any& value) {
  if (const A* v = std::any_cast<A>(&value)) return *v;
  if constexpr (std::is_pointer_v<A>) {
    using Record = std::remove_cv_t<std::remove_pointer_t<A>>;
    if constexpr (std::is_class_v<Record> && std::is_base_of_v<Engine::DataAsset, Record>) {
      if (Engine::DataAsset* const* asset = std::any_cast<Engine::DataAsset*>(&value))
        if (A typed = dynamic_cast<A>(*asset)) return typed;
    }
  }
  return std::nullopt;
}

// An enumeration's member by name (any letter case) or by number.
template <class E>
std::optional<std::any> ParseEnum(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
  };
  int number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  bool isNumber = !text.empty() && ec == std::errc() && end == text.data() + text.size();
  for (const auto& member : Engine::Data::EnumNames<E>::values)
    if ((isNumber && member.value == number) || (!isNumber && same(member.name, text)))
      return std::any(static_cast<E>(member.value));
  return std::nullopt;
}

template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
  using Result = R;
  using Arguments = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const> : CallableTraits<R (*)(A...)> {};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...)> : CallableTraits<R (*)(A...)> {};

template <class F, class... A, size_t... I>
IDeveloperConsole::CommandResult Invoke(F& f, const std::vector<std::any>& args, std::index_sequence<I...>) {
  if (args.size() != sizeof...(A)) return std::nullopt;
  std::tuple<std::optional<A>...> values{ArgumentAs<A>(args[I])...};
  // A console that hands over a value of the wrong type gets no call rather than a crash.
  if ((!std::get<I>(values) || ...)) return std::nullopt;
  using R = decltype(f(*std::get<I>(values)...));
  if constexpr (std::is_void_v<R>) {
    f(*std::get<I>(values)...);
    return std::nullopt;
  } else {
    return std::string(f(*std::get<I>(values)...));
  }
}

template <class F, class Tuple>
struct Binder;
template <class F, class... A>
struct Binder<F, std::tuple<A...>> {
  template <class G>
  static void ForEachType(G&& g) {
    (g(std::type_identity<A>{}), ...);
  }
  static std::vector<std::type_index> Types() { return {std::type_index(typeid(A))...}; }
  static IDeveloperConsole::CommandInvoker Bind(F f) {
    return [f = std::move(f)](const std::vector<std::any>& args) mutable {
      return Invoke<F, A...>(f, args, std::index_sequence_for<A...>{});
    };
  }
};
}  // namespace Detail

template <class F>
ConsoleRegistration IDeveloperConsole::RegisterCommand(const std::string& name,
                                                       const std::optional<std::string>& keyBinding, F callback) {
  using Traits = Detail::CallableTraits<std::decay_t<F>>;
  using Arguments = typename Traits::Arguments;
  constexpr size_t arity = std::tuple_size_v<Arguments>;
  if constexpr (std::is_void_v<typename Traits::Result>) {
    static_assert(arity <= 4, "a console action takes at most four arguments");
  } else {
    static_assert(std::is_convertible_v<typename Traits::Result, std::string>, "a console function returns text");
    static_assert(arity <= 3, "a console function takes at most three arguments");
  }
  using B = Detail::Binder<std::decay_t<F>, Arguments>;
  B::ForEachType([this](auto tag) { DeclareArgumentType<typename decltype(tag)::type>(); });
  return RegisterCommandWithTypes(name, keyBinding, B::Types(), B::Bind(std::move(callback)));
}

template <class T>
void IDeveloperConsole::DeclareArgumentType() {
  if constexpr (std::is_enum_v<T>) {
    if constexpr (Engine::Data::HasEnumNames<T>::value) {
      // Shown when the console asks for the value: the members to choose from.
      std::string name;
      for (const auto& member : Engine::Data::EnumNames<T>::values) name += (name.empty() ? "" : "|") + std::string(member.name);
      RegisterArgumentType(std::type_index(typeid(T)), name, &Detail::ParseEnum<T>);
    }
  }
}

template <class T>
std::shared_ptr<DeferredResult<T>> IDeveloperConsole::ReadInput(const std::string& prompt,
                                                               const std::string& completer) {
  DeclareArgumentType<T>();
  auto erased = ReadInputOfType(prompt, completer, std::type_index(typeid(T)));
  if (!erased) return nullptr;
  auto typed = std::make_shared<DeferredResult<T>>();
  erased->Then([typed](const std::any& value) {
    if (std::optional<T> v = Detail::ArgumentAs<T>(value)) typed->Resolve(std::move(*v));
  });
  return typed;
}

}  // namespace Copperloom::Utilities

namespace Copperloom::Utilities::DeveloperConsoleImpl {

// Bound wherever the console is absent: accepts every registration and ignores it.
class NullDeveloperConsole : public IDeveloperConsole {
 public:
  ConsoleRegistration RegisterCommandWithTypes(const std::string&, const std::optional<std::string>&,
                                               std::vector<std::type_index>, CommandInvoker) override {
    return {};
  }
  void UnregisterCommand(const ConsoleRegistration&) override {}
  ConsoleRegistration RegisterTypeCompleter(const std::string&, std::shared_ptr<ITypeCompleter>) override { return {}; }
  void UnregisterTypeCompleter(const ConsoleRegistration&) override {}
  std::shared_ptr<DeferredResult<std::any>> ReadInputOfType(const std::string&, const std::string&,
                                                           std::type_index) override {
    return nullptr;
  }
  ConsoleRegistration RegisterBufferOpenCloseCommand(const std::string&, const std::optional<std::string>&,
                                                     BufferWindowSize) override {
    return {};
  }
  void UnregisterBufferOpenCloseCommand(const ConsoleRegistration&) override {}
  void WriteBuffer(const std::string&, const std::string&) override {}
  void ShowBuffer(const std::string&, BufferWindowSize) override {}
};

}  // namespace Copperloom::Utilities::DeveloperConsoleImpl
