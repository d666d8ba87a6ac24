/*
 * Pins down when the runtime calls components and loads scenes. Recorder writes each callback into
 * a Journal, and the tests compare the whole list, so a missing, repeated or misplaced call fails.
 * Objects in a scene made by CreateScene wake as components are added, while registered scenes are
 * built by Load, which completes on a later frame. The later tests destroy objects, add components
 * or unload scenes from inside callbacks, where the order of teardown matters.
 */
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

// Logs its callbacks as "tag:event". The journal comes either from the constructor or from the
// container through Inject, and in the second case the first entry is "inject".
class Recorder : public Component {
 public:
  explicit Recorder(Journal* j = nullptr, std::string tag = "r") : _j(j), _tag(std::move(tag)) {}
  void Inject(Journal& j) {
    _j = &j;
    Note("inject");
  }
  void Note(const std::string& what) {
    // Without a journal the component stays silent, which HierarchyQueries relies on.
    if (_j) _j->calls.push_back(_tag + ":" + what);
  }

 protected:
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  // Notes just the first call, so the expected lists do not depend on how many frames a test runs.
  void LateUpdate() override { if (!_late++) Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  Journal* _j;
  std::string _tag;
  int _late = 0;
};

// The returned pointer lets the test read what the components write through the container's
// binding.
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
    // Runs when the scene is loaded, so journal stays null until a frame has completed the load.
    s.AddInstaller([&](DiContainer& c) { journal = BindJournal(c); });
    s.CreateRoot("root").AddComponent<Recorder>();
  });
  rt.Scenes().Load("s", LoadSceneMode::SINGLE);
  rt.RunFrames(3);
  Scene* scene = rt.Scenes().FindLoaded("s");
  ASSERT_NE(scene, nullptr);
  // No frame follows: the disable and destroy calls are made inside Destroy itself.
  rt.Destroy(*scene->Find("root"));
  EXPECT_EQ(journal->calls, (std::vector<std::string>{"r:inject", "r:awake", "r:enable", "r:start", "r:late",
                                                      "r:disable", "r:destroy"}));
}

TEST(Lifecycle, LoadCompletesOnALaterFrame) {
  Runtime rt;
  rt.Scenes().Register("s", [](Scene& s) { s.CreateRoot("a"); });
  auto op = rt.Scenes().Load("s", LoadSceneMode::SINGLE);
  // Load merely queues the work, which gives the caller time to attach a completion handler.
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
  // The prefab is a function that builds the object; its components get no journal, so each entry
  // proves that injection took place.
  Prefab prefab{"card", [](SceneObject& o) {
                  o.AddComponent<Recorder>(nullptr, "p");
                  o.CreateChild("child").AddComponent<Recorder>(nullptr, "c");
                }};
  SceneObject& root = s.CreateRoot("root");
  SceneObject& copy = s.Container().InstantiatePrefab(prefab, root);
  // Injection covers the whole copy before the first Awake, so a component may use injected data
  // of its children there. After that each object is woken and enabled in turn, parent first.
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
  // The child is already disabled through its parent, so this adds no second disable. It does keep
  // the child off when the parent returns.
  child.SetActive(false);
  parent.SetActive(true);  // child still inactive itself
  child.SetActive(true);
  // Awake appears once: turning an object off and on repeats the enable, not the waking.
  EXPECT_EQ(j.calls, (std::vector<std::string>{"c:awake", "c:enable", "c:disable", "c:enable"}));
  EXPECT_FALSE(child.IsDestroyed());
}

TEST(Lifecycle, InactiveObjectIsNotWokenUntilActivated) {
  Journal j;  // outlives the runtime, which still calls the components at teardown
  Runtime rt;
  Scene& s = rt.Scenes().CreateScene("s");
  SceneObject& o = s.CreateRoot("o");
  o.SetActive(false);
  // The object is inactive, so adding the component does not wake it. Awake waits for the
  // activation below.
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
  // The captures live in the lambda object and not in the coroutine's frame, so loop has to stay
  // alive as long as the routine can resume.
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
  // The reference turns false at once, although the object's memory is kept until the end of the
  // frame. The routine is dropped at the same moment.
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
  // A scene path starts with the name of a root, while a path given to an object starts at its
  // children.
  EXPECT_EQ(s.Find("root/b/deep"), b.Find("deep"));
  // Unlike Find with a path, this reaches an object two levels down by its bare name.
  EXPECT_EQ(root.FindInChildren("deep"), b.Find("deep"));
  EXPECT_NE(root.GetComponentInChildren<Recorder>(), nullptr);
  b.SetAsFirstSibling();
  EXPECT_EQ(b.SiblingIndex(), 0);
  EXPECT_EQ(a.SiblingIndex(), 1);
  auto& r1 = a.GetOrAddComponent<Recorder>();
  // The second call has to return the existing component and not add another.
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
  // Neither a bound value nor the default of Token, so -1 would show that no installer ran.
  int seen = -1;
  rt.Scenes().Register("root", [&](Scene& s) { s.CreateRoot("r").AddComponent<Marker>(&order, "root"); });
  rt.Scenes().Register("screen", [&](Scene& s) {
    s.CreateRoot("r").AddComponent<Marker>(&order, s.Name());
    s.AddInstaller([&](DiContainer& c) { seen = c.Resolve<Token>().value; });
  });
  rt.Scenes().Register("menu", [&](Scene& s) { s.AddInstaller([&](DiContainer& c) { seen = c.Resolve<Token>().value; }); });
  // The extra bindings are in place before the scene's installers run; the installer of menu
  // resolves Token without binding it itself.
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
  // The added scene depends on bindings of the game root, so it goes first. With the order
  // reversed, its OnDestroy could run after the things it uses were gone.
  EXPECT_EQ(order, (std::vector<std::string>{"screen", "root"}));
  EXPECT_EQ(seen, 9);
  EXPECT_EQ(rt.Scenes().LoadedScenes().size(), 1u);
}

