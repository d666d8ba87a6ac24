#include "engine/core/runtime.h"

#include <exception>
#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "engine/di/container.h"

namespace Engine {

Runtime::Runtime(Options options)
    : _appInfo(std::move(options.appInfo)),
      _clock(options.clockMode),
      _random(options.randomSeed),
      _routines(_clock),
      _project(std::make_unique<DiContainer>("project")),
      _scenes(std::make_unique<SceneManager>(*this)) {
  auto borrow = [](auto* p) { return std::shared_ptr<std::remove_pointer_t<decltype(p)>>(p, [](auto*) {}); };
  _project->Bind<Runtime>().FromInstance(borrow(this));
  _project->Bind<Clock>().FromInstance(borrow(&_clock));
  _project->Bind<Random>().FromInstance(borrow(&_random));
  _project->Bind<RoutineScheduler>().FromInstance(borrow(&_routines));
  _project->Bind<SceneManager>().FromInstance(borrow(_scenes.get()));
  _project->Bind<AppInfo>().FromInstance(borrow(&_appInfo));
}

Runtime::~Runtime() {
  _scenes->UnloadAll();
  RemoveDestroyed();
  _project->Dispose();
}

void Runtime::AddFrameStep(FrameStage stage, std::function<void()> step) {
  _steps[static_cast<size_t>(stage)].push_back(std::move(step));
}

void Runtime::Frame() {
  auto guarded = [](auto&& f, const char* what) {
    try {
      f();
    } catch (const std::exception& e) {
      Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
      Log::Error(std::string(what) + " failed");
    }
  };
  auto run = [&](FrameStage stage) {
    auto& steps = _steps[static_cast<size_t>(stage)];
    for (size_t i = 0; i < steps.size(); ++i) guarded(steps[i], "Frame step");
  };
  _clock.BeginFrame();
  // Services bound to the project before the first frame are made and initialised now.
  guarded([&] { _project->Start(); }, "Starting the project context");
  guarded([&] { StartPendingComponents(); }, "Start");
  run(FrameStage::INPUT);
  run(FrameStage::POINTER_DISPATCH);
  guarded([&] { _routines.Step(); }, "Routines");
  run(FrameStage::ROUTINES);
  run(FrameStage::TWEENS);
  guarded([&] { _scenes->ProcessPending(); }, "Scene loading");
  run(FrameStage::LOADS);
  guarded([&] { LateUpdateAll(); }, "LateUpdate");
  run(FrameStage::LATE_UPDATE);
  run(FrameStage::LAYOUT);
  run(FrameStage::DRAW);
  guarded([&] { RemoveDestroyed(); }, "Releasing destroyed objects");
}

double Runtime::SecondsUntilNextWork() const {
  if (_dirty || _scenes->HasPendingLoads() || _routines.Count() > 0) return 0;
  double soonest = std::numeric_limits<double>::infinity();
  for (auto& q : _wakeQueries) soonest = std::min(soonest, q());
  return std::max(soonest, 0.0);
}

void Runtime::RunFrames(int count) {
  for (int i = 0; i < count && !_quit; ++i) Frame();
}

void Runtime::WakeComponent(Component& c) {
  if (c._destroyed) return;
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
  }
  if (c._enabled && !c._enabledCalled && !c._destroyed && c._object->ActiveInHierarchy()) {
    c._enabledCalled = true;
    c.OnEnable();
  }
}

void Runtime::WakeObject(SceneObject& object) {
  if (object._destroyed || !object.ActiveInHierarchy() || !object.Live()) return;
  for (size_t i = 0; i < object._components.size(); ++i) WakeComponent(*object._components[i]);
  for (size_t i = 0; i < object._children.size(); ++i) WakeObject(*object._children[i]);
}

void Runtime::StartTree(SceneObject& o) {
  if (o._destroyed || !o._activeSelf) return;
  for (size_t i = 0; i < o._components.size(); ++i) {
    Component& c = *o._components[i];
    if (!c._started && c._enabledCalled && !c._destroyed) {
      c._started = true;
      c.Start();
    }
  }
  for (size_t i = 0; i < o._children.size(); ++i) StartTree(*o._children[i]);
}

