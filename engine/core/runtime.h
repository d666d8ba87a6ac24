#pragma once
// The engine: clock, random source, routines, scenes and the project context, and the frame
// loop in its fixed order. The same loop runs in a window and headless.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/app_info.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"

namespace Engine {

class DiContainer;

enum class FrameStage {
  INPUT = 0,
  POINTER_DISPATCH,
  ROUTINES,
  TWEENS,
  LOADS,
  LATE_UPDATE,
  LAYOUT,
  DRAW,
  COUNT
};

class Runtime {
 public:
  struct Options {
    Clock::Mode clockMode = Clock::Mode::MANUAL;
    uint64_t randomSeed = 0x5EED;
    AppInfo appInfo;
  };
  explicit Runtime(Options options);
  Runtime() : Runtime(Options{}) {}
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Clock& GetClock() { return _clock; }
  Random& GetRandom() { return _random; }
  RoutineScheduler& Routines() { return _routines; }
  SceneManager& Scenes() { return *_scenes; }
  DiContainer& ProjectContext() { return *_project; }
  AppInfo& GetAppInfo() { return _appInfo; }

  // Modules hook their work into the frame: input, pointer dispatch, tweens, asset loads,
  // layout and drawing. Steps of one stage run in the order they were added.
  void AddFrameStep(FrameStage stage, std::function<void()> step);
  void Frame();
  void RunFrames(int count);

  // Ends the object now (disable and destroy calls, its routines stop, ObjectDestroyed is raised
  // so its tweens die); its memory goes at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  Event<const SceneObject&> ObjectDestroyed;

  void RequestQuit() { _quit = true; }
  bool QuitRequested() const { return _quit; }
  // Something changed that should be drawn; a windowed loop sleeps while nothing is dirty.
  void MarkDirty() { _dirty = true; }
  bool ConsumeDirty() { bool d = _dirty; _dirty = false; return d; }
  bool IsDirty() const { return _dirty; }
  // Modules say how soon they need another frame (seconds; 0 at once, infinity never) so a
  // windowed loop can sleep until then. Routines and pending loads always ask for the next frame.
  void AddWakeQuery(std::function<double()> query) { _wakeQueries.push_back(std::move(query)); }
  double SecondsUntilNextWork() const;

  // Lifecycle plumbing used by scenes and objects.
  void WakeObject(SceneObject& object);
  void WakeComponent(Component& c);

 private:
  void StartPendingComponents();
  void LateUpdateAll();
  void RemoveDestroyed();
  void EndObject(SceneObject& object, bool deliverDisable);

  AppInfo _appInfo;
  Clock _clock;
  Random _random;
  RoutineScheduler _routines;
  std::unique_ptr<DiContainer> _project;
  std::unique_ptr<SceneManager> _scenes;
  std::array<std::vector<std::function<void()>>, static_cast<size_t>(FrameStage::COUNT)> _steps;
  std::vector<std::function<double()>> _wakeQueries;
  bool _removalPending = false;
  bool _quit = false;
  bool _dirty = true;
};

}  // namespace Engine
