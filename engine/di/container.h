#pragma once
// The dependency-injection container: one per scene, chained to its parent context.
//
//   c.Bind<IWorld, WorldRegistry>().To<WorldRegistry>().AsSingle().NonLazy();
//   c.Bind<Settings>().FromInstance(settings);
//   c.Bind<Foo>().FromFactory([](DiContainer& c) { return std::make_shared<Foo>(...); });
//   c.Bind<Handler>().To<A>().AsSingle();  c.Bind<Handler>().To<B>().AsSingle();  // list of two
//   c.Bind<Log>().FromInstance(special).WhenInjectedInto<Reporter>();
//
// Services declare constructor dependencies with `using Dependencies = Engine::Deps<...>`
// (T& required, T* optional, std::shared_ptr<T>, std::vector<T*> all bindings, DiContainer&);
// components and services may also have one `Inject(...)` method whose parameters are resolved the
// same way. Instances implementing IInitializable, IDisposable, ILateDisposable or ILateTickable get
// those calls from the context that owns their binding.
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/di/deps.h"

namespace Engine {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};
class ILateDisposable {
 public:
  virtual ~ILateDisposable() = default;
  virtual void LateDispose() = 0;
};
class ILateTickable {
 public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;
};

class ResolveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TypeKey = const void*;
namespace Detail {
template <class T>
TypeKey KeyOfUnqualified() {
  static const char key = 0;
  return &key;
}
}  // namespace Detail
// const T and T name the same contract, so `const Settings*` finds a Settings binding.
template <class T>
TypeKey KeyOf() {
  return Detail::KeyOfUnqualified<std::remove_cv_t<T>>();
}
template <class T>
std::string TypeName() {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : typeid(T).name();
  std::free(d);
  return out;
}

namespace Detail {
template <class T>
struct MethodArgs;
template <class C, class R, class... A>
struct MethodArgs<R (C::*)(A...)> {
  using type = Deps<A...>;
};
template <class C, class R, class... A>
struct MethodArgs<R (C::*)(A...) noexcept> {
  using type = Deps<A...>;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using element = T;
};
template <class T>
struct IsPtrVector : std::false_type {};
template <class T>
struct IsPtrVector<std::vector<T*>> : std::true_type {
  using element = T;
};
struct ExtraArg {
  TypeKey key;
  std::shared_ptr<void> value;
  bool used = false;  // each extra argument fills one parameter, in order
};
using KeepList = std::vector<std::shared_ptr<void>>;
}  // namespace Detail

class DiContainer;
template <class... Contracts>
class BindBuilder;

class DiContainer {
 public:
  explicit DiContainer(std::string name, DiContainer* parent = nullptr);
  ~DiContainer();
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  const std::string& Name() const { return _name; }
  DiContainer* Parent() const { return _parent; }
  // "scene < game root < project": the chain a failed resolve names.
  std::string ContextChain() const;

  // Binding. Bind<A, B>() shares one instance under both contracts.
  template <class... Contracts>
  BindBuilder<Contracts...> Bind();
  template <class Contract>
  BindBuilder<Contract> Rebind() {
    Unbind<Contract>();
    return Bind<Contract>();
  }
  // Holders of ResolveShared results, and objects the container built, keep an unbound record alive.
  template <class Contract>
  void Unbind() {
    _bindings.erase(KeyOf<Contract>());
  }
  // Also true for bindings of parent contexts; usable while installing.
  template <class Contract>
  bool HasBinding() const {
    return HasBindingFor(KeyOf<Contract>());
  }