TEST(SceneLoading, UnregisteredSceneFailsWithAnError) {
  Runtime rt;
  LogCapture capture;
  // An unknown name still returns an operation. It finishes as failed and the name goes to the
  // log, so a caller waiting on isDone is not left hanging.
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
  // A scene loaded later has the higher order.
  EXPECT_GT(top->LoadOrder(), rt.Scenes().FindLoaded("base")->LoadOrder());
  // The unload is a request too, carried out during the following frame.
  rt.Scenes().UnloadSceneOf(*top->Find("button"));
  rt.Frame();
  EXPECT_EQ(rt.Scenes().FindLoaded("top"), nullptr);
  EXPECT_NE(rt.Scenes().FindLoaded("base"), nullptr);
}

namespace {
enum class When { AWAKE, ENABLE, START, LATE, DISABLE, DESTROY };

// Destroys its own object from one of its callbacks; a sibling component watches.
class SelfDestroyer : public Recorder {
 public:
  SelfDestroyer(Journal* j, When when) : Recorder(j, "d"), _when(when) {}

 protected:
  // The base call comes first, so the entry is in the journal before the destruction begins. The
  // other overrides follow the same order.
  void Awake() override { Recorder::Awake(); Hit(When::AWAKE); }
  void OnEnable() override { Recorder::OnEnable(); Hit(When::ENABLE); }
  void Start() override { Recorder::Start(); Hit(When::START); }
  void LateUpdate() override { Recorder::LateUpdate(); Hit(When::LATE); }
  void OnDisable() override { Recorder::OnDisable(); Hit(When::DISABLE); }
  // Destroys the component and then its object while both are already being destroyed. Neither
  // call may start a second teardown, or the journal would show repeated entries.
  void OnDestroy() override {
    Recorder::OnDestroy();
    if (_when == When::DESTROY) {
      GetRuntime()->Destroy(*this);
      GetRuntime()->Destroy(Object());
    }
  }

 private:
  void Hit(When w) {
    if (w == _when) GetRuntime()->Destroy(Object());
  }
  When _when;
};
}  // namespace

