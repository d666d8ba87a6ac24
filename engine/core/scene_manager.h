#pragma once
// Scenes registered by name with builder functions, loaded as the only scene or added on top.
// A load completes on a later frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace Engine {

enum class LoadSceneMode { SINGLE = 0, ADDITIVE = 1 };

// Makes a scene's objects and lists its installers.
using SceneBuilder = std::function<void(Scene&)>;

struct SceneLoadOperation {
  std::string sceneName;
  bool isDone = false;
  bool succeeded = false;
  Scene* scene = nullptr;
  std::function<void(SceneLoadOperation&)> completed;
};

class SceneManager {
 public:
  explicit SceneManager(Runtime& runtime) : _runtime(runtime) {}
  ~SceneManager();

  void Register(const std::string& name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const { return _builders.count(name) > 0; }

  // Extra bindings run in the new scene's context before its own installers. A single load tears
  // down the added scenes (newest first), then the base scene. Additive scenes' contexts have the
  // base scene's context as parent; the base scene's parent is the project context.
  std::shared_ptr<SceneLoadOperation> Load(const std::string& name, LoadSceneMode mode,
                                           Installer extraBindings = {});
  // Unloads on the next loads step; unloading the base scene unloads everything.
  void Unload(Scene& scene);
  void UnloadSceneOf(const SceneObject& object);
  Scene* FindLoaded(const std::string& name) const;
  Scene* BaseScene() const { return _scenes.empty() ? nullptr : _scenes.front().get(); }
  std::vector<Scene*> LoadedScenes() const;
  bool HasPendingLoads() const { return !_pending.empty() || !_pendingUnloads.empty(); }

  // A live, empty scene made at once (tests and tools).
  Scene& CreateScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::ADDITIVE);

  // The frame's loads step.
  void ProcessPending();
  void UnloadAll();

  Event<Scene&> SceneLoaded;
  Event<const std::string&> SceneUnloaded;

 private:
  friend class Runtime;
  struct Pending {
    std::shared_ptr<SceneLoadOperation> op;
    LoadSceneMode mode;
    Installer extraBindings;
    int64_t requestFrame;
  };
  void TeardownScene(Scene* scene);
  void CompleteLoad(Pending& p);
  DiContainer* ParentFor(LoadSceneMode mode) const;

  Runtime& _runtime;
  std::map<std::string, SceneBuilder> _builders;
  std::vector<std::unique_ptr<Scene>> _scenes;  // base first, then additive in load order
  std::vector<Pending> _pending;
  std::vector<Scene*> _pendingUnloads;
  int _nextLoadOrder = 0;
};

}  // namespace Engine