  // Resolution. Resolve and ResolveShared throw ResolveError (caught at the frame's edge).
  // The reference stays valid while the binding stands (per-request results are kept by the
  // providing context); hold ResolveShared to outlive a rebind.
  template <class T>
  T& Resolve() {
    T* t = TryResolve<T>();
    if (!t) Fail(TypeName<T>(), "has no binding");
    return *t;
  }
  template <class T>
  T* TryResolve() {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, DiContainer>) {
      return this;
    } else {
      Found f = FindOne(KeyOf<T>(), nullptr);
      if (!f.binding) return nullptr;
      if (f.count > 1) FailList(TypeName<T>(), f.count);
      return static_cast<T*>(ProduceRaw(*f.binding));
    }
  }
  template <class T>
  std::shared_ptr<T> ResolveShared(TypeKey consumer = nullptr);
  template <class T>
  std::shared_ptr<T> TryResolveShared(TypeKey consumer = nullptr);
  template <class T>
  std::vector<T*> ResolveAll(TypeKey consumer = nullptr);

  // Builds an unbound object, resolving its dependencies here; extra arguments are matched by type first.
  template <class T, class... Extra>
  std::shared_ptr<T> Instantiate(Extra&&... extra) {
    std::vector<Detail::ExtraArg> args{Detail::ExtraArg{
        KeyOf<std::decay_t<Extra>>(), std::make_shared<std::decay_t<Extra>>(std::forward<Extra>(extra))}...};
    return Construct<T>(args);
  }
  // Adds a component, injects it and wakes it: it is ready when this returns.
  template <class T, class... Args>
  T& InstantiateComponent(SceneObject& object, Args&&... args);
  // Builds a copy of a template object under parent, injected and awake when this returns.
  SceneObject& InstantiatePrefab(const Prefab& prefab, SceneObject& parent);
  // Injects every component below root that has not been injected yet.
  void InjectObjectTree(SceneObject& root);
  void Inject(Component& component);
  static void WakeIfLive(Component& component);
  template <class T>
  void InjectInto(T& object) {
    if constexpr (requires { &T::Inject; }) {
      using Args = typename Detail::MethodArgs<decltype(&T::Inject)>::type;
      if constexpr (std::is_base_of_v<Component, T>) {
        CallInject(object, Args{}, KeyOf<T>(), object._injectedDeps);
      } else {
        CallInject(object, Args{}, KeyOf<T>(), _retained);
      }
    }
  }

  // Lifecycle: Start creates the non-lazy bindings in bind order, then initialises everything
  // created so far in creation order; later creations are initialised at once. Dispose runs
  // Dispose then LateDispose, newest first.
  void Start();
  bool Started() const { return _started; }
  // Creates, in bind order, the non-lazy bindings made since the container started (Start
  // creates only those made before it), as for services a running scene binds late.
  void CreateLateNonLazyBindings();
  void LateTick();
  void Dispose();

 private:
  template <class... C>
  friend class BindBuilder;
  template <class T>
  friend void Detail::InjectThunk(Component& c, DiContainer& container);

  struct Provider {
    DiContainer* owner = nullptr;
    std::function<std::shared_ptr<void>(DiContainer&)> create;  // returns the concrete object
    bool single = true;
    bool creating = false;
    std::shared_ptr<void> instance;
    std::string description;
  };
  using Cast = void* (*)(void*);  // concrete object to contract
  struct Binding {
    std::shared_ptr<Provider> provider;
    Cast cast = nullptr;
    TypeKey onlyFor = nullptr;
    bool nonLazy = false;
    uint64_t order = 0;
  };
  struct Found {
    const Binding* binding = nullptr;
    size_t count = 0;
  };

  bool HasBindingFor(TypeKey key) const;
  // Creates the non-lazy bindings of order _eagerBelow and up, in bind order.
  void CreateEagerBindings();
  // The nearest context with a binding usable by consumer; there, bindings limited to the consumer
  // win over open ones. Allocates nothing: this is the hot path of every resolve.
  Found FindOne(TypeKey key, TypeKey consumer) const;
  std::vector<const Binding*> Matching(TypeKey key, TypeKey consumer) const;
  // The concrete object; the binding may be gone (rebound) by the time this returns.
  std::shared_ptr<void> Produce(const std::shared_ptr<Provider>& provider);
  std::shared_ptr<void> ProduceShared(const Binding& b);
  void* ProduceRaw(const Binding& b);
  void Track(const std::shared_ptr<void>& keepAlive, IInitializable* init, IDisposable* disp, ILateDisposable* late,
             ILateTickable* tick);
  [[noreturn]] void Fail(const std::string& contract, const std::string& why) const;
  [[noreturn]] void FailList(const std::string& contract, size_t count) const;

  template <class T>
  static std::shared_ptr<void> Register(DiContainer& owner, std::shared_ptr<T> obj);

  template <class T>
  std::vector<T*> CollectAll(TypeKey consumer, Detail::KeepList& keep);
  template <class P>
  std::remove_cv_t<std::remove_reference_t<P>>& Arg(std::vector<Detail::ExtraArg>& extra, TypeKey consumer,
                                                   Detail::KeepList& keep);
  template <class T, class... P>
  T* ConstructWith(Deps<P...>, std::vector<Detail::ExtraArg>& extra, Detail::KeepList& keep);
  template <class T>
  std::shared_ptr<T> Construct(std::vector<Detail::ExtraArg>& extra);
  template <class T, class... P>
  void CallInject(T& obj, Deps<P...>, TypeKey consumer, Detail::KeepList& keep);

  std::string _name;
  DiContainer* _parent;
  std::unordered_map<TypeKey, std::vector<Binding>> _bindings;
  std::vector<std::pair<TypeKey, uint64_t>> _bindOrder;
  uint64_t _nextOrder = 1;
  // Bindings below this order have had their non-lazy creation.
  uint64_t _eagerBelow = 0;
  bool _started = false;
  bool _disposed = false;
  struct Tracked {
    std::shared_ptr<void> keepAlive;
    IInitializable* init;
    IDisposable* dispose;
    ILateDisposable* lateDispose;
    ILateTickable* tick;
    bool initialized = false;
  };
  std::vector<Tracked> _tracked;
  // Per-request objects handed out by reference, which nobody else owns, live as long as the context.
  Detail::KeepList _retained;
};

