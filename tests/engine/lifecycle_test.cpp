#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/di/container.h"

using namespace Engine;

namespace {

struct Journal {
  std::vector<std::string> calls;
};

class Recorder : public Component {
 public:
  explicit Recorder(Journal* j = nullptr, std::string tag = "r") : _j(j), _tag(std::move(tag)) {}
  void Inject(Journal& j) {
    _j = &j;
    Note("inject");
  }
  void Note(const std::string& what) {
    if (_j) _j->calls.push_back(_tag + ":" + what);
  }

 protected:
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void LateUpdate() override { if (!_late++) Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  Journal* _j;
  std::string _tag;
  int _late = 0;
};

std::shared_ptr<Journal> BindJournal(DiContainer& c) {
  auto j = std::make_shared<Journal>();
  c.Bind<Journal>().FromInstance(j);
  return j;
}

}  // namespace

TEST(Lifecycle, SceneObjectsGetCallsInOrder) {
  Runtime rt;
  std::shared_ptr<Journal> journal;
  rt.Scenes().Register("s", [&](Scene& s) {
    s.AddInstaller([&](DiContainer& c) { journal = BindJournal(c); });
    s.CreateRoot("root").AddComponent<Recorder>();
  });
  rt.Scenes().Load("s", LoadSceneMode::SINGLE);
  rt.RunFrames(3);
  Scene* scene = rt.Scenes().FindLoaded("s");
  ASSERT_NE(scene, nullptr);
  rt.Destroy(*scene->Find("root"));
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"r:inject", "r:awake", "r:enable", "r:start", "r:late",
                                                      "r:disable", "r:destroy"}));
}

TEST(Lifecycle, LoadCompletesOnALaterFrame) {
  Runtime rt;
  rt.Scenes().Register("s", [](Scene& s) { s.CreateRoot("a"); });
  auto op = rt.Scenes().Load("s", LoadSceneMode::SINGLE);
  EXPECT_FALSE(op->isDone);
  rt.Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->succeeded);
  EXPECT_EQ(rt.Scenes().FindLoaded("s"), op->scene);
}

TEST(Lifecycle, CopyThroughContainerIsInjectedAndAwakeOnReturn) {
  Runtime rt;
  Scene& s = rt.Scenes().CreateScene("s");
  auto journal = BindJournal(s.Container());
  Prefab prefab{"card", [](SceneObject& o) {
                  o.AddComponent<Recorder>(nullptr, "p");
                  o.CreateChild("child").AddComponent<Recorder>(nullptr, "c");
                }};
  SceneObject& root = s.CreateRoot("root");
  SceneObject& copy = s.Container().InstantiatePrefab(prefab, root);
  EXPECT_EQ(journal->calls,
            (std::vector<std::string>{"p:inject", "c:inject", "p:awake", "p:enable", "c:awake", "c:enable"}));
  EXPECT_EQ(copy.Name(), "card");
  EXPECT_NE(copy.Find("child"), nullptr);
}

TEST(Lifecycle, ActivationTogglesEnableAndDisableBelow) {
  Journal j;  // outlives the runtime, which still calls the components at teardown
  Runtime rt;
  Scene& s = rt.Scenes().CreateScene("s");
  SceneObject& parent = s.CreateRoot("p");
  SceneObject& child = parent.CreateChild("c");
  child.AddComponent<Recorder>(&j, "c");
  parent.SetActive(false);
  child.SetActive(false);
  parent.SetActive(true);  // child still inactive itself
  child.SetActive(true);
  EXPECT_EQ(j.calls, (std::vector<std::string>{"c:awake", "c:enable", "c:disable", "c:enable"}));
  EXPECT_FALSE(child.IsDestroyed());
}

TEST(Lifecycle, InactiveObjectIsNotWokenUntilActivated) {
  Journal j;  // outlives the runtime, which still calls the components at teardown
  Runtime rt;
  Scene& s = rt.Scenes().CreateScene("s");
  SceneObject& o = s.CreateRoot("o");
  o.SetActive(false);
  o.AddComponent<Recorder>(&j, "x");
  rt.Frame();
  EXPECT_TRUE(j.calls.empty());
  o.SetActive(true);
  rt.Frame();
  EXPECT_EQ(j.calls, (std::vector<std::string>{"x:awake", "x:enable", "x:start", "x:late"}));
}

