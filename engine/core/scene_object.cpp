/*
 * Keeps the object tree and turns changes of activation into wake and disable calls. A parent owns
 * its children through unique_ptr, while _parent and _scene are plain back pointers set on
 * adoption. SetActive and SetParent compare activation before and after the change and pass a
 * difference to PropagateActivation. Calls reach components only while the object is Live, so a
 * tree under construction stays silent until Instantiate releases it.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

// The flag is shared, so whoever holds DestroyedFlag can still read it after the object is gone.
SceneObject::~SceneObject() { *_destroyedFlag = true; }

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->_parent)
    if (!o->_activeSelf || o->_destroyed) return false;
  return true;
}

// A hold or a pending end on an ancestor counts for everything below it.
bool SceneObject::Live() const {
  if (!_scene || !_scene->IsLive()) return false;
  for (const SceneObject* o = this; o; o = o->_parent)
    if (o->_holdWake || o->_ending || o->_destroyed) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Must be read before the flag changes. Activating a child of an inactive parent gives false
  // before and false after, so no calls go out.
  bool was = ActiveInHierarchy();
  _activeSelf = active;
  PropagateActivation(was);
}

void SceneObject::PropagateActivation(bool wasActive) {
  bool now = ActiveInHierarchy();
  if (now == wasActive || !Live()) return;
  Runtime& rt = _scene->GetRuntime();
  rt.MarkDirty();
  if (now) {
    rt.WakeObject(*this);
    return;
  }
  DeliverDisable(true);
}

// Disable calls below, children after their parent; an inactive child had them already.
void SceneObject::DeliverDisable(bool isRoot) {
  // The root is exempt from the active check because SetActive(false) has already cleared its own
  // flag by now.
  if ((!isRoot && !_activeSelf) || _destroyed) return;
  // Loops by index and reads the size each time, since OnDisable may add components and reallocate
  // the vector.
  for (size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    if (c._enabledCalled && !c._destroyed) {
      // Cleared before the call, so an OnDisable that disables its own component does not get a
      // second call.
      c._enabledCalled = false;
      c.OnDisable();
    }
  }
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->DeliverDisable(false);
}

SceneObject& SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name));
  SceneObject& ref = *child;
  AdoptChild(std::move(child));
  return ref;
}

SceneObject& SceneObject::CreateChildUnawake(std::string name) {
  SceneObject& ref = CreateChild(std::move(name));
  // Setting the hold after adoption is soon enough, as the new child has no components yet. The
  // caller has to end it with ReleaseWakeHold.
  ref._holdWake = true;
  return ref;
}

// Links the child and hands the scene to its whole subtree, but wakes nothing; that is left to the
// callers.
void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
  child->_parent = this;
  child->SetSceneRecursive(_scene);
  _children.push_back(std::move(child));
}

void SceneObject::DiscardChild(SceneObject& child) {
  if (_scene) {
    _scene->GetRuntime().Destroy(child);
    return;
  }
  // Without a scene the child is deleted right here, and the caller's reference dies with it.
  std::erase_if(_children, [&](const std::unique_ptr<SceneObject>& p) { return p.get() == &child; });
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& c : _children) c->SetSceneRecursive(scene);
}

int SceneObject::SiblingIndex() const {
  if (!_parent) return 0;
  auto& sib = _parent->_children;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& sib = _parent->_children;
  int from = SiblingIndex();
  // Out of range values are clamped: with four siblings, -5 becomes 0 and 99 becomes 3.
  int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from == to) return;
  auto moving = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  // The index is the final position, counted after removal. Moving A to 2 in A B C D leaves B C D,
  // then gives B C A D.
  sib.insert(sib.begin() + to, std::move(moving));
  if (_scene) _scene->GetRuntime().MarkDirty();
}

void SceneObject::SetParent(SceneObject& newParent) {
  if (!_parent || &newParent == _parent) return;
  for (const SceneObject* o = &newParent; o; o = o->_parent)
    if (o == this) return;  // would make a cycle
  bool was = ActiveInHierarchy();
  auto& sib = _parent->_children;
  auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
  // Ownership is held here during the move; erasing the slot while it still owned the object would
  // delete it.
  std::unique_ptr<SceneObject> self = std::move(*it);
  sib.erase(it);
  newParent.AdoptChild(std::move(self));
  PropagateActivation(was);
}

// Takes one name per round: "a/b" looks for child "a", then goes on from it with "b". Destroyed
// children are skipped, the first match in sibling order wins, and an empty path returns this
// object.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : cur->_children)
      if (!c->_destroyed && c->_name == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::FindInChildren(std::string_view name) const {
  if (!_destroyed && _name == name) return const_cast<SceneObject*>(this);
  for (auto& c : _children)
    if (SceneObject* f = c->FindInChildren(name)) return f;
  return nullptr;
}

// Begins with the root's own name, whereas Find starts at the children, so the result can't be
// passed to Find on the root as it is.
std::string SceneObject::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

void SceneObject::AttachComponent(std::unique_ptr<Component> c, Detail::ComponentInjector injector) {
  c->_object = this;
  c->_injector = injector;
  Component& ref = *c;
  _components.push_back(std::move(c));
  // Object and injector are set and the component is stored before it is woken. On an inactive or
  // held object it is not woken here.
  if (Live() && ActiveInHierarchy()) _scene->GetRuntime().WakeComponent(ref);
}

// Builds under a wake hold, so components are not woken while build is still adding to the object.
// If build throws, the partial child is discarded and the exception goes on to the caller.
SceneObject& Instantiate(const Prefab& prefab, SceneObject& parent) {
  SceneObject& obj = parent.CreateChildUnawake(prefab.name.empty() ? "Object" : prefab.name);
  try {
    if (prefab.build) prefab.build(obj);
  } catch (...) {
    parent.DiscardChild(obj);
    throw;
  }
  obj.ReleaseWakeHold();
  // The hold has to be released first, or Live would be false. Inside another template's build the
  // outer hold keeps it false, and waking is left to the outer Instantiate.
  if (obj.Live() && obj.ActiveInHierarchy()) obj.GetScene()->GetRuntime().WakeObject(obj);
  return obj;
}

// Component members that need the object and runtime.

RectTransform& Component::Transform() const { return _object->Transform(); }
Scene* Component::GetScene() const { return _object->GetScene(); }
Runtime* Component::GetRuntime() const {
  Scene* s = GetScene();
  return s ? &s->GetRuntime() : nullptr;
}

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroyed && _object->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // The new flag is kept even when no call can be delivered now.
  if (!_object->Live() || !_object->ActiveInHierarchy() || _destroyed) return;
  if (enabled) {
    GetRuntime()->WakeComponent(*this);
  } else if (_enabledCalled) {
    _enabledCalled = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Runtime* rt = GetRuntime();
  // An object outside a scene has no runtime, so the caller gets an empty handle and the routine
  // is not started.
  if (!rt || _destroyed) return {};
  // The component is passed as the owner, the same key StopAllRoutines uses.
  return rt->Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (Runtime* rt = GetRuntime()) rt->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (Runtime* rt = GetRuntime()) rt->Routines().StopAll(this);
}

}  // namespace Engine