template <class... Contracts>
class BindBuilder {
 public:
  BindBuilder(DiContainer& c) : _c(c), _provider(std::make_shared<DiContainer::Provider>()) {
    _provider->owner = &c;
    (_orders.push_back(Add<Contracts>()), ...);
    // Binding to the first contract itself by default, when it is concrete.
    using First = std::tuple_element_t<0, std::tuple<Contracts...>>;
    if constexpr (!std::is_abstract_v<First> &&
                  (std::is_default_constructible_v<First> || requires { typename First::Dependencies; }))
      To<First>();
  }

  template <class Impl>
  BindBuilder& To() {
    static_assert((std::is_base_of_v<Contracts, Impl> && ...), "implementation must derive from every contract");
    _provider->create = [](DiContainer& owner) {
      std::vector<Detail::ExtraArg> none;
      return DiContainer::Register<Impl>(owner, owner.template Construct<Impl>(none));
    };
    SetCasts<Impl>();
    _provider->description = TypeName<Impl>();
    return *this;
  }
  template <class Impl, class... Extra>
  BindBuilder& ToWithArguments(Extra... extra) {
    To<Impl>();
    _provider->create = [=](DiContainer& owner) {
      std::vector<Detail::ExtraArg> args{
          Detail::ExtraArg{KeyOf<Extra>(), std::make_shared<Extra>(extra)}...};
      return DiContainer::Register<Impl>(owner, owner.template Construct<Impl>(args));
    };
    return *this;
  }
  // A given instance; the container does not call its lifecycle methods.
  template <class Impl>
  BindBuilder& FromInstance(std::shared_ptr<Impl> instance) {
    _provider->create = [instance](DiContainer&) { return std::shared_ptr<void>(instance); };
    _provider->single = true;
    SetCasts<Impl>();
    _provider->description = "instance of " + TypeName<Impl>();
    return *this;
  }
  // A factory (for example one that copies a template object); its results get lifecycle calls.
  template <class F>
  BindBuilder& FromFactory(F factory) {
    using Impl = typename std::invoke_result_t<F, DiContainer&>::element_type;
    _provider->create = [factory](DiContainer& owner) { return DiContainer::Register<Impl>(owner, factory(owner)); };
    SetCasts<Impl>();
    _provider->description = "factory of " + TypeName<Impl>();
    return *this;
  }
  BindBuilder& AsSingle() {
    _provider->single = true;
    return *this;
  }
  BindBuilder& AsTransient() {
    _provider->single = false;
    return *this;
  }
  BindBuilder& NonLazy() {
    ForEach([](DiContainer::Binding& b) { b.nonLazy = true; });
    return *this;
  }
  template <class Consumer>
  BindBuilder& WhenInjectedInto() {
    ForEach([](DiContainer::Binding& b) { b.onlyFor = KeyOf<Consumer>(); });
    return *this;
  }

