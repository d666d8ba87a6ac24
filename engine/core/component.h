#pragma once
// Behaviour attached to a scene object. The engine calls, always in this order: injection (when
// made through the container), Awake, OnEnable, Start (before the first frame it is active),
// LateUpdate (after each frame), OnDisable, OnDestroy.
#include <memory>
#include <vector>

#include "engine/core/rect_transform.h"
#include "engine/core/routine.h"

namespace Engine {

class Component;
class DiContainer;
class Runtime;
class Scene;
class SceneObject;

namespace Detail {
using ComponentInjector = void (*)(Component&, DiContainer&);
// Defined with the container; calls the component's Inject method with resolved arguments.
template <class T>
void InjectThunk(Component& c, DiContainer& container);
}  // namespace Detail

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *_object; }
  RectTransform& Transform() const;
  Scene* GetScene() const;
  Runtime* GetRuntime() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return _destroyed; }
  // Shared flag that turns true when this component is destroyed: lets others hold a link safely.
  std::shared_ptr<const bool> DestroyedFlag() const { return _destroyedFlag; }

  template <class T>
  T* GetComponent() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class DiContainer;

  SceneObject* _object = nullptr;
  Detail::ComponentInjector _injector = nullptr;
  bool _enabled = true;
  bool _injected = false;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;  // OnEnable delivered and not yet matched by OnDisable
  bool _destroyed = false;
  bool _destroying = false;  // its disable and destroy calls are under way
  std::shared_ptr<bool> _destroyedFlag = std::make_shared<bool>(false);
  // What Inject was given: kept while the component lives, so a rebind cannot pull it away.
  std::vector<std::shared_ptr<void>> _injectedDeps;
};

// A link to a component that reads as null once the component is destroyed.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* c) : _c(c), _flag(c ? c->DestroyedFlag() : nullptr) {}  // NOLINT: implicit by design
  T* Get() const { return (_c && !*_flag) ? _c : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* _c = nullptr;
  std::shared_ptr<const bool> _flag;
};

}  // namespace Engine
