/*
 * Exercises the list, colour and scene-object helpers and the console that does nothing. The
 * random helpers are tested both with a generator passed in and with the runtime's own, which must
 * yield the same sequence for the same seed. The console is used through its interface, as callers
 * would, and a counter shows that its registered commands do not run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/console/developer_console.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "world/console/developer_console.h"
#include "world/utilities/extensions.h"

using namespace Copperloom::Utilities;

TEST(ExtensionsTest, EmptyListsGiveNoneAndIndexZero) {
  Engine::Random random(1);
  std::vector<int> empty;
  // Index 0 is not a valid position in an empty list, so a caller has to check for emptiness
  // before indexing; GetRandom and Last return null instead.
  EXPECT_EQ(Extensions::GetRandomIndex(empty, random), 0);
  EXPECT_EQ(Extensions::GetRandom(empty, random), nullptr);
  EXPECT_EQ(Extensions::Last(empty), nullptr);
  const std::vector<int> constEmpty;
  EXPECT_EQ(Extensions::Last(constEmpty), nullptr);
}

TEST(ExtensionsTest, ElementsComeFromTheWholeList) {
  Engine::Random random(3);
  std::vector<int> one{7};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Extensions::GetRandomIndex(one, random), 0);
    EXPECT_EQ(*Extensions::GetRandom(one, random), 7);
  }
  std::vector<int> three{1, 2, 3};
  EXPECT_EQ(*Extensions::Last(three), 3);
  bool seen[3] = {};
  // Values 1 to 3 map to slots 0 to 2. In 200 draws a value that can be drawn is practically sure
  // to turn up, and the fixed seed makes the outcome repeatable.
  for (int i = 0; i < 200; ++i) seen[*Extensions::GetRandom(three, random) - 1] = true;
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  EXPECT_EQ(Extensions::WithAlpha({0.2f, 0.4f, 0.6f, 1.0f}, 0.5f), (Engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST(ExtensionsTest, SharedGeneratorOverloadsDrawFromTheRuntimesSeededGenerator) {
  Engine::Runtime::Options options;
  options.randomSeed = 42;
  Engine::Runtime runtime(options);
  Engine::Random same(42);
  std::vector<int> list{10, 20, 30, 40, 50};
  for (int i = 0; i < 10; ++i) {
    // Both generators must advance in step: each line asks both for a draw, so an extra draw on
    // one side would upset the later comparisons. The second line compares addresses within the
    // same list.
    EXPECT_EQ(Extensions::GetRandomIndex(list, runtime), Extensions::GetRandomIndex(list, same));
    EXPECT_EQ(Extensions::GetRandom(list, runtime), Extensions::GetRandom(list, same));
  }
  std::vector<int> empty;
  EXPECT_EQ(Extensions::GetRandomIndex(empty, runtime), 0);
  EXPECT_EQ(Extensions::GetRandom(empty, runtime), nullptr);
}

TEST(ExtensionsTest, OnlyObjectsOutsideAScenesAreTemplates) {
  Engine::Runtime runtime;
  Engine::Scene scene(runtime, "Shown", 0, &runtime.ProjectContext());
  Engine::SceneObject& root = scene.CreateRoot("Root");
  Engine::SceneObject& child = root.CreateChild("Child");
  Engine::SceneObject loose("Template");
  EXPECT_FALSE(Extensions::IsTemplateAsset(root));
  EXPECT_FALSE(Extensions::IsTemplateAsset(child));
  EXPECT_TRUE(Extensions::IsTemplateAsset(loose));
  Extensions::GetOrAddComponent<Engine::Console::DeveloperConsole>(loose);
  // The second call must return the component that the first one added, not add another.
  EXPECT_EQ(&Extensions::GetOrAddComponent<Engine::Console::DeveloperConsole>(loose),
            loose.GetComponent<Engine::Console::DeveloperConsole>());
}

TEST(NullDeveloperConsoleTest, AcceptsEverythingAndReadsNothing) {
  DeveloperConsoleImpl::NullDeveloperConsole console;
  IDeveloperConsole& c = console;
  int calls = 0;
  auto a = c.RegisterCommand("a", std::nullopt, [&] { ++calls; });
  auto b = c.RegisterCommand("b", std::string("k"), [&](int x, const std::string&) { calls += x; });
  auto f = c.RegisterCommand("f", std::nullopt, [](int, int, float) { return std::string("done"); });
  c.UnregisterCommand(a);
  c.UnregisterCommand(b);
  c.UnregisterCommand(f);
  c.WriteBuffer("buf", "text");
  c.ShowBuffer("buf", BufferWindowSize::SPLIT_RIGHT);
  c.UnregisterBufferOpenCloseCommand(c.RegisterBufferOpenCloseCommand("buf", std::nullopt, BufferWindowSize::FULL));
  EXPECT_EQ(c.ReadInput<std::string>("Name?", "names"), nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(IDeveloperConsole::BuildBufferOpenCloseCommandName("card-deck"), "show-card-deck");
}