 private:
  template <class Contract>
  uint64_t Add() {
    DiContainer::Binding b;
    b.provider = _provider;
    b.order = _c._nextOrder++;
    _c._bindings[KeyOf<Contract>()].push_back(b);
    _c._bindOrder.push_back({KeyOf<Contract>(), b.order});
    return b.order;
  }
  template <class Impl>
  void SetCasts() {
    size_t i = 0;
    (SetCast<Contracts, Impl>(_orders[i++]), ...);
  }
  template <class Contract, class Impl>
  void SetCast(uint64_t order) {
    for (auto& b : _c._bindings[KeyOf<Contract>()])
      if (b.order == order)
        b.cast = [](void* p) -> void* { return static_cast<Contract*>(static_cast<Impl*>(p)); };
  }
  template <class F>
  void ForEach(F f) {
    size_t i = 0;
    (ForOne<Contracts>(_orders[i++], f), ...);
  }
  template <class Contract, class F>
  void ForOne(uint64_t order, F& f) {
    for (auto& b : _c._bindings[KeyOf<Contract>()])
      if (b.order == order) f(b);
  }

  DiContainer& _c;
  std::shared_ptr<DiContainer::Provider> _provider;
  std::vector<uint64_t> _orders;
};

template <class... Contracts>
BindBuilder<Contracts...> DiContainer::Bind() {
  return BindBuilder<Contracts...>(*this);
}

template <class T>
std::shared_ptr<void> DiContainer::Register(DiContainer& owner, std::shared_ptr<T> obj) {
  IInitializable* init = nullptr;
  IDisposable* disp = nullptr;
  ILateDisposable* late = nullptr;
  ILateTickable* tick = nullptr;
  if constexpr (std::is_base_of_v<IInitializable, T>) init = obj.get();
  if constexpr (std::is_base_of_v<IDisposable, T>) disp = obj.get();
  if constexpr (std::is_base_of_v<ILateDisposable, T>) late = obj.get();
  if constexpr (std::is_base_of_v<ILateTickable, T>) tick = obj.get();
  if (init || disp || late || tick) owner.Track(obj, init, disp, late, tick);
  return obj;
}

template <class T>
std::shared_ptr<T> DiContainer::TryResolveShared(TypeKey consumer) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, DiContainer>) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), this);  // borrowed: the container owns itself
  } else {
    Found f = FindOne(KeyOf<T>(), consumer);
    if (!f.binding) return nullptr;
    if (f.count > 1) FailList(TypeName<T>(), f.count);
    return std::static_pointer_cast<T>(ProduceShared(*f.binding));
  }
}

template <class T>
std::shared_ptr<T> DiContainer::ResolveShared(TypeKey consumer) {
  auto r = TryResolveShared<T>(consumer);
  if (!r) Fail(TypeName<T>(), "has no binding");
  return r;
}

template <class T>
std::vector<T*> DiContainer::CollectAll(TypeKey consumer, Detail::KeepList& keep) {
  // Copy the providers first: making one may bind or unbind and move the list.
  std::vector<std::pair<std::shared_ptr<Provider>, Cast>> found;
  for (const Binding* b : Matching(KeyOf<T>(), consumer)) found.push_back({b->provider, b->cast});
  std::vector<T*> out;
  out.reserve(found.size());
  for (auto& [provider, cast] : found) {
    std::shared_ptr<void> p = Produce(provider);
    if (!p) continue;
    out.push_back(static_cast<T*>(cast(p.get())));
    keep.push_back(std::move(p));
  }
  return out;
}

template <class T>
std::vector<T*> DiContainer::ResolveAll(TypeKey consumer) {
  return CollectAll<T>(consumer, _retained);
}

