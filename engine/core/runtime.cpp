/*
 * Drives the frame loop and the life cycle of scene objects and their components. Frame calls the
 * built-in work and the steps added by modules in a fixed order, and ends by removing what was
 * destroyed on the way. Waking, starting, late updates and ending walk the object trees and are
 * steered by flags on each component, so Awake and Start run at most once and OnEnable pairs with
 * OnDisable. Destroying only ends and flags an object; RemoveDestroyed takes it out of the trees
 * later.
 */
#include "engine/core/runtime.h"

#include <exception>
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
  // The empty deleter lets the container hand out shared pointers to objects this runtime owns.
  // With a normal deleter they would be deleted a second time.
  auto borrow = [](auto* p) { return std::shared_ptr<std::remove_pointer_t<decltype(p)>>(p, [](auto*) {}); };
  _project->Bind<Runtime>().FromInstance(borrow(this));
  _project->Bind<Clock>().FromInstance(borrow(&_clock));
  _project->Bind<Random>().FromInstance(borrow(&_random));
  _project->Bind<RoutineScheduler>().FromInstance(borrow(&_routines));
  _project->Bind<SceneManager>().FromInstance(borrow(_scenes.get()));
  _project->Bind<AppInfo>().FromInstance(borrow(&_appInfo));
}

Runtime::~Runtime() {
  // Scenes unload while the routines and the project container still exist, since a scene's
  // teardown ends its objects through this runtime.
  _scenes->UnloadAll();
  RemoveDestroyed();
  _project->Dispose();
}

void Runtime::AddFrameStep(FrameStage stage, std::function<void()> step) {
  _steps[static_cast<size_t>(stage)].push_back(std::move(step));
}

void Runtime::Frame() {
  auto run = [&](FrameStage stage) {
    auto& steps = _steps[static_cast<size_t>(stage)];
    for (size_t i = 0; i < steps.size(); ++i) {
      // Catching per step means that one failing step does not keep the later ones of its stage
      // from running.
      try {
        steps[i]();
      } catch (const std::exception& e) {
        Log::Error(std::string("Frame step failed: ") + e.what());
      }
    }
  };
  auto guarded = [&](auto&& f, const char* what) {
    try {
      f();
    } catch (const std::exception& e) {
      Log::Error(std::string(what) + " failed: " + e.what());
    }
  };
  _clock.BeginFrame();
  // Components enabled after this point in a frame get their Start in the next frame, before input
  // is handled.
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
  // Removal comes last, so references to objects destroyed during the stages above stay valid
  // until here.
  RemoveDestroyed();
}

double Runtime::SecondsUntilNextWork() const {
  if (_dirty || _scenes->HasPendingLoads() || _routines.Count() > 0) return 0;
  // Without any queries the answer stays infinity. Queries answering 2.5 and 0.4 give 0.4, and a
  // negative answer becomes 0.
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
    // Set before the call, so that waking this component again from within its own Awake does not
    // run Awake twice.
    c._awoken = true;
    c.Awake();
  }
  // Tested after Awake because that call may have disabled or destroyed the component or
  // deactivated its object.
  if (c._enabled && !c._enabledCalled && !c._destroyed && c._object->ActiveInHierarchy()) {
    c._enabledCalled = true;
    c.OnEnable();
  }
}

void Runtime::WakeObject(SceneObject& object) {
  if (object._destroyed || !object.ActiveInHierarchy() || !object.Live()) return;
  // Loops by index and reads the size each time, because an Awake or OnEnable may add components
  // or children and so invalidate iterators.
  for (size_t i = 0; i < object._components.size(); ++i) WakeComponent(*object._components[i]);
  for (size_t i = 0; i < object._children.size(); ++i) WakeObject(*object._children[i]);
}

