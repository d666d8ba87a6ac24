/*
 * Exercises a dependency injection container with small services whose constructors and lifecycle
 * hooks leave traces to check. Bindings are declared first; instances are made on request, or at
 * Start when they are non-lazy, with arguments taken from a type's Dependencies list or, for
 * components, from the parameters of Inject. Several tests bind a Calls record that they also hold
 * themselves, so the order of creation, initialisation and disposal can be read from outside.
 * Others use the containers of a scene or a runtime, where frames drive the ticking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/di/container.h"

using namespace Engine;

namespace {

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() = 0;
};
struct IShouter {
  virtual ~IShouter() = default;
  virtual std::string Shout() = 0;
};
// One class behind two unrelated interfaces, used to show that a single instance can serve both
// contracts.
struct Greeter : IGreeter, IShouter {
  std::string Greet() override { return "hi"; }
  std::string Shout() override { return "HI"; }
};
struct Other : IGreeter {
  std::string Greet() override { return "yo"; }
};

struct Calls {
  std::vector<std::string> list;
};

// Records each lifecycle step in Calls. The reference dependency must resolve, while the pointer
// one is optional and arrives as null when nothing is bound.
struct Service : IInitializable, IDisposable, ILateDisposable {
  using Dependencies = Deps<Calls&, IGreeter*>;
  Service(Calls& c, IGreeter* g) : calls(c), greeter(g) { calls.list.push_back("ctor"); }
  void Initialize() override { calls.list.push_back("init"); }
  void Dispose() override { calls.list.push_back("dispose"); }
  void LateDispose() override { calls.list.push_back("late"); }
  Calls& calls;
  IGreeter* greeter;
};

struct Named {
  std::string name;
};
// Copies the name at construction, so it shows which binding was chosen without depending on how
// long the Named lives.
struct Consumer {
  using Dependencies = Deps<Named&>;
  explicit Consumer(Named& n) : name(n.name) {}
  std::string name;
};
// Has the same shape as Consumer, so a different name can only come from a binding limited by
// consumer type.
struct Bystander {
  using Dependencies = Deps<Named&>;
  explicit Bystander(Named& n) : name(n.name) {}
  std::string name;
};
// Mixes three sources: the int is passed by the caller of Instantiate, the vector gathers the
// bindings of IGreeter in bind order, and the container reference is the container doing the
// building.
struct WithExtra {
  using Dependencies = Deps<int, std::vector<IGreeter*>, DiContainer&>;
  WithExtra(int v, std::vector<IGreeter*> all, DiContainer& c) : value(v), greeters(std::move(all)), container(&c) {}
  int value;
  std::vector<IGreeter*> greeters;
  DiContainer* container;
};
// Asks by reference for a contract that is left unbound, so building it has to fail.
struct NeedsMissing {
  using Dependencies = Deps<IShouter&>;
  explicit NeedsMissing(IShouter& s) : s(s) {}
  IShouter& s;
};

}  // namespace

TEST(Container, BindingKinds) {
  DiContainer c("scene");
  c.Bind<IGreeter>().To<Greeter>().AsSingle();
  EXPECT_EQ(c.Resolve<IGreeter>().Greet(), "hi");
  EXPECT_EQ(&c.Resolve<IGreeter>(), &c.Resolve<IGreeter>()) << "single";

  c.Bind<Named>().FromInstance(std::make_shared<Named>(Named{"given"}));
  EXPECT_EQ(c.Resolve<Named>().name, "given");

  int made = 0;
  c.Bind<Calls>().FromFactory([&](DiContainer&) {
    ++made;
    return std::make_shared<Calls>();
  }).AsTransient();
  // Resolve hands out references, so the container must keep each transient result alive. Both
  // objects exist at the same time, and their addresses differ.
  EXPECT_NE(&c.Resolve<Calls>(), &c.Resolve<Calls>()) << "one per request";
  EXPECT_EQ(made, 2);
}

TEST(Container, OneInstanceUnderSeveralContracts) {
  DiContainer c("scene");
  c.Bind<IGreeter, IShouter>().To<Greeter>().AsSingle();
  // The two interface parts lie at different addresses inside Greeter, so both are cast back to
  // the full object before they are compared.
  EXPECT_EQ(dynamic_cast<Greeter*>(&c.Resolve<IGreeter>()), dynamic_cast<Greeter*>(&c.Resolve<IShouter>()));
}

TEST(Container, ListsOptionalsAndExtraArguments) {
  DiContainer c("scene");
  // Having no binding is not an error for these two calls: the list is empty and the pointer null,
  // where Resolve would throw.
  EXPECT_TRUE(c.ResolveAll<IGreeter>().empty());
  EXPECT_EQ(c.TryResolve<IGreeter>(), nullptr);
  c.Bind<IGreeter>().To<Greeter>().AsSingle();
  c.Bind<IGreeter>().To<Other>().AsSingle();
  auto all = c.ResolveAll<IGreeter>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Greet(), "hi");
  EXPECT_EQ(all[1]->Greet(), "yo");
  auto w = c.Instantiate<WithExtra>(42);
  EXPECT_EQ(w->value, 42);
  EXPECT_EQ(w->greeters.size(), 2u);
  EXPECT_EQ(w->container, &c);
  // A request for one instance does not pick the first or the last of several equal bindings.
  EXPECT_THROW(c.Resolve<IGreeter>(), ResolveError) << "two bindings are a list, not one";
}

TEST(Container, BindingLimitedToOneConsumer) {
  DiContainer c("scene");
  c.Bind<Named>().FromInstance(std::make_shared<Named>(Named{"special"})).WhenInjectedInto<Consumer>();
  c.Bind<Named>().FromInstance(std::make_shared<Named>(Named{"plain"})).WhenInjectedInto<Bystander>();
  EXPECT_EQ(c.Instantiate<Consumer>()->name, "special");
  EXPECT_EQ(c.Instantiate<Bystander>()->name, "plain");
  // A direct request has no consumer type, so neither limited binding applies to it.
  EXPECT_EQ(c.TryResolve<Named>(), nullptr);
}

TEST(Container, ParentChainRebindAndFailures) {
  DiContainer project("project");
  DiContainer root("game root", &project);
  // Lookups go from the innermost container outwards: screen, then root, then project.
  DiContainer screen("screen", &root);
  project.Bind<IGreeter>().To<Greeter>().AsSingle();
  EXPECT_TRUE(screen.HasBinding<IGreeter>());
  auto first = std::make_shared<Named>(Named{"first"});
  root.Bind<Named>().FromInstance(first);
  // This pointer shares ownership. After the rebind and first.reset() it is what keeps the "first"
  // record alive.
  auto held = screen.ResolveShared<Named>();
  root.Rebind<Named>().FromInstance(std::make_shared<Named>(Named{"second"}));
  first.reset();
  EXPECT_EQ(held->name, "first") << "an old holder keeps its record alive";
  DiContainer later("later", &root);
  EXPECT_EQ(later.Resolve<Named>().name, "second");
  root.Unbind<Named>();
  EXPECT_FALSE(later.HasBinding<Named>());
  // A try block is used instead of EXPECT_THROW because the text matters too: it names the missing
  // type and the containers searched, innermost first.
  try {
    screen.Instantiate<NeedsMissing>();
    FAIL() << "expected a resolve error";
  } catch (const ResolveError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("IShouter"), std::string::npos) << what;
    EXPECT_NE(what.find("screen < game root < project"), std::string::npos) << what;
  }
}

TEST(Container, LifecycleOrder) {
  // The test keeps its own pointer to the record, so it can still be read once the container is
  // destroyed at the end of the block.
  auto calls = std::make_shared<Calls>();
  {
    DiContainer c("scene");
    c.Bind<Calls>().FromInstance(calls);
    c.Bind<Service>().AsSingle().NonLazy();
    EXPECT_TRUE(calls->list.empty()) << "nothing is made while binding";
    // Start creates the non-lazy service and then initialises it, hence "ctor" before "init".
    // Leaving the block disposes of it in two steps, Dispose and then LateDispose.
    c.Start();
    EXPECT_EQ(calls->list, (std::vector<std::string>{"ctor", "init"}));
    EXPECT_EQ(c.Resolve<Service>().greeter, nullptr) << "optional dependency resolves to none";
  }
  EXPECT_EQ(calls->list, (std::vector<std::string>{"ctor", "init", "dispose", "late"}));
}

TEST(Container, NonLazyCreatedInBindOrderAndLazyInitialisedOnCreation) {
  struct A : IInitializable {
    using Dependencies = Deps<Calls&>;
    explicit A(Calls& c) : c(c) {}
    void Initialize() override { c.list.push_back("A"); }
    Calls& c;
  };
  struct B : IInitializable {
    using Dependencies = Deps<Calls&>;
    explicit B(Calls& c) : c(c) {}
    void Initialize() override { c.list.push_back("B"); }
    Calls& c;
  };
  struct L : IInitializable {
    using Dependencies = Deps<Calls&>;
    explicit L(Calls& c) : c(c) {}
    void Initialize() override { c.list.push_back("L"); }
    Calls& c;
  };
  auto calls = std::make_shared<Calls>();
  DiContainer c("scene");
  c.Bind<Calls>().FromInstance(calls);
  // B is bound before A on purpose, so the expected order can only come from the order of binding
  // and not from the names. L is left lazy and is missing from the list until it is resolved.
  c.Bind<B>().AsSingle().NonLazy();
  c.Bind<L>().AsSingle();
  c.Bind<A>().AsSingle().NonLazy();
  c.Start();
  EXPECT_EQ(calls->list, (std::vector<std::string>{"B", "A"}));
  // After the start, a lazy service is initialised as part of its creation, so "L" is there when
  // Resolve returns.
  c.Resolve<L>();
  EXPECT_EQ(calls->list, (std::vector<std::string>{"B", "A", "L"}));

  // Bound after the start: made only when asked for, once, and initialised at once.
  DiContainer late("late");
  auto lateCalls = std::make_shared<Calls>();
  late.Bind<Calls>().FromInstance(lateCalls);
  late.Bind<A>().AsSingle().NonLazy();
  late.Start();
  // Start has already run, so NonLazy alone does not create B; that waits for
  // CreateLateNonLazyBindings. The second call finds the single instance made and adds nothing,
  // and the lazy L stays uncreated throughout.
  late.Bind<B>().AsSingle().NonLazy();
  late.Bind<L>().AsSingle();
  EXPECT_EQ(lateCalls->list, std::vector<std::string>{"A"});
  late.CreateLateNonLazyBindings();
  late.CreateLateNonLazyBindings();
  EXPECT_EQ(lateCalls->list, (std::vector<std::string>{"A", "B"}));
}

TEST(Container, ComponentsAreInjectedThroughTheirInjectMethod) {
  struct Panel : Component {
    Named* named = nullptr;
    IGreeter* optional = nullptr;
    // Inject parameters follow the constructor rules: a reference must resolve, and a pointer may
    // be null.
    void Inject(Named& n, IGreeter* g) {
      named = &n;
      optional = g;
    }
  };
  Runtime rt;
  Scene& s = rt.Scenes().CreateScene("s");
  s.Container().Bind<Named>().FromInstance(std::make_shared<Named>(Named{"x"}));
  SceneObject& o = s.CreateRoot("o");
  Panel& p = s.Container().InstantiateComponent<Panel>(o);
  ASSERT_NE(p.named, nullptr);
  EXPECT_EQ(p.named->name, "x");
  EXPECT_EQ(p.optional, nullptr);
  EXPECT_EQ(s.Container().Resolve<Scene>().Name(), "s");
}

namespace {
// Two parameters of the same type show how extra arguments are shared out, and the others ask for
// a plain binding through const, shared and pointer forms.
struct Pair {
  using Dependencies = Deps<int, int, const Named*, std::shared_ptr<const Named>, DiContainer*>;
  Pair(int a, int b, const Named* n, std::shared_ptr<const Named> s, DiContainer* c)
      : first(a), second(b), named(n), shared(std::move(s)), container(c) {}
  int first, second;
  const Named* named;
  std::shared_ptr<const Named> shared;
  DiContainer* container;
};
// Keeps a bare reference, unlike Consumer, so it stays usable only as long as something holds the
// Named alive.
struct Holder {
  using Dependencies = Deps<Named&>;
  explicit Holder(Named& n) : named(n) {}
  Named& named;
};
}  // namespace

TEST(Container, ParametersMatchByTypeInOrderAndIgnoreConst) {
  DiContainer c("scene");
  c.Bind<Named>().FromInstance(std::make_shared<Named>(Named{"n"}));
  // Each argument is used up by the first matching parameter still unfilled: 1 goes to the first
  // int and 2 to the second, not 1 to both.
  auto p = c.Instantiate<Pair>(1, 2);
  EXPECT_EQ(p->first, 1);
  EXPECT_EQ(p->second, 2) << "each extra argument fills one parameter";
  ASSERT_NE(p->named, nullptr) << "a const pointer finds the plain binding";
  EXPECT_EQ(p->named->name, "n");
  ASSERT_NE(p->shared, nullptr);
  EXPECT_EQ(p->container, &c);
  EXPECT_EQ(&c.Resolve<DiContainer>(), &c) << "the container resolves itself";
}

TEST(Container, LimitedBindingWinsOverAnOpenOne) {
  DiContainer c("scene");
  c.Bind<Named>().FromInstance(std::make_shared<Named>(Named{"plain"}));
  // Two bindings of Named would be ambiguous if they were equal, but the limited one counts for
  // Consumer alone and wins there. The other requests see just the plain one.
  c.Bind<Named>().FromInstance(std::make_shared<Named>(Named{"special"})).WhenInjectedInto<Consumer>();
  EXPECT_EQ(c.Instantiate<Consumer>()->name, "special");
  EXPECT_EQ(c.Instantiate<Bystander>()->name, "plain");
  EXPECT_EQ(c.Resolve<Named>().name, "plain");
}

TEST(Container, BuiltObjectsOwnTheirDependenciesAndSharedResultsAreNotHoarded) {
  DiContainer c("scene");
  c.Bind<Named>().FromInstance(std::make_shared<Named>(Named{"old"}));
  auto holder = c.Instantiate<Holder>();
  // The rebind drops the container's own hold on "old". The reference in the holder stays valid
  // because an object built by the container keeps its dependencies alive with it.
  c.Rebind<Named>().FromInstance(std::make_shared<Named>(Named{"new"}));
  EXPECT_EQ(holder->named.name, "old") << "the record outlives its rebind while held";

  c.Rebind<Named>().FromFactory([](DiContainer&) { return std::make_shared<Named>(Named{"fresh"}); }).AsTransient();
  // The shared pointer returned here is a temporary that dies at the end of the statement. The
  // weak one has expired only if the container kept no copy, unlike results handed out by
  // reference.
  std::weak_ptr<Named> made = c.ResolveShared<Named>();
  EXPECT_TRUE(made.expired()) << "a per-request result shared out is not kept by the container";
  auto transientHolder = c.Instantiate<Holder>();
  EXPECT_EQ(transientHolder->named.name, "fresh");
}

TEST(Container, CycleIsReportedAndAFailedConstructorLeavesTheContainerUsable) {
  // Declared ahead because A names B in its dependencies before B is defined.
  struct B;
  struct A {
    using Dependencies = Deps<B&>;
    explicit A(B&) {}
  };
  struct B {
    using Dependencies = Deps<A&>;
    explicit B(A&) {}
  };
  // A local class cannot use the automatic variables of its function, so the counter is static. It
  // is set back to 0 below so that the test can run repeatedly in one process.
  static int attempts = 0;
  struct Flaky {
    Flaky() {
      if (attempts++ == 0) throw std::runtime_error("not yet");
    }
  };
  attempts = 0;
  DiContainer c("scene");
  c.Bind<A>().AsSingle();
  c.Bind<B>().AsSingle();
  c.Bind<Flaky>().AsSingle();
  try {
    c.Resolve<A>();
    FAIL() << "expected a cycle error";
  } catch (const ResolveError& e) {
    EXPECT_NE(std::string(e.what()).find("cycle"), std::string::npos) << e.what();
  }
  // Entering the cycle from its other end fails the same way, so the first failure left no
  // half-made A behind to satisfy B.
  EXPECT_THROW(c.Resolve<B>(), ResolveError);
  // An exception from the constructor passes through with its own type, and the failed single is
  // not remembered. The first attempt throws, the next Resolve constructs again, and that instance
  // is then kept.
  EXPECT_THROW(c.Resolve<Flaky>(), std::runtime_error);
  Flaky& f = c.Resolve<Flaky>();
  EXPECT_EQ(&f, &c.Resolve<Flaky>());
}

TEST(Container, ProviderRebindingItsContractWhileCreatingIsSafe) {
  // A factory that replaces its own binding by its result: the list it came from is gone meanwhile.
  DiContainer c("scene");
  int made = 0;
  c.Bind<Named>()
      .FromFactory([&](DiContainer& owner) {
        ++made;
        auto n = std::make_shared<Named>(Named{"once"});
        owner.Rebind<Named>().FromInstance(n);
        return n;
      })
      .AsSingle()
      .NonLazy();
  c.Start();
  EXPECT_EQ(c.Resolve<Named>().name, "once");
  // Once the factory has run, its binding is replaced by a ready instance, so resolving again does
  // not call it a second time.
  EXPECT_EQ(made, 1);
  c.Rebind<Named>().FromFactory([&](DiContainer& owner) {
    auto n = std::make_shared<Named>(Named{"twice"});
    owner.Bind<Named>().FromInstance(n).WhenInjectedInto<Consumer>();  // grows the list being read
    return n;
  });
  // The binding added during creation is limited to Consumer, so this open request still has one
  // match and returns the factory's result.
  EXPECT_EQ(c.Resolve<Named>().name, "twice");
}

TEST(Container, InitialisingOneServiceMayCreateAnotherWithoutSkippingTheRest) {
  struct Lazy : IInitializable {
    using Dependencies = Deps<Calls&>;
    explicit Lazy(Calls& c) : c(c) {}
    void Initialize() override { c.list.push_back("lazy"); }
    Calls& c;
  };
  struct First : IInitializable {
    using Dependencies = Deps<Calls&, DiContainer&>;
    First(Calls& c, DiContainer& d) : c(c), d(d) {}
    // Resolving Lazy here creates a service while the container is still going through its
    // initialisation. Lazy is initialised at once, so it comes before Second, and Second must not
    // be lost.
    void Initialize() override {
      c.list.push_back("first");
      d.Resolve<Lazy>();
    }
    Calls& c;
    DiContainer& d;
  };
  struct Second : IInitializable {
    using Dependencies = Deps<Calls&>;
    explicit Second(Calls& c) : c(c) {}
    void Initialize() override { c.list.push_back("second"); }
    Calls& c;
  };
  auto calls = std::make_shared<Calls>();
  DiContainer c("scene");
  c.Bind<Calls>().FromInstance(calls);
  c.Bind<First>().AsSingle().NonLazy();
  c.Bind<Second>().AsSingle().NonLazy();
  c.Bind<Lazy>().AsSingle();
  c.Start();
  EXPECT_EQ(calls->list, (std::vector<std::string>{"first", "lazy", "second"}));
}

TEST(Container, AFailingDisposeDoesNotStopTheOthers) {
  struct Bad : IDisposable {
    void Dispose() override { throw std::runtime_error("stuck"); }
  };
  auto calls = std::make_shared<Calls>();
  LogCapture capture;
  DiContainer c("scene");
  c.Bind<Calls>().FromInstance(calls);
  c.Bind<Service>().AsSingle().NonLazy();
  c.Bind<Bad>().AsSingle().NonLazy();
  c.Start();
  // The exception from Bad is caught and logged instead of leaving Dispose, and Service still gets
  // both its dispose calls.
  EXPECT_NO_THROW(c.Dispose());
  EXPECT_EQ(calls->list, (std::vector<std::string>{"ctor", "init", "dispose", "late"}));
  EXPECT_TRUE(capture.Contains("stuck"));
}

TEST(Container, ProjectServicesStartWithTheFirstFrameAndTickAfterEachFrame) {
  struct Clocked : IInitializable, ILateTickable {
    void Initialize() override { ++inits; }
    void LateTick() override { ++ticks; }
    int inits = 0, ticks = 0;
  };
  Runtime rt;
  rt.ProjectContext().Bind<Clocked>().AsSingle().NonLazy();
  // The first frame starts the project container, so Initialize runs once, while LateTick runs in
  // both frames.
  rt.RunFrames(2);
  Clocked& c = rt.ProjectContext().Resolve<Clocked>();
  EXPECT_EQ(c.inits, 1);
  EXPECT_EQ(c.ticks, 2);
}

TEST(Container, ComponentKeepsWhatItWasInjectedAndFailedInjectionLeavesNothing) {
  struct Panel : Component {
    Named* named = nullptr;
    void Inject(Named& n) { named = &n; }
  };
  struct Needy : Component {
    void Inject(IShouter&) {}
  };
  Runtime rt;
  Scene& s = rt.Scenes().CreateScene("s");
  s.Container().Bind<Named>().FromInstance(std::make_shared<Named>(Named{"kept"}));
  SceneObject& o = s.CreateRoot("o");
  Panel& p = s.Container().InstantiateComponent<Panel>(o);
  // The panel holds a raw pointer, so this also shows that the component keeps the injected record
  // alive after the container has let go of it.
  s.Container().Rebind<Named>().FromInstance(std::make_shared<Named>(Named{"other"}));
  EXPECT_EQ(p.named->name, "kept");

  // IShouter is unbound, so injection fails after the component was added; it has to be taken off
  // again before the error reaches the caller.
  EXPECT_THROW(s.Container().InstantiateComponent<Needy>(o), ResolveError);
  EXPECT_EQ(o.GetComponent<Needy>(), nullptr);
  Prefab needy{"needy", [](SceneObject& obj) { obj.AddComponent<Needy>(); }};
  EXPECT_THROW(s.Container().InstantiatePrefab(needy, o), ResolveError);
  // A frame passes before the lookup, so a removal carried out during the frame has happened by
  // then.
  rt.Frame();
  EXPECT_EQ(o.Find("needy"), nullptr) << "a copy that could not be injected is not left behind";
}