TEST(Lifecycle, DestructionEndsRoutinesAndFreesAtFrameEnd) {
  Journal j;  // outlives the runtime, which still calls the components at teardown
  Runtime rt;
  Scene& s = rt.Scenes().CreateScene("s");
  SceneObject& o = s.CreateRoot("o");
  auto& rec = o.AddComponent<Recorder>(&j, "x");
  int ticks = 0;
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  rec.StartRoutine(loop());
  rt.Frame();
  ComponentRef<Recorder> ref(&rec);
  rt.Destroy(o);
  EXPECT_FALSE(ref);
  EXPECT_EQ(rt.Routines().Count(), 0u);
  int before = ticks;
  rt.Frame();
  EXPECT_EQ(ticks, before);
  EXPECT_EQ(s.Find("o"), nullptr);
}

TEST(Lifecycle, HierarchyQueries) {
  Runtime rt;
  Scene& s = rt.Scenes().CreateScene("s");
  SceneObject& root = s.CreateRoot("root");
  SceneObject& a = root.CreateChild("a");
  SceneObject& b = root.CreateChild("b");
  b.CreateChild("deep").AddComponent<Recorder>();
  EXPECT_EQ(s.Find("root/b/deep"), b.Find("deep"));
  EXPECT_EQ(root.FindInChildren("deep"), b.Find("deep"));
  EXPECT_NE(root.GetComponentInChildren<Recorder>(), nullptr);
  b.SetAsFirstSibling();
  EXPECT_EQ(b.SiblingIndex(), 0);
  EXPECT_EQ(a.SiblingIndex(), 1);
  auto& r1 = a.GetOrAddComponent<Recorder>();
  EXPECT_EQ(&a.GetOrAddComponent<Recorder>(), &r1);
  a.SetParent(b);
  EXPECT_EQ(a.Parent(), &b);
  EXPECT_EQ(a.Path(), "root/b/a");
}

TEST(SceneLoading, SingleLoadTearsDownAddedScenesFirstAndHandsExtraBindings) {
  Runtime rt;
  std::vector<std::string> order;
  struct Marker : Component {
    std::vector<std::string>* order;
    std::string name;
    Marker(std::vector<std::string>* o, std::string n) : order(o), name(std::move(n)) {}
    void OnDestroy() override { order->push_back(name); }
  };
  struct Token {
    int value = 0;
  };
  int seen = -1;
  rt.Scenes().Register("root", [&](Scene& s) { s.CreateRoot("r").AddComponent<Marker>(&order, "root"); });
  rt.Scenes().Register("screen", [&](Scene& s) {
    s.CreateRoot("r").AddComponent<Marker>(&order, s.Name());
    s.AddInstaller([&](DiContainer& c) { seen = c.Resolve<Token>().value; });
  });
  rt.Scenes().Register("menu", [&](Scene& s) { s.AddInstaller([&](DiContainer& c) { seen = c.Resolve<Token>().value; }); });
  rt.Scenes().Load("root", LoadSceneMode::SINGLE, [](DiContainer& c) {
    c.Bind<Token>().FromInstance(std::make_shared<Token>(Token{7}));
  });
  rt.Frame();
  rt.Scenes().Load("screen", LoadSceneMode::ADDITIVE);
  rt.Frame();
  EXPECT_EQ(seen, 7);  // the screen's context stands on the game root's
  rt.Scenes().Load("menu", LoadSceneMode::SINGLE, [](DiContainer& c) {
    c.Bind<Token>().FromInstance(std::make_shared<Token>(Token{9}));
  });
  rt.Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"screen", "root"}));
  EXPECT_EQ(seen, 9);
  EXPECT_EQ(rt.Scenes().LoadedScenes().size(), 1u);
}

TEST(SceneLoading, UnregisteredSceneFailsWithAnError) {
  Runtime rt;
  LogCapture capture;
  auto op = rt.Scenes().Load("nowhere", LoadSceneMode::ADDITIVE);
  rt.Frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->succeeded);
  EXPECT_TRUE(capture.Contains("nowhere"));
}

TEST(SceneLoading, UnloadSceneOfObject) {
  Runtime rt;
  rt.Scenes().Register("base", [](Scene&) {});
  rt.Scenes().Register("top", [](Scene& s) { s.CreateRoot("button"); });
  rt.Scenes().Load("base", LoadSceneMode::SINGLE);
  rt.Frame();
  rt.Scenes().Load("top", LoadSceneMode::ADDITIVE);
  rt.Frame();
  Scene* top = rt.Scenes().FindLoaded("top");
  ASSERT_NE(top, nullptr);
  EXPECT_GT(top->LoadOrder(), rt.Scenes().FindLoaded("base")->LoadOrder());
  rt.Scenes().UnloadSceneOf(*top->Find("button"));
  rt.Frame();
  EXPECT_EQ(rt.Scenes().FindLoaded("top"), nullptr);
  EXPECT_NE(rt.Scenes().FindLoaded("base"), nullptr);
}
