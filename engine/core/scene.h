#pragma once
// A loaded scene: its root objects and the dependency-injection context they are injected from.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace Engine {

class DiContainer;
class Runtime;
using Installer = std::function<void(DiContainer&)>;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name, int loadOrder, DiContainer* parentContext);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  // Breaks draw-order ties between canvases of equal sort order: later loads draw on top.
  int LoadOrder() const { return _loadOrder; }
  Runtime& GetRuntime() const { return _runtime; }
  DiContainer& Container() const { return *_container; }
  bool IsLive() const { return _live; }

  SceneObject& CreateRoot(std::string name);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
  // A root by name, or a path "root/child/grandchild".
  SceneObject* Find(std::string_view path) const;
  // Installers run in order when the scene starts, after the load's extra bindings.
  void AddInstaller(Installer installer) { _installers.push_back(std::move(installer)); }

  // Runs installers, injects and wakes the objects: the scene is live afterwards.
  void Start(const Installer& extraBindings);
  // Destroys the objects, then disposes the context.
  void Teardown();

 private:
  friend class Runtime;
  Runtime& _runtime;
  std::string _name;
  int _loadOrder;
  std::unique_ptr<DiContainer> _container;
  std::vector<std::unique_ptr<SceneObject>> _roots;
  std::vector<Installer> _installers;
  bool _live = false;
};

}  // namespace Engine
