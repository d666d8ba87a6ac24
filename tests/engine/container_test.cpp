#include <gtest/gtest.h>

#include <string>
#include <vector>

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
struct Consumer {
  using Dependencies = Deps<Named&>;
  explicit Consumer(Named& n) : name(n.name) {}
  std::string name;
};
struct Bystander {
  using Dependencies = Deps<Named&>;
  explicit Bystander(Named& n) : name(n.name) {}
  std::string name;
};
struct WithExtra {
  using Dependencies = Deps<int, std::vector<IGreeter*>, DiContainer&>;
  WithExtra(int v, std::vector<IGreeter*> all, DiContainer& c) : value(v), greeters(std::move(all)), container(&c) {}
  int value;
  std::vector<IGreeter*> greeters;
  DiContainer* container;
};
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
  EXPECT_NE(&c.Resolve<Calls>(), &c.Resolve<Calls>()) << "one per request";
  EXPECT_EQ(made, 2);
}

TEST(Container, OneInstanceUnderSeveralContracts) {
  DiContainer c("scene");
  c.Bind<IGreeter, IShouter>().To<Greeter>().AsSingle();
  EXPECT_EQ(dynamic_cast<Greeter*>(&c.Resolve<IGreeter>()), dynamic_cast<Greeter*>(&c.Resolve<IShouter>()));
}

TEST(Container, ListsOptionalsAndExtraArguments) {
  DiContainer c("scene");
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
  EXPECT_THROW(c.Resolve<IGreeter>(), ResolveError) << "two bindings are a list, not one";
}

TEST(Container, BindingLimitedToOneConsumer) {
  DiContainer c("scene");
  c.Bind<Named>().FromInstance(std::make_shared<Named>(Named{"special"})).WhenInjectedInto<Consumer>();
  c.Bind<Named>().FromInstance(std::make_shared<Named>(Named{"plain"})).WhenInjectedInto<Bystander>();
  EXPECT_EQ(c.Instantiate<Consumer>()->name, "special");
  EXPECT_EQ(c.Instantiate<Bystander>()->name, "plain");
  EXPECT_EQ(c.TryResolve<Named>(), nullptr);
}

TEST(Container, ParentChainRebindAndFailures) {
  DiContainer project("project");
  DiContainer root("game root", &project);
  DiContainer screen("screen", &root);
  project.Bind<IGreeter>().To<Greeter>().AsSingle();
  EXPECT_TRUE(screen.HasBinding<IGreeter>());
  auto first = std::make_shared<Named>(Named{"first"});
  root.Bind<Named>().FromInstance(first);
  auto held = screen.ResolveShared<Named>();
  root.Rebind<Named>().FromInstance(std::make_shared<Named>(Named{"second"}));
  first.reset();
  EXPECT_EQ(held->name, "first") << "an old holder keeps its record alive";
  DiContainer later("later", &root);
  EXPECT_EQ(later.Resolve<Named>().name, "second");
  root.Unbind<Named>();
  EXPECT_FALSE(later.HasBinding<Named>());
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
  auto calls = std::make_shared<Calls>();
  {
    DiContainer c("scene");
    c.Bind<Calls>().FromInstance(calls);
    c.Bind<Service>().AsSingle().NonLazy();
    EXPECT_TRUE(calls->list.empty()) << "nothing is made while binding";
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
  c.Bind<B>().AsSingle().NonLazy();
  c.Bind<L>().AsSingle();
  c.Bind<A>().AsSingle().NonLazy();
  c.Start();
  EXPECT_EQ(calls->list, (std::vector<std::string>{"B", "A"}));
  c.Resolve<L>();
  EXPECT_EQ(calls->list, (std::vector<std::string>{"B", "A", "L"}));
}

TEST(Container, ComponentsAreInjectedThroughTheirInjectMethod) {
  struct Panel : Component {
    Named* named = nullptr;
    IGreeter* optional = nullptr;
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
