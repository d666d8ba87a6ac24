/*
 * Builds a scene's object trees, brings them to life and takes them down again. Start fills the
 * container, injects the objects and only then wakes them; Teardown destroys the objects before it
 * disposes the container.
 */
#include "engine/core/scene.h"

#include "engine/core/runtime.h"
#include "engine/di/container.h"

namespace Engine {

Scene::Scene(Runtime& runtime, std::string name, int loadOrder, DiContainer* parentContext)
    : _runtime(runtime),
      _name(std::move(name)),
      _loadOrder(loadOrder),
      _container(std::make_unique<DiContainer>(_name, parentContext)) {}

Scene::~Scene() { Teardown(); }

SceneObject& Scene::CreateRoot(std::string name) {
  auto obj = std::make_unique<SceneObject>(std::move(name));
  obj->SetSceneRecursive(this);
  SceneObject& ref = *obj;
  _roots.push_back(std::move(obj));
  // Before Start, new roots just collect here; Start injects and wakes them together.
  if (_live) _runtime.WakeObject(ref);
  return ref;
}

SceneObject* Scene::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& r : _roots) {
    // Destroyed roots stay listed until they are swept. If a path fails under one root, the next
    // root of that name is tried.
    if (r->IsDestroyed() || r->Name() != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (SceneObject* f = r->Find(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

void Scene::Start(const Installer& extraBindings) {
  DiContainer& c = *_container;
  c.Bind<Scene>().FromInstance(std::shared_ptr<Scene>(this, [](Scene*) {}));
  if (extraBindings) extraBindings(c);
  for (auto& installer : _installers) installer(c);
  // Every tree is injected before any object wakes, so an Awake can rely on injected values across
  // the scene.
  for (size_t i = 0; i < _roots.size(); ++i) c.InjectObjectTree(*_roots[i]);
  _live = true;
  for (size_t i = 0; i < _roots.size(); ++i)
    if (_roots[i]->ActiveSelf()) _runtime.WakeObject(*_roots[i]);
  c.Start();
  _runtime.MarkDirty();
}

void Scene::Teardown() {
  // Makes a second call harmless, such as the destructor's after an explicit Teardown.
  if (!_container) return;
  // By index: an OnDestroy may add roots, which end too.
  for (size_t i = 0; i < _roots.size(); ++i)
    if (!_roots[i]->IsDestroyed()) _runtime.Destroy(*_roots[i]);
  _live = false;
  _container->Dispose();
  _roots.clear();
  _container.reset();
}

}  // namespace Engine