TEST(Lifecycle, DestroyingTheObjectFromItsOwnCallbacks) {
  using V = std::vector<std::string>;
  struct Case {
    When when;
    V calls;
  };
  // The undisturbed run: each component is woken and enabled when added, then both start, then
  // both get LateUpdate.
  const V full{"w:awake", "w:enable", "d:awake", "d:enable", "w:start", "d:start", "w:late", "d:late"};
  auto with = [](V a, const V& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Disabling runs over all components before destruction does. In the AWAKE case d was not yet
  // enabled, so it gets a destroy but no disable. In the START case the frame goes no further, so
  // no late entries appear.
  const Case cases[] = {
      {When::AWAKE, {"w:awake", "w:enable", "d:awake", "w:disable", "w:destroy", "d:destroy"}},
      {When::ENABLE, {"w:awake", "w:enable", "d:awake", "d:enable", "w:disable", "d:disable", "w:destroy", "d:destroy"}},
      {When::START,
       {"w:awake", "w:enable", "d:awake", "d:enable", "w:start", "d:start", "w:disable", "d:disable", "w:destroy",
        "d:destroy"}},
      {When::LATE, with(full, {"w:disable", "d:disable", "w:destroy", "d:destroy"})},
      {When::DISABLE, with(full, {"w:disable", "d:disable", "w:destroy", "d:destroy"})},
      {When::DESTROY, with(full, {"w:disable", "d:disable", "w:destroy", "d:destroy"})},
  };
  for (const Case& c : cases) {
    Journal j;
    Runtime rt;
    Scene& s = rt.Scenes().CreateScene("s");
    SceneObject& o = s.CreateRoot("o");
    ComponentRef<Recorder> watcher(&o.AddComponent<Recorder>(&j, "w"));
    // In the AWAKE and ENABLE cases the object is destroyed inside this call, so the returned
    // reference is not kept.
    o.AddComponent<SelfDestroyer>(&j, c.when);
    rt.RunFrames(2);
    // In the other four cases the object was already destroyed and freed during the frames above,
    // so o may not be touched. These two cases need a trigger from outside.
    if (c.when == When::DISABLE || c.when == When::DESTROY) {
      if (c.when == When::DISABLE) o.SetActive(false);
      // Switching the object off ran OnDisable, which destroyed it. It can still be asked here
      // because it is not freed before the next frame ends.
      if (!o.IsDestroyed()) rt.Destroy(o);
    }
    rt.Frame();
    EXPECT_EQ(j.calls, c.calls) << "destroyed in case " << static_cast<int>(c.when);
    EXPECT_FALSE(watcher);
    EXPECT_EQ(s.Find("o"), nullptr);
  }
}

TEST(Lifecycle, ComponentsAddedDuringCallbacks) {
  // Added in Awake: woken with the rest. Added in OnDestroy: never woken, so never left enabled.
  class Adder : public Recorder {
   public:
    // The journal pointer is kept a second time because the one in Recorder is private.
    Adder(Journal* j, bool inAwake) : Recorder(j, "a"), _j(j), _inAwake(inAwake) {}

   protected:
    void Awake() override {
      Recorder::Awake();
      if (_inAwake) Object().AddComponent<Recorder>(_j, "late-added");
    }
    void OnDestroy() override {
      Recorder::OnDestroy();
      // The object is going away, so neither this component nor the one on the new child below may
      // be woken; no entry of theirs is expected.
      if (!_inAwake) Object().AddComponent<Recorder>(_j, "too-late");
      if (!_inAwake) Object().CreateChild("orphan").AddComponent<Recorder>(_j, "orphan");
    }

   private:
    Journal* _j;
    bool _inAwake;
  };
  Journal j;
  {
    // The inner scope ends the runtime before the journal, so the calls made at its teardown can
    // be checked afterwards.
    Runtime rt;
    Scene& s = rt.Scenes().CreateScene("s");
    s.CreateRoot("early").AddComponent<Adder>(&j, true);
    SceneObject& dying = s.CreateRoot("dying");
    dying.AddComponent<Adder>(&j, false);
    rt.Frame();
    // Drops the entries from waking, so that the next comparison covers the destruction alone.
    j.calls.clear();
    rt.Destroy(dying);
    rt.Frame();
    EXPECT_EQ(j.calls, (std::vector<std::string>{"a:disable", "a:destroy"}));
    EXPECT_EQ(s.Find("dying"), nullptr);
    j.calls.clear();
  }
  // late-added was woken in the normal way, so it is disabled and destroyed along with its
  // neighbour; too-late leaves no trace.
  EXPECT_EQ(j.calls, (std::vector<std::string>{"a:disable", "late-added:disable", "a:destroy", "late-added:destroy"}));
}

TEST(Lifecycle, DestroyingAnotherObjectWhileTheFrameWalksTheTree) {
  class Killer : public Component {
   public:
    explicit Killer(SceneObject* victim) : _victim(victim) {}

   protected:
    // The victim is a later sibling that the same walk has yet to reach, so the walk must cope
    // with an object that dies ahead of it.
    void Start() override { GetRuntime()->Destroy(*_victim); }

   private:
    SceneObject* _victim;
  };
  Journal j;
  Runtime rt;
  Scene& s = rt.Scenes().CreateScene("s");
  SceneObject& root = s.CreateRoot("root");
  SceneObject& killer = root.CreateChild("killer");
  SceneObject& victim = root.CreateChild("victim");
  victim.CreateChild("below").AddComponent<Recorder>(&j, "v");
  killer.AddComponent<Killer>(&victim);
  rt.RunFrames(2);
  // The recorder woke when it was added, but no start entry follows: the victim died before its
  // turn in the first frame.
  EXPECT_EQ(j.calls, (std::vector<std::string>{"v:awake", "v:enable", "v:disable", "v:destroy"}));
  EXPECT_EQ(root.ChildCount(), 1u);
}

TEST(Lifecycle, FrameRunsItsStagesInOrderAndNoExceptionCrossesIt) {
  std::vector<std::string> order;
  class Late : public Component {
   public:
    explicit Late(std::vector<std::string>* o) : _o(o) {}

   protected:
    void LateUpdate() override { _o->push_back("late update"); }

   private:
    std::vector<std::string>* _o;
  };
  LogCapture capture;
  Runtime rt;
  rt.Scenes().Register("s", [&](Scene& s) { s.CreateRoot("o").AddComponent<Late>(&order); });
  // The handler can be attached after the call because the load does not complete before the next
  // frame.
  rt.Scenes().Load("s", LoadSceneMode::SINGLE)->completed = [&](SceneLoadOperation&) { order.push_back("scene load"); };
  // Listed in the reverse of their running order, so that registration order cannot produce the
  // expected result by accident.
  const std::pair<FrameStage, const char*> stages[] = {
      {FrameStage::DRAW, "draw"},       {FrameStage::LAYOUT, "layout"}, {FrameStage::LATE_UPDATE, "late step"},
      {FrameStage::LOADS, "asset load"}, {FrameStage::TWEENS, "tweens"}, {FrameStage::ROUTINES, "routine step"},
      {FrameStage::POINTER_DISPATCH, "pointer"}, {FrameStage::INPUT, "input"}};
  for (auto [stage, name] : stages) {
    rt.AddFrameStep(stage, [&order, name = std::string(name)] { order.push_back(name); });
    // One throwing step follows each good one. The stages after it must still run, so the order
    // check fails if an exception cuts the frame short.
    rt.AddFrameStep(stage, [] { throw 42; });  // not even a std::exception escapes
  }
  rt.Frame();  // the load completes on this frame, the component starts on the next
  // Discards the entries of the loading frame, including "scene load".
  order.clear();
  // The lambda is a temporary that is gone before the routine resumes. It therefore captures
  // nothing and takes the pointer as a parameter, which is copied into the coroutine's frame.
  rt.Routines().Start([](std::vector<std::string>* o) -> Routine {
    co_await NextFrame{};
    o->push_back("routines");
  }(&order), &order);
  EXPECT_NO_THROW(rt.Frame());
  // Within a stage the runtime's own work precedes the added steps: "routines" before "routine
  // step", "late update" before "late step".
  EXPECT_EQ(order, (std::vector<std::string>{"input", "pointer", "routines", "routine step", "tweens", "asset load",
                                             "late update", "late step", "layout", "draw"}));
}

TEST(SceneLoading, TeardownsStartedFromInsideTheScene) {
  // Unloading its own scene, adding roots while dying, loading the next scene from OnDestroy.
  class Leaver : public Component {
   public:
    Leaver(Journal* j, bool unloadInLate) : _j(j), _unloadInLate(unloadInLate) {}

   protected:
    void LateUpdate() override {
      if (_unloadInLate) GetRuntime()->Scenes().UnloadSceneOf(Object());
    }
    void OnDestroy() override {
      _j->calls.push_back(GetScene()->Name() + ":destroy");
      // Adds a root to a scene that is already being torn down. It is woken at once, so the
      // teardown has to pick it up and finish it too.
      GetScene()->CreateRoot("straggler").AddComponent<Recorder>(_j, "straggler");
      // Asks for a load in the middle of a teardown; the request has to be kept for a later frame
      // and not run on the spot.
      GetRuntime()->Scenes().Load("next", LoadSceneMode::SINGLE);
    }

   private:
    Journal* _j;
    bool _unloadInLate;
  };
  Journal j;
  Runtime rt;
  rt.Scenes().Register("first", [&](Scene& s) { s.CreateRoot("o").AddComponent<Leaver>(&j, true); });
  rt.Scenes().Register("next", [&](Scene& s) { s.CreateRoot("n"); });
  rt.Scenes().Load("first", LoadSceneMode::SINGLE);
  rt.RunFrames(3);  // load, start and LateUpdate (unload requested), teardown
  EXPECT_EQ(rt.Scenes().FindLoaded("first"), nullptr);
  rt.Frame();
  ASSERT_NE(rt.Scenes().FindLoaded("next"), nullptr) << "a load asked for during teardown completes later";
  // The straggler is disabled and destroyed without a start entry, since its scene gets no further
  // frame.
  EXPECT_EQ(j.calls, (std::vector<std::string>{"first:destroy", "straggler:awake", "straggler:enable",
                                               "straggler:disable", "straggler:destroy"}));
}

TEST(SceneLoading, TornDownSceneLeavesNoPendingUnload) {
  Runtime rt;
  Scene& top = rt.Scenes().CreateScene("top");
  // Queues the unload without carrying it out, so top is still loaded at this point.
  rt.Scenes().Unload(top);
  rt.Scenes().CreateScene("other", LoadSceneMode::SINGLE);  // tears top down at once
  // The queued unload has to go with the scene. A leftover entry would have the next frame work on
  // a scene that no longer exists.
  EXPECT_FALSE(rt.Scenes().HasPendingLoads());
  rt.Frame();
  EXPECT_NE(rt.Scenes().FindLoaded("other"), nullptr);
}
