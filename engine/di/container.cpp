/*
 * Resolves services through a chain of contexts and runs their lifetime. Lookups climb from a
 * container to its parents, and Produce creates objects through the provider's owner, keeping
 * single instances. Tracked services are initialised by Start, ticked by LateTick and let go in
 * reverse by Dispose. The container also injects components and builds prefabs so that injection
 * comes before waking.
 */
#include "engine/di/container.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Engine {

// The parent is held as a plain pointer and must outlive this container.
DiContainer::DiContainer(std::string name, DiContainer* parent) : _name(std::move(name)), _parent(parent) {}

DiContainer::~DiContainer() { Dispose(); }

std::string DiContainer::ContextChain() const {
  std::string out;
  // Runs from the innermost context outwards, for example "Level < Game".
  for (const DiContainer* c = this; c; c = c->_parent) {
    if (!out.empty()) out += " < ";
    out += c->_name;
  }
  return out;
}

void DiContainer::Fail(const std::string& contract, const std::string& why) const {
  throw ResolveError("Cannot resolve " + contract + ": it " + why + " in contexts " + ContextChain());
}

void DiContainer::FailList(const std::string& contract, size_t count) const {
  Fail(contract, "has " + std::to_string(count) + " bindings; resolve it as a list");
}

// Ignores onlyFor: a binding limited to some other consumer still counts here.
bool DiContainer::HasBindingFor(TypeKey key) const {
  for (const DiContainer* c = this; c; c = c->_parent)
    if (auto it = c->_bindings.find(key); it != c->_bindings.end())
      for (const Binding& b : it->second)
        if (b.provider->create) return true;
  return false;
}

// The nearest context with a usable binding decides, and there a binding limited to this consumer
// beats the open ones. With two open bindings and one limited to A, A gets the limited one with a
// count of 1; others get the first open one with a count of 2.
DiContainer::Found DiContainer::FindOne(TypeKey key, TypeKey consumer) const {
  for (const DiContainer* c = this; c; c = c->_parent) {
    auto it = c->_bindings.find(key);
    if (it == c->_bindings.end()) continue;
    Found open, limited;
    for (const Binding& b : it->second) {
      if (!b.provider->create) continue;
      Found* f = !b.onlyFor ? &open : (consumer && b.onlyFor == consumer) ? &limited : nullptr;
      if (!f) continue;
      if (!f->binding) f->binding = &b;
      ++f->count;
    }
    if (limited.binding) return limited;
    if (open.binding) return open;
  }
  return {};
}

std::vector<const DiContainer::Binding*> DiContainer::Matching(TypeKey key, TypeKey consumer) const {
  std::vector<const Binding*> out;
  for (const DiContainer* c = this; c; c = c->_parent) {
    auto it = c->_bindings.find(key);
    if (it == c->_bindings.end()) continue;
    for (const Binding& b : it->second)
      if ((!b.onlyFor || b.onlyFor == consumer) && b.provider->create) out.push_back(&b);
    // Stops at the nearest context with a match; lists of several contexts are not merged.
    if (!out.empty()) return out;
  }
  return out;
}

std::shared_ptr<void> DiContainer::Produce(const std::shared_ptr<Provider>& provider) {
  std::shared_ptr<Provider> hold = provider;  // survives an unbind made while creating
  Provider& p = *hold;
  if (p.single && p.instance) return p.instance;
  // Still being created means the request came from its own creation, as when A needs B and B
  // needs A.
  if (p.creating) Fail(p.description, "depends on itself (a cycle of dependencies)");
  p.creating = true;
  std::shared_ptr<void> obj;
  try {
    // Created in the container that owns the provider, not in the one asked.
    obj = p.create(*p.owner);
  } catch (...) {
    // Cleared on failure too, or the next attempt would be taken for a cycle.
    p.creating = false;
    throw;
  }
  p.creating = false;
  if (p.single) p.instance = obj;
  return obj;
}

std::shared_ptr<void> DiContainer::ProduceShared(const Binding& b) {
  // Copied first because creating may unbind and destroy b.
  Cast cast = b.cast;
  if (b.provider->single && b.provider->instance)
    return std::shared_ptr<void>(b.provider->instance, cast(b.provider->instance.get()));
  std::shared_ptr<void> p = Produce(b.provider);
  if (!p) return nullptr;
  // Shares ownership with the produced object while pointing at the address the cast gives.
  return std::shared_ptr<void>(p, cast(p.get()));
}

void* DiContainer::ProduceRaw(const Binding& b) {
  Provider& provider = *b.provider;
  Cast cast = b.cast;
  if (provider.single && provider.instance) return cast(provider.instance.get());
  // Owner and single are read before Produce for the same reason: the binding may be gone
  // afterwards.
  DiContainer* owner = provider.owner;
  bool single = provider.single;
  std::shared_ptr<void> p = Produce(b.provider);
  if (!p) return nullptr;
  void* out = cast(p.get());
  // A raw pointer keeps nothing alive, so the owner retains each non-single object until it is
  // disposed.
  if (!single) owner->_retained.push_back(std::move(p));
  return out;
}

