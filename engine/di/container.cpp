#include "engine/di/container.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Engine {

DiContainer::DiContainer(std::string name, DiContainer* parent) : _name(std::move(name)), _parent(parent) {}

DiContainer::~DiContainer() { Dispose(); }

std::string DiContainer::ContextChain() const {
  std::string out;
  for (const DiContainer* c = this; c; c = c->_parent) {
    if (!out.empty()) out += " < ";
    out += c->_name;
  }
  return out;
}

void DiContainer::Fail(const std::string& contract, const std::string& why) const {
  throw ResolveError("Cannot resolve " + contract + ": it " + why + " in contexts " + ContextChain());
}

std::vector<const DiContainer::Binding*> DiContainer::Matching(TypeKey key, TypeKey consumer,
                                                               const DiContainer** where) const {
  std::vector<const Binding*> out;
  for (const DiContainer* c = this; c; c = c->_parent) {
    auto it = c->_bindings.find(key);
    if (it == c->_bindings.end()) continue;
    for (const Binding& b : it->second)
      if ((!b.onlyFor || b.onlyFor == consumer) && b.provider->create) out.push_back(&b);
    if (!out.empty()) {
      *where = c;
      return out;
    }
  }
  return out;
}

std::shared_ptr<void> DiContainer::Produce(const Binding& b) {
  Provider& p = *b.provider;
  if (p.single && p.instance) return p.instance;
  if (p.creating) Fail(p.description, "depends on itself");
  p.creating = true;
  std::shared_ptr<void> obj;
  try {
    obj = p.create(*p.owner);
  } catch (...) {
    p.creating = false;
    throw;
  }
  p.creating = false;
  if (p.single) {
    p.instance = obj;
  } else {
    p.owner->_ownedTransients.push_back(obj);
  }
  return obj;
}

void DiContainer::Track(const std::shared_ptr<void>& keepAlive, IInitializable* init, IDisposable* disp,
                        ILateDisposable* late, ILateTickable* tick) {
  _tracked.push_back({keepAlive, init, disp, late, tick});
  if (_started && init) {
    _initialized = _tracked.size();
    init->Initialize();
  }
}

void DiContainer::Start() {
  if (_started) return;
  // Non-lazy bindings in bind order.
  std::vector<std::pair<uint64_t, const Binding*>> eager;
  for (auto& [key, list] : _bindings)
    for (const Binding& b : list)
      if (b.nonLazy && b.provider->create) eager.push_back({b.order, &b});
  std::sort(eager.begin(), eager.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [order, b] : eager) Produce(*b);
  _started = true;
  // Initialising may create more; those are initialised as they come.
  while (_initialized < _tracked.size()) {
    IInitializable* init = _tracked[_initialized++].init;
    if (init) init->Initialize();
  }
}

void DiContainer::LateTick() {
  for (size_t i = 0; i < _tracked.size(); ++i)
    if (_tracked[i].tick) _tracked[i].tick->LateTick();
}

void DiContainer::Dispose() {
  if (_disposed) return;
  _disposed = true;
  auto tracked = _tracked;
  for (auto it = tracked.rbegin(); it != tracked.rend(); ++it)
    if (it->dispose) it->dispose->Dispose();
  for (auto it = tracked.rbegin(); it != tracked.rend(); ++it)
    if (it->lateDispose) it->lateDispose->LateDispose();
  _tracked.clear();
  // Release instances newest first, as a stack unwinds.
  _ownedTransients.clear();
  std::vector<std::pair<uint64_t, std::shared_ptr<Provider>>> providers;
  for (auto& [key, list] : _bindings)
    for (auto& b : list) providers.push_back({b.order, b.provider});
  std::sort(providers.begin(), providers.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [order, p] : providers) p->instance.reset();
  _bindings.clear();
}

void DiContainer::Inject(Component& component) {
  if (component._injected) return;
  component._injected = true;
  if (component._injector) component._injector(component, *this);
}

void DiContainer::InjectGameObject(SceneObject& root) {
  for (size_t i = 0; i < root._components.size(); ++i) Inject(*root._components[i]);
  for (size_t i = 0; i < root._children.size(); ++i) InjectGameObject(*root._children[i]);
}

SceneObject& DiContainer::InstantiatePrefab(const Prefab& prefab, SceneObject& parent) {
  SceneObject& obj = parent.CreateChildUnawake(prefab.name.empty() ? "Object" : prefab.name);
  if (prefab.build) prefab.build(obj);
  obj.ReleaseWakeHold();
  InjectGameObject(obj);
  if (obj.Live() && obj.ActiveInHierarchy()) obj.GetScene()->GetRuntime().WakeObject(obj);
  return obj;
}

}  // namespace Engine

namespace Engine {
void DiContainer::WakeIfLive(Component& component) {
  SceneObject& o = component.Object();
  if (o.Live() && o.ActiveInHierarchy()) o.GetScene()->GetRuntime().WakeComponent(component);
}
}  // namespace Engine
