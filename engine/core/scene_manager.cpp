/*
 * Loads and tears down scenes in a deferred step. Load and Unload only queue requests, and
 * ProcessPending carries them out, unloads before loads. CompleteLoad looks up the builder, picks
 * a parent container, builds and starts the scene, then reports through the operation and the
 * events. _scenes owns the scenes with the base scene at the front, and ParentFor and
 * TeardownScene both rely on that position.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/di/container.h"

namespace Engine {

// Runs in the destructor body, while the members still exist, so SceneUnloaded can still be raised
// for the scenes going down.
SceneManager::~SceneManager() { UnloadAll(); }

// Registering a name again replaces its builder. A queued load looks its builder up on completion,
// so it uses the newer one.
void SceneManager::Register(const std::string& name, SceneBuilder builder) { _builders[name] = std::move(builder); }

std::shared_ptr<SceneLoadOperation> SceneManager::Load(const std::string& name, LoadSceneMode mode,
                                                        Installer extraBindings) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  // The frame number keeps a load from completing in the frame that asked for it: one queued in
  // frame 10 waits for a ProcessPending that sees frame 11 or later.
  _pending.push_back({op, mode, std::move(extraBindings), _runtime.GetClock().FrameCount()});
  return op;
}

void SceneManager::Unload(Scene& scene) {
  if (std::find(_pendingUnloads.begin(), _pendingUnloads.end(), &scene) == _pendingUnloads.end())
    _pendingUnloads.push_back(&scene);
}

void SceneManager::UnloadSceneOf(const SceneObject& object) {
  if (Scene* s = object.GetScene()) Unload(*s);
}

Scene* SceneManager::FindLoaded(const std::string& name) const {
  for (auto& s : _scenes)
    if (s->Name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : _scenes) out.push_back(s.get());
  return out;
}

DiContainer* SceneManager::ParentFor(LoadSceneMode mode) const {
  if (mode == LoadSceneMode::ADDITIVE && !_scenes.empty()) return &_scenes.front()->Container();
  return &_runtime.ProjectContext();
}

void SceneManager::TeardownScene(Scene* scene) {
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& p) { return p.get() == scene; });
  if (it == _scenes.end()) return;
  // The base scene goes last: everything standing on it first, newest first.
  if (it == _scenes.begin()) {
    while (_scenes.size() > 1) TeardownScene(_scenes.back().get());
    // The nested teardowns erased elements from _scenes, so the iterator is taken afresh.
    it = _scenes.begin();
  }
  // A pending unload must not outlive the scene: a later scene could take its address.
  std::erase(_pendingUnloads, scene);
  // The name is copied because the event is raised after the scene has been deleted.
  std::string name = scene->Name();
  std::unique_ptr<Scene> owned = std::move(*it);
  // The scene leaves the list before its Teardown runs, so FindLoaded and LoadedScenes no longer
  // return it to code called from there.
  _scenes.erase(it);
  owned->Teardown();
  owned.reset();
  SceneUnloaded.Raise(name);
}

// Unlike a queued load, this runs no builder, passes no extra bindings and does not raise
// SceneLoaded.
Scene& SceneManager::CreateScene(const std::string& name, LoadSceneMode mode) {
  if (mode == LoadSceneMode::SINGLE) UnloadAll();
  DiContainer* parent = ParentFor(mode);
  auto scene = std::make_unique<Scene>(_runtime, name, _nextLoadOrder++, parent);
  Scene& ref = *scene;
  _scenes.push_back(std::move(scene));
  ref.Start({});
  return ref;
}

void SceneManager::ProcessPending() {
  auto unloads = std::move(_pendingUnloads);
  _pendingUnloads.clear();
  // Unloading the base scene takes the added ones with it. If one of those follows in this list,
  // TeardownScene does not find it and returns.
  for (Scene* s : unloads) TeardownScene(s);

  int64_t frame = _runtime.GetClock().FrameCount();
  // Due loads are moved out first, so a callback that calls Load can append to _pending without
  // disturbing this loop.
  std::vector<Pending> ready;
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (it->requestFrame < frame) {
      ready.push_back(std::move(*it));
      it = _pending.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : ready) {
    // One failing load or callback does not swallow the others of this frame.
    try {
      CompleteLoad(p);
    } catch (const std::exception& e) {
      Log::Error("Loading scene '" + p.op->sceneName + "' failed: " + e.what());
    } catch (...) {
      Log::Error("Loading scene '" + p.op->sceneName + "' failed");
    }
  }
}

void SceneManager::CompleteLoad(Pending& p) {
  auto builder = _builders.find(p.op->sceneName);
  if (builder == _builders.end()) {
    Log::Error("Scene '" + p.op->sceneName + "' couldn't be loaded because it has not been registered");
    // An unknown name still finishes the operation, with succeeded left false. This comes before
    // the SINGLE unload, so the loaded scenes stay up.
    p.op->isDone = true;
    if (p.op->completed) p.op->completed(*p.op);
    return;
  }
  if (p.mode == LoadSceneMode::SINGLE) UnloadAll();
  auto scene = std::make_unique<Scene>(_runtime, p.op->sceneName, _nextLoadOrder++, ParentFor(p.mode));
  Scene& ref = *scene;
  // The scene must be in _scenes before it is built, since TeardownScene finds it there if
  // building or starting throws. That path raises SceneUnloaded for a scene that never had
  // SceneLoaded.
  _scenes.push_back(std::move(scene));
  try {
    builder->second(ref);
    ref.Start(p.extraBindings);
    p.op->succeeded = true;
    p.op->scene = &ref;
  } catch (const std::exception& e) {
    Log::Error("Scene '" + p.op->sceneName + "' failed to start: " + e.what());
    TeardownScene(&ref);
  }
  p.op->isDone = true;
  if (p.op->succeeded) SceneLoaded.Raise(ref);
  if (p.op->completed) p.op->completed(*p.op);
}

void SceneManager::UnloadAll() {
  while (!_scenes.empty()) TeardownScene(_scenes.front().get());
}

}  // namespace Engine