void Runtime::StartPendingComponents() {
  auto& scenes = _scenes->_scenes;
  for (size_t s = 0; s < scenes.size(); ++s) {
    Scene& scene = *scenes[s];
    if (!scene.IsLive()) continue;
    for (size_t i = 0; i < scene._roots.size(); ++i) StartTree(*scene._roots[i]);
  }
}

void Runtime::LateUpdateTree(SceneObject& o) {
  if (o._destroyed || !o._activeSelf) return;
  for (size_t i = 0; i < o._components.size(); ++i) {
    Component& c = *o._components[i];
    if (c._started && c._enabledCalled && !c._destroyed) c.LateUpdate();
  }
  for (size_t i = 0; i < o._children.size(); ++i) LateUpdateTree(*o._children[i]);
}

void Runtime::LateUpdateAll() {
  auto& scenes = _scenes->_scenes;
  for (size_t s = 0; s < scenes.size(); ++s) {
    Scene& scene = *scenes[s];
    if (!scene.IsLive()) continue;
    for (size_t i = 0; i < scene._roots.size(); ++i) LateUpdateTree(*scene._roots[i]);
    scene.Container().LateTick();
  }
  _project->LateTick();
}

void Runtime::EndObject(SceneObject& object, bool deliverDisable) {
  object._ending = true;
  // Every OnEnable delivered is matched by OnDisable, even mid-deactivation.
  for (size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._destroyed) continue;
    if (deliverDisable && c._enabledCalled) {
      c._enabledCalled = false;
      c.OnDisable();
    }
  }
  for (size_t i = 0; i < object._children.size(); ++i)
    if (!object._children[i]->_destroyed) EndObject(*object._children[i], deliverDisable);
  for (size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._destroyed || c._destroying) continue;
    c._destroying = true;
    if (c._awoken) c.OnDestroy();
    c._destroyed = true;
    *c._destroyedFlag = true;
    _routines.StopAll(&c);  // also what OnDestroy started
  }
  object._destroyed = true;
  *object._destroyedFlag = true;
  ObjectDestroyed.Raise(object);
}

void Runtime::Destroy(SceneObject& object) {
  if (object._destroyed || object._ending) return;
  EndObject(object, true);
  _removalPending = true;
  MarkDirty();
}

void Runtime::Destroy(Component& c) {
  if (c._destroyed || c._destroying) return;
  c._destroying = true;  // a second Destroy from its own callbacks does nothing
  if (c._enabledCalled) {
    c._enabledCalled = false;
    c.OnDisable();
  }
  if (c._awoken) c.OnDestroy();
  c._destroyed = true;
  *c._destroyedFlag = true;
  _routines.StopAll(&c);
  _removalPending = true;
  MarkDirty();
}

void Runtime::SweepTree(SceneObject& o) {
  for (auto& c : o._components)
    if (c->_destroyed) _deadComponents.push_back(std::move(c));
  std::erase_if(o._components, [](auto& c) { return !c; });
  for (auto& k : o._children)
    if (k->_destroyed) _deadObjects.push_back(std::move(k));
  std::erase_if(o._children, [](auto& k) { return !k; });
  for (size_t i = 0; i < o._children.size(); ++i) SweepTree(*o._children[i]);
}

void Runtime::RemoveDestroyed() {
  while (_removalPending) {
    _removalPending = false;
    auto& scenes = _scenes->_scenes;
    for (size_t s = 0; s < scenes.size(); ++s) {
      auto& roots = scenes[s]->_roots;
      for (auto& r : roots)
        if (r->_destroyed) _deadObjects.push_back(std::move(r));
      std::erase_if(roots, [](auto& r) { return !r; });
      for (size_t i = 0; i < roots.size(); ++i) SweepTree(*roots[i]);
    }
    // Freed outside the walk: a destructor may destroy more, which the next pass sweeps.
    auto components = std::move(_deadComponents);
    auto objects = std::move(_deadObjects);
    _deadComponents.clear();
    _deadObjects.clear();
    components.clear();
    objects.clear();
  }
}

}  // namespace Engine