void DiContainer::Track(const std::shared_ptr<void>& keepAlive, IInitializable* init, IDisposable* disp,
                        ILateDisposable* late, ILateTickable* tick) {
  bool now = _started && init;
  // Recorded as initialised before the call, so that the loop in Start does not initialise it
  // again.
  _tracked.push_back({keepAlive, init, disp, late, tick, now});
  if (now) init->Initialize();
}

void DiContainer::Start() {
  if (_started) return;
  // A context stands on its parents: they are running before it starts.
  if (_parent) _parent->Start();
  // Runs while _started is still false, so services created here are only tracked; they are
  // initialised below, once all of these exist.
  CreateEagerBindings();
  _started = true;
  // Initialising may create more; those are initialised as they come (Track marks them).
  for (size_t i = 0; i < _tracked.size(); ++i) {
    if (_tracked[i].initialized || !_tracked[i].init) continue;
    _tracked[i].initialized = true;
    _tracked[i].init->Initialize();
  }
}

void DiContainer::CreateEagerBindings() {
  // Non-lazy bindings in bind order. Providers are held, not bindings: making one may rebind.
  std::vector<std::pair<uint64_t, std::shared_ptr<Provider>>> eager;
  for (auto& [key, list] : _bindings)
    for (const Binding& b : list)
      if (b.nonLazy && b.provider->create && b.order >= _eagerBelow) eager.push_back({b.order, b.provider});
  // Moved up before anything is produced. Bindings added during creation have a later order and
  // wait for the next call, which skips those handled here.
  _eagerBelow = _nextOrder;
  std::sort(eager.begin(), eager.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [order, provider] : eager) Produce(provider);
}

void DiContainer::CreateLateNonLazyBindings() {
  // Before the start there is nothing to do, as Start creates them itself.
  if (_started) CreateEagerBindings();
}

void DiContainer::LateTick() {
  // Indexed with the size read anew each turn, since a tick may track further services.
  for (size_t i = 0; i < _tracked.size(); ++i)
    if (_tracked[i].tick) _tracked[i].tick->LateTick();
}

void DiContainer::Dispose() {
  if (_disposed) return;
  _disposed = true;
  // One failing service must not keep the others from letting go.
  auto guarded = [this](auto&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      Log::Error("Disposing a service of " + ContextChain() + " failed: " + e.what());
    } catch (...) {
      Log::Error("Disposing a service of " + ContextChain() + " failed");
    }
  };
  // The loops run over a copy because a callback may change _tracked; the copy also keeps the
  // services alive until both passes are done.
  auto tracked = _tracked;
  for (auto it = tracked.rbegin(); it != tracked.rend(); ++it)
    if (it->dispose) guarded([&] { it->dispose->Dispose(); });
  // A second pass, so that every Dispose has run before the first LateDispose.
  for (auto it = tracked.rbegin(); it != tracked.rend(); ++it)
    if (it->lateDispose) guarded([&] { it->lateDispose->LateDispose(); });
  tracked.clear();
  _tracked.clear();
  // Release instances newest first, as a stack unwinds.
  _retained.clear();
  std::vector<std::pair<uint64_t, std::shared_ptr<Provider>>> providers;
  for (auto& [key, list] : _bindings)
    for (auto& b : list) providers.push_back({b.order, b.provider});
  std::sort(providers.begin(), providers.end(), [](auto& a, auto& b) { return a.first > b.first; });
  // Reset by hand in falling bind order; clearing _bindings alone would release instances in the
  // map's order.
  for (auto& [order, p] : providers) p->instance.reset();
  _bindings.clear();
}

void DiContainer::Inject(Component& component) {
  if (component._injected) return;
  // Set before the injector runs, so a nested request for the same component returns at once.
  component._injected = true;
  if (component._injector) component._injector(component, *this);
}

void DiContainer::InjectObjectTree(SceneObject& root) {
  // An object's own components are injected before its children's. Indexes allow for injectors
  // that add components or children.
  for (size_t i = 0; i < root._components.size(); ++i) Inject(*root._components[i]);
  for (size_t i = 0; i < root._children.size(); ++i) InjectObjectTree(*root._children[i]);
}

SceneObject& DiContainer::InstantiatePrefab(const Prefab& prefab, SceneObject& parent) {
  // The child is created without waking, so its components can be built and injected first.
  SceneObject& obj = parent.CreateChildUnawake(prefab.name.empty() ? "Object" : prefab.name);
  try {
    if (prefab.build) prefab.build(obj);
    InjectObjectTree(obj);
  } catch (...) {
    // A half-made copy is not left in the tree to be woken uninjected later.
    parent.DiscardChild(obj);
    throw;
  }
  obj.ReleaseWakeHold();
  // Under an inactive or non-live parent the object is returned without being woken here.
  if (obj.Live() && obj.ActiveInHierarchy()) obj.GetScene()->GetRuntime().WakeObject(obj);
  return obj;
}

}  // namespace Engine

namespace Engine {
// The same condition as for a prefab, applied to one component: nothing happens unless its object
// is live and active.
void DiContainer::WakeIfLive(Component& component) {
  SceneObject& o = component.Object();
  if (o.Live() && o.ActiveInHierarchy()) o.GetScene()->GetRuntime().WakeComponent(component);
}
}  // namespace Engine