template <class P>
std::remove_cv_t<std::remove_reference_t<P>>& DiContainer::Arg(std::vector<Detail::ExtraArg>& extra, TypeKey consumer,
                                                              Detail::KeepList& keep) {
  using D = std::remove_cv_t<std::remove_reference_t<P>>;
  for (auto& e : extra)
    if (!e.used && e.key == KeyOf<D>()) {
      e.used = true;
      return *static_cast<D*>(e.value.get());
    }
  if constexpr (std::is_same_v<D, DiContainer>) {
    return static_cast<DiContainer&>(*this);
  } else if constexpr (std::is_pointer_v<D>) {
    using E = std::remove_pointer_t<D>;
    auto s = TryResolveShared<E>(consumer);
    auto* raw = s.get();
    keep.push_back(std::const_pointer_cast<std::remove_cv_t<E>>(std::move(s)));
    keep.push_back(std::make_shared<D>(raw));
    return *static_cast<D*>(keep.back().get());
  } else if constexpr (Detail::IsSharedPtr<D>::value) {
    using E = typename Detail::IsSharedPtr<D>::element;
    keep.push_back(std::make_shared<D>(ResolveShared<E>(consumer)));
    return *static_cast<D*>(keep.back().get());
  } else if constexpr (Detail::IsPtrVector<D>::value) {
    using E = typename Detail::IsPtrVector<D>::element;
    auto all = std::make_shared<D>(CollectAll<std::remove_cv_t<E>>(consumer, keep));
    D& ref = *all;
    keep.push_back(std::move(all));
    return ref;
  } else {
    auto s = ResolveShared<D>(consumer);
    D& ref = *s;
    keep.push_back(std::move(s));
    return ref;
  }
}

template <class T, class... P>
T* DiContainer::ConstructWith(Deps<P...>, std::vector<Detail::ExtraArg>& extra, Detail::KeepList& keep) {
  keep.reserve(sizeof...(P) * 2);
  // Braced initialisation keeps argument resolution in declaration order.
  return new T{Arg<P>(extra, KeyOf<T>(), keep)...};
}

template <class T>
std::shared_ptr<T> DiContainer::Construct(std::vector<Detail::ExtraArg>& extra) {
  // The object owns what it was given: its dependencies live while it does, even past a rebind
  // or when they were made per request.
  Detail::KeepList keep;
  std::unique_ptr<T> obj;
  if constexpr (requires { typename T::Dependencies; }) {
    obj.reset(ConstructWith<T>(typename T::Dependencies{}, extra, keep));
  } else {
    obj = std::make_unique<T>();
  }
  if constexpr (requires { &T::Inject; }) {
    if constexpr (!std::is_base_of_v<Component, T>)
      CallInject(*obj, typename Detail::MethodArgs<decltype(&T::Inject)>::type{}, KeyOf<T>(), keep);
  }
  if (keep.empty()) return std::shared_ptr<T>(std::move(obj));
  return std::shared_ptr<T>(obj.release(), [keep = std::move(keep)](T* p) mutable {
    delete p;
    keep.clear();
  });
}

template <class T, class... P>
void DiContainer::CallInject(T& obj, Deps<P...>, TypeKey consumer, Detail::KeepList& keep) {
  std::vector<Detail::ExtraArg> none;
  std::tuple<P...> args{Arg<P>(none, consumer, keep)...};
  std::apply([&](auto&&... a) { obj.Inject(std::forward<decltype(a)>(a)...); }, std::move(args));
}

template <class T, class... Args>
T& DiContainer::InstantiateComponent(SceneObject& object, Args&&... args) {
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  ref._object = &object;
  object._components.push_back(std::move(c));
  ref._injected = true;
  try {
    InjectInto(ref);
  } catch (...) {
    // A component whose dependencies failed is not left behind to be woken later.
    std::erase_if(object._components, [&](const std::unique_ptr<Component>& p) { return p.get() == &ref; });
    throw;
  }
  WakeIfLive(ref);
  return ref;
}

namespace Detail {
template <class T>
void InjectThunk(Component& c, DiContainer& container) {
  container.InjectInto(static_cast<T&>(c));
}
}  // namespace Detail

}  // namespace Engine
