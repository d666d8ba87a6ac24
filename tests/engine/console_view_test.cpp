// The console in the game window, driven through the UI's real keyboard path.
#include <gtest/gtest.h>

#include <vector>

#include "engine/console/console_view.h"
#include "engine/console/developer_console.h"
#include "engine/di/container.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "fixtures_ui/ui_fixture.h"

using namespace UiTest;
using Engine::Console::ConsoleView;
using Engine::Console::ConsoleWindowSize;
using Engine::Console::DeveloperConsole;

namespace {

// The prefab goes through the scene's container so that its components are injected. The members
// depend on each other in declaration order: the tools root is the parent of the console object,
// and the two references are looked up in that object.
class ConsoleViewTest : public UiFixture {
 protected:
  SceneObject& tools = scene.CreateRoot("Tools");
  SceneObject& consoleObject = scene.Container().InstantiatePrefab(
      Prefab{"DeveloperConsole",
             [](SceneObject& o) {
               o.AddComponent<DeveloperConsole>();
               o.AddComponent<ConsoleView>();
             }},
      tools);
  DeveloperConsole& console = *consoleObject.GetComponent<DeveloperConsole>();
  ConsoleView& view = *consoleObject.GetComponent<ConsoleView>();

  // These helpers find objects by path below the console object, so the paths must match the names
  // the view gives its children.
  Canvas& ConsoleCanvas() { return *consoleObject.Find("Canvas")->GetComponent<Canvas>(); }
  InputField& Line() { return *consoleObject.Find("Canvas/Input/Line")->GetComponent<InputField>(); }
  std::string Shown(const char* path) { return consoleObject.Find(path)->GetComponent<Text>()->GetText(); }
};

}  // namespace

TEST_F(ConsoleViewTest, TheGraveKeyOpensALineThatRunsWhatIsTyped) {
  std::vector<int> added;
  console.RegisterCommand<int>("add-gold", std::nullopt, [&](int n) {
    added.push_back(n);
    return "Gold +" + std::to_string(n);
  });
  Frame();
  EXPECT_FALSE(ConsoleCanvas().Enabled());

  ui.KeyPress(Key::GRAVE);
  ui.TextInput("`");  // the opening key types its character as well
  Frame();
  ASSERT_TRUE(view.IsOpen());
  EXPECT_TRUE(ConsoleCanvas().Enabled());
  EXPECT_EQ(ui.FocusedInputField(), &Line());
  EXPECT_EQ(Line().GetText(), "");

  // The backspace takes off the x, leaving "add-gold 5"; with the x still there, the int would be
  // refused.
  ui.TextInput("add-gold 5x");
  ui.KeyPress(Key::BACKSPACE);
  ui.KeyPress(Key::RETURN);
  Frame();
  EXPECT_EQ(added, (std::vector<int>{5}));
  // Running a line empties the field but keeps the focus, so the next text can be typed without
  // opening the console again.
  EXPECT_EQ(Line().GetText(), "");
  EXPECT_EQ(Shown("Canvas/Input/Messages"), "Gold +5");

  // A prompt asks on the line; its answer goes to the prompt, not to the command list.
  ui.TextInput("add-gold");
  ui.KeyPress(Key::RETURN);
  Frame();
  EXPECT_TRUE(console.ActivePrompt().has_value());
  EXPECT_EQ(Shown("Canvas/Input/Line/Placeholder"), *console.ActivePrompt());
  ui.TextInput("7");
  ui.KeyPress(Key::RETURN);
  Frame();
  EXPECT_EQ(added, (std::vector<int>{5, 7}));

  ui.KeyPress(Key::ESCAPE);
  Frame();
  EXPECT_FALSE(view.IsOpen());
  EXPECT_FALSE(ConsoleCanvas().Enabled());
  EXPECT_EQ(ui.FocusedInputField(), nullptr);
  // The same key opens and closes the line, so the second press leaves it shut.
  ui.KeyPress(Key::GRAVE);
  Frame();
  ui.KeyPress(Key::GRAVE);
  Frame();
  EXPECT_FALSE(view.IsOpen());
}

TEST_F(ConsoleViewTest, WhileClosedABoundKeyRunsItsCommandUnlessAFieldHasTheFocus) {
  int toggles = 0;
  console.RegisterCommand("show-card-deck", std::string("d"), [&] { ++toggles; });
  SceneObject& nameObject = ImageAt(canvasObject, "Name", 100, 100, 300, 50);
  auto& name = nameObject.AddComponent<InputField>();
  Frame();

  // With the line closed and no field focused, a typed character is looked up among the key
  // bindings; one that is bound to nothing is ignored.
  ui.TextInput("d");
  ui.TextInput("x");  // bound to nothing
  Frame();
  EXPECT_EQ(toggles, 1);

  // A focused field takes the character as text, so the count stays at 1 and the d ends up in the
  // name.
  ui.SetFocus(&name);
  ui.TextInput("d");
  Frame();
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(name.GetText(), "d");
}

TEST_F(ConsoleViewTest, TheShownBufferIsDrawnAtItsSizeWhileTheLineIsClosed) {
  Frame();
  console.WriteBuffer("card-deck", "Fire Bolt\nIce Shard");
  console.ShowBuffer("card-deck");
  console.SetWindowSize(ConsoleWindowSize::SPLIT_RIGHT);
  Frame();
  EXPECT_TRUE(ConsoleCanvas().Enabled());
  EXPECT_FALSE(view.IsOpen());
  EXPECT_EQ(Shown("Canvas/Window/Text"), "Fire Bolt\nIce Shard");
  // The right half of the screen starts at the middle, so the left anchor is 0.5.
  EXPECT_EQ(consoleObject.Find("Canvas/Window")->Transform().anchorMin, (Vector2{0.5f, 0}));

  // The view follows the buffer's text: rewriting the shown buffer is enough, with no second
  // ShowBuffer.
  console.WriteBuffer("card-deck", "Ice Shard");
  Frame();
  EXPECT_EQ(Shown("Canvas/Window/Text"), "Ice Shard");
  // While the line is closed, Escape hides the buffer window instead. With neither of them
  // showing, the canvas is switched off.
  ui.KeyPress(Key::ESCAPE);
  Frame();
  EXPECT_FALSE(console.Window().visible);
  EXPECT_FALSE(ConsoleCanvas().Enabled());
}