void Runtime::StartPendingComponents() {
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    // Testing the object's own flag is enough: the walk starts at the roots and never goes below
    // an inactive object.
    if (o._destroyed || !o._activeSelf) return;
    for (size_t i = 0; i < o._components.size(); ++i) {
      Component& c = *o._components[i];
      // A component that has not had OnEnable is passed over and stays pending, so Start comes in
      // a later frame once it has been enabled.
      if (!c._started && c._enabledCalled && !c._destroyed) {
        c._started = true;
        c.Start();
      }
    }
    for (size_t i = 0; i < o._children.size(); ++i) walk(*o._children[i]);
  };
  for (Scene* s : _scenes->LoadedScenes())
    if (s->IsLive())
      for (size_t i = 0; i < s->Roots().size(); ++i) walk(*s->Roots()[i]);
}

void Runtime::LateUpdateAll() {
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    if (o._destroyed || !o._activeSelf) return;
    for (size_t i = 0; i < o._components.size(); ++i) {
      Component& c = *o._components[i];
      if (c._started && c._enabledCalled && !c._destroyed) c.LateUpdate();
    }
    for (size_t i = 0; i < o._children.size(); ++i) walk(*o._children[i]);
  };
  for (Scene* s : _scenes->LoadedScenes()) {
    if (!s->IsLive()) continue;
    for (size_t i = 0; i < s->Roots().size(); ++i) walk(*s->Roots()[i]);
    // The scene's container ticks after all LateUpdate calls of that scene's objects.
    s->Container().LateTick();
  }
}

void Runtime::EndObject(SceneObject& object, bool deliverDisable) {
  // Worked out once, before any callback can change the state, and handed down so that children of
  // an inactive object get no OnDisable.
  bool active = deliverDisable && object.ActiveInHierarchy() && object.Live();
  for (size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._destroyed) continue;
    if (active && c._enabledCalled) {
      c._enabledCalled = false;
      c.OnDisable();
    }
  }
  // Children end between the two loops: this object's components are disabled before its children
  // end, and get OnDestroy after them.
  for (size_t i = 0; i < object._children.size(); ++i)
    if (!object._children[i]->_destroyed) EndObject(*object._children[i], active);
  for (size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._destroyed) continue;
    if (c._awoken) c.OnDestroy();
    c._destroyed = true;
    *c._destroyedFlag = true;
    // Routines are matched by owner address, so this ends those started with this component as
    // owner.
    _routines.StopAll(&c);
  }
  object._destroyed = true;
  *object._destroyedFlag = true;
  // Raised after the flags are set, so listeners already see the object as destroyed.
  ObjectDestroyed.Raise(object);
}

void Runtime::Destroy(SceneObject& object) {
  if (object._destroyed) return;
  EndObject(object, true);
  _removalPending = true;
  MarkDirty();
}

void Runtime::Destroy(Component& c) {
  if (c._destroyed) return;
  if (c._enabledCalled) {
    c._enabledCalled = false;
    c.OnDisable();
  }
  if (c._awoken) c.OnDestroy();
  c._destroyed = true;
  *c._destroyedFlag = true;
  _routines.StopAll(&c);
  _removalPending = true;
}

void Runtime::RemoveDestroyed() {
  if (!_removalPending) return;
  // Cleared before the sweep, so that a Destroy called from a destructor during it asks for
  // another sweep.
  _removalPending = false;
  std::function<void(SceneObject&)> sweep = [&](SceneObject& o) {
    auto& comps = o._components;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [](auto& c) { return c->_destroyed; }), comps.end());
    auto& kids = o._children;
    kids.erase(std::remove_if(kids.begin(), kids.end(), [](auto& k) { return k->_destroyed; }), kids.end());
    for (auto& k : kids) sweep(*k);
  };
  for (Scene* s : _scenes->LoadedScenes()) {
    auto& roots = s->_roots;
    roots.erase(std::remove_if(roots.begin(), roots.end(), [](auto& r) { return r->_destroyed; }), roots.end());
    for (auto& r : roots) sweep(*r);
  }
}

}  // namespace Engine
