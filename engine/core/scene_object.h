#pragma once
// An object of a scene hierarchy: a name, an active flag, owned children in sibling order,
// owned components and a rect transform.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"

namespace Engine {

// A template object: copies are made by building it again under a parent. Fields holding one
// end in "Template".
struct Prefab {
  std::string name;
  std::function<void(SceneObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

// A copy of a template without injection; awake when this returns (if its parent is live).
SceneObject& Instantiate(const Prefab& prefab, SceneObject& parent);

class SceneObject {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  RectTransform& Transform() { return _transform; }
  const RectTransform& Transform() const { return _transform; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyed() const { return _destroyed; }
  std::shared_ptr<const bool> DestroyedFlag() const { return _destroyedFlag; }

  // Hierarchy.
  SceneObject* Parent() const { return _parent; }
  Scene* GetScene() const { return _scene; }
  SceneObject& CreateChild(std::string name);
  // A child whose components are not woken until Release: used while a template builds it.
  SceneObject& CreateChildUnawake(std::string name);
  size_t ChildCount() const { return _children.size(); }
  SceneObject& Child(size_t index) const { return *_children[index]; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(_parent ? _parent->_children.size() : 0) - 1); }
  // Moves this object under another parent (of the same scene), at the end of its children.
  void SetParent(SceneObject& newParent);
  // Finds a direct child by name, or a descendant by a path "a/b/c".
  SceneObject* Find(std::string_view path) const;
  // Finds a descendant (depth first, self included) by name.
  SceneObject* FindInChildren(std::string_view name) const;
  std::string Path() const;
  // In a started scene and not held by a template being built: components get their calls.
  bool Live() const;
  void ReleaseWakeHold() { _holdWake = false; }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T& GetOrAddComponent();
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class Component;
  friend class Runtime;
  friend class Scene;
  friend class DiContainer;
  friend SceneObject& Instantiate(const Prefab& prefab, SceneObject& parent);

  void AttachComponent(std::unique_ptr<Component> c, Detail::ComponentInjector injector);
  void AdoptChild(std::unique_ptr<SceneObject> child);
  void SetSceneRecursive(Scene* scene);
  // Drops a child whose making failed: ended through the runtime when there is one.
  void DiscardChild(SceneObject& child);

  // Hierarchy activation changed from wasActive: deliver enable or disable calls below.
  void PropagateActivation(bool wasActive);
  void DeliverDisable(bool isRoot);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  std::string _name;
  bool _activeSelf = true;
  bool _destroyed = false;
  bool _holdWake = false;
  bool _ending = false;  // being destroyed: what is added meanwhile is not woken
  std::shared_ptr<bool> _destroyedFlag = std::make_shared<bool>(false);
  SceneObject* _parent = nullptr;
  Scene* _scene = nullptr;
  RectTransform _transform;
  std::vector<std::unique_ptr<SceneObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  Detail::ComponentInjector injector = nullptr;
  if constexpr (requires { &T::Inject; }) injector = &Detail::InjectThunk<T>;
  AttachComponent(std::move(c), injector);
  return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (auto& c : _components)
    if (!c->_destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T& SceneObject::GetOrAddComponent() {
  if (T* t = GetComponent<T>()) return *t;
  return AddComponent<T>();
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : _components)
    if (!c->_destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (_destroyed || (!includeInactive && !ActiveInHierarchy())) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& child : _children)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (_destroyed || (!includeInactive && !_activeSelf)) return;
  for (auto& c : _components)
    if (!c->_destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& child : _children) child->CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->_parent)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _object->GetComponent<T>();
}

}  // namespace Engine

// The container defines InjectThunk; every user of AddComponent gets it with this header.
#include "engine/di/container.h"
