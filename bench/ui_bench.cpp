// A busy 1280x720 screen: 300 elements (rows of icons and labels in layout groups inside a
// masked scroll view) with about 2,000 glyphs. Measures a frame's layout and draw-list build.
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Builds the whole screen in its constructor, and holds the runtime and the font that the UI goes
// on using, so it has to stay alive for as long as frames are drawn.
struct Screen300 {
  Runtime runtime;
  // Refers to the system installed in runtime, so runtime has to be declared above it: members are
  // initialised in the order of declaration.
  UiSystem& ui = UiSystem::Install(runtime);
  MonospaceFontMetrics font;
  int elements = 0;

  Screen300() {
    // The UI gets only the address of font, a member of this object.
    ui.SetFontMetrics(&font);
    ui.GetScreen().SetSize(1280, 720);
    Scene& scene = runtime.Scenes().CreateScene("Bench");
    SceneObject& canvasObject = scene.CreateRoot("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>().SetReferenceResolution({1280, 720});
    SceneObject& view = canvasObject.CreateChild("View");
    view.Transform().Stretch();
    view.AddComponent<Image>();
    view.AddComponent<RectMask>();
    SceneObject& content = view.CreateChild("Content");
    RectTransform& ct = content.Transform();
    // Pins the content to the top edge across the full width of the view, with the pivot at the
    // top so that added height extends downwards.
    ct.anchorMin = {0, 1};
    ct.anchorMax = {1, 1};
    ct.pivot = {0.5f, 1};
    ct.sizeDelta = {0, 0};
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.spacing = 4;
    column.childForceExpandHeight = false;
    // Takes the height from what the column of rows asks for, in place of the zero set in
    // sizeDelta.
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
    view.AddComponent<ScrollView>().SetContent(&content);
    SceneObject& title = canvasObject.CreateChild("Title");
    title.AddComponent<Image>();
    title.CreateChild("Text").AddComponent<Text>().SetText("Deck");
    // Canvas, View, Content, Title and its Text. Each of the 59 rows adds five more, so the total
    // is 5 + 59 * 5 = 300.
    elements = 5;
    // Without its tags this has 35 characters that are not spaces, so 59 rows carry 2,065 of them,
    // and the title four more.
    const std::string words = "Rune of the <b>ember</b> tide: costs 3 gold, 2 mana";
    for (int r = 0; r < 59; ++r) {
      SceneObject& row = content.CreateChild("Row");
      row.AddComponent<Image>().color = {0.2f, 0.2f, 0.25f, 1};
      auto& h = row.AddComponent<HorizontalLayoutGroup>();
      h.spacing = 8;
      h.padding = {6, 6, 4, 4};
      h.childForceExpandWidth = false;
      for (int i = 0; i < 2; ++i) {
        auto& icon = row.CreateChild("Icon").AddComponent<LayoutElement>();
        icon.preferredWidth = icon.preferredHeight = 24;
        // AddComponent returned the layout element, so the image is added through the object that
        // element sits on.
        icon.Object().AddComponent<Image>();
      }
      auto& badge = row.CreateChild("Badge");
      badge.AddComponent<LayoutElement>().preferredWidth = 60;
      badge.AddComponent<Image>().type = Image::Type::FILLED;
      auto& label = row.CreateChild("Label").AddComponent<Text>();
      label.SetFontSize(18);
      label.SetText(words);
      elements += 5;
    }
  }
};

void BM_UiLayoutAndDrawList(benchmark::State& state) {
  Screen300 screen;
  DrawList list;
  // One layout and build run before the timing, so work done only for the first frame stays out of
  // the figure.
  screen.ui.LayoutNow();
  screen.ui.BuildDrawList(list);
  for (auto _ : state) {
    screen.ui.LayoutNow();
    screen.ui.BuildDrawList(list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["elements"] = screen.elements;
  // Read from the list of the last round.
  state.counters["glyphs"] = static_cast<double>(list.glyphs.size());
}
BENCHMARK(BM_UiLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
