/*
 * Tests an image that loads its sprite asynchronously, fill bars that map values to a fraction,
 * and a fader that ties a panel's input and canvas to its alpha. A fake asset loader and a sprite
 * provider are bound in the fixture before components are created through the container. Failing
 * loads finish only when the test processes completions, and tweens move only as the test advances
 * time, so intermediate states can be checked.
 */
#include <gtest/gtest.h>

#include "engine/assets/fake_asset_loader.h"
#include "engine/assets/sprite_sheet.h"
#include "screens/widgets/async_image_loader.h"
#include "screens/widgets/fill_bar.h"
#include "screens/widgets/panel_fader.h"
#include "screens_fixture.h"

using namespace ScreensTest;
using Copperloom::Utilities::UI::PanelFader;
using Vardune::UI::AsyncImageLoader;
using Vardune::UI::FillBarRect;
using Vardune::UI::RadialFillBar;

namespace {

// Sprites by run-time key, 40x20 with their pivot at (10, 5).
class Sprites : public ISpriteProvider {
 public:
  // Returns a new sprite on each call, so the tests recognise it by its name, which is the key,
  // and not by address. The sizes give an aspect ratio of 40 / 20 = 2 and a relative pivot of 10 /
  // 40 and 5 / 20, both 0.25.
  std::shared_ptr<const Sprite> GetSprite(std::string_view key) override {
    auto s = std::make_shared<Sprite>();
    s->name = std::string(key);
    s->rect = {0, 0, 40, 20};
    s->pivot = {10, 5};
    return s;
  }
};

// The second argument matches the name given to the sprite rectangle that SetUp registers for this
// reference.
const AssetReference PORTRAIT("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "Hero");
const AssetReference BROKEN("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "Lost");

}  // namespace

class WidgetsTest : public ScreensFixture {
 protected:
  std::shared_ptr<FakeAssetLoader> loader = std::make_shared<FakeAssetLoader>();
  Scene& scene = runtime.Scenes().CreateScene("Widgets");
  SceneObject& root = scene.CreateRoot("Canvas");
  Canvas& canvas = root.AddComponent<Canvas>();
  std::shared_ptr<Sprite> fallback = std::make_shared<Sprite>();

  void SetUp() override {
    runtime.ProjectContext().Bind<IAssetLoader>().FromInstance(std::static_pointer_cast<IAssetLoader>(loader));
    runtime.ProjectContext().Bind<ISpriteProvider>().FromInstance(std::make_shared<Sprites>());
    auto rect = std::make_unique<SpriteRect>();
    rect->SetName("Hero");
    loader->Add(PORTRAIT, std::move(rect));
    // The failure is held back until ProcessCompletions runs, which leaves time to look at the
    // waiting state.
    loader->SetMode(BROKEN, FakeAssetLoader::Mode::FAIL_LATER);
    // The ratio of 3 differs from the loaded sprite's 2, so the tests can tell which sprite the
    // fitter followed.
    fallback->rect = {0, 0, 30, 10};
  }
  AsyncImageLoader& MakeLoader(AsyncImageLoader::NullReferenceBehavior behavior) {
    SceneObject& o = root.CreateChild("Portrait");
    auto& image = o.AddComponent<Image>();
    auto& fitter = o.AddComponent<AspectRatioFitter>();
    auto& l = scene.Container().InstantiateComponent<AsyncImageLoader>(o);
    l._image = &image;
    l._fitter = &fitter;
    l._defaultSprite = fallback;
    l._nullRefBehavior = behavior;
    l._setSpritePivot = true;
    return l;
  }
};

TEST_F(WidgetsTest, AnImageLoadsItsSpriteAndReleasesTheLoadWhenReplacedOrDestroyed) {
  AsyncImageLoader& l = MakeLoader(AsyncImageLoader::NullReferenceBehavior::DISABLE_IMAGE);
  Image& image = *l.ImageComponent();
  int done = 0, failed = 0;
  l.SetImage(PORTRAIT, [&] { ++done; }, [&] { ++failed; });
  // Already in memory: complete before SetImage returned.
  EXPECT_EQ(done, 1);
  ASSERT_NE(image.GetSprite(), nullptr);
  EXPECT_EQ(image.GetSprite()->name, PORTRAIT.RuntimeKey());
  EXPECT_EQ(image.Object().Transform().pivot, Vector2(0.25f, 0.25f));
  EXPECT_FLOAT_EQ(image.Object().GetComponent<AspectRatioFitter>()->AspectRatio(), 2);

  // A second load releases the first one and shows the default sprite meanwhile.
  l.SetImage(BROKEN, [&] { ++done; }, [&] { ++failed; });
  EXPECT_EQ(loader->Releases(), (std::vector<std::string>{PORTRAIT.RuntimeKey()}));
  EXPECT_EQ(image.GetSprite(), fallback);
  EXPECT_FLOAT_EQ(image.Object().GetComponent<AspectRatioFitter>()->AspectRatio(), 3);
  loader->ProcessCompletions();
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(image.Enabled()) << "a failed load applies the null-reference behaviour";

  // A later success shows the image the failure hid; SetVisible still hides and shows it.
  l.SetImage(PORTRAIT);
  EXPECT_NE(image.GetSprite(), fallback);
  EXPECT_TRUE(image.Enabled());
  l.SetVisible(false);
  EXPECT_FALSE(image.Enabled());
  l.SetVisible(true);
  EXPECT_TRUE(image.Enabled());

  runtime.Destroy(l.Object());
  EXPECT_EQ(loader->OpenHandleCount(), 0) << "destruction releases the last load";
}

TEST_F(WidgetsTest, InvalidReferencesAndQuickReplacementsRunNoCallbacks) {
  struct Case {
    AsyncImageLoader::NullReferenceBehavior behavior;
    bool enabled, keepsSprite;
  } cases[] = {
      {AsyncImageLoader::NullReferenceBehavior::IGNORE, true, true},
      {AsyncImageLoader::NullReferenceBehavior::USE_NULL_SPRITE, true, false},
      {AsyncImageLoader::NullReferenceBehavior::DISABLE_IMAGE, false, true},
  };
  for (const Case& c : cases) {
    AsyncImageLoader& l = MakeLoader(c.behavior);
    // Set beforehand so that keeping the old sprite and clearing it look different afterwards.
    l.ImageComponent()->SetSprite(fallback);
    int calls = 0;
    // Both callbacks share one counter, since neither may run for a reference that is not valid.
    l.SetImage(AssetReference("not-a-guid"), [&] { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(l.ImageComponent()->Enabled(), c.enabled);
    EXPECT_EQ(l.ImageComponent()->GetSprite() == fallback, c.keepsSprite);
  }

  // Replaced before it completed: the first load never reports.
  AsyncImageLoader& l = MakeLoader(AsyncImageLoader::NullReferenceBehavior::IGNORE);
  int failed = 0;
  l.SetImage(BROKEN, {}, [&] { ++failed; });
  // The different steps tell the loads apart: 10 means only the second one reported, 11 would mean
  // both did.
  l.SetImage(BROKEN, {}, [&] { failed += 10; });
  loader->ProcessCompletions();
  EXPECT_EQ(failed, 10);
  // The replaced load was released; the failed one still holds its handle, which goes when it is
  // replaced or the loader is destroyed.
  EXPECT_EQ(loader->OpenHandleCount(), 1);
}

TEST_F(WidgetsTest, FillBarsMapValuesToTheirFillAndTweenToATarget) {
  SceneObject& area = Place(root.CreateChild("Area"), 0, 0, 200, 20);
  SceneObject& fill = Place(area.CreateChild("Fill"), 0, 0, 200, 20);
  ui.LayoutNow();
  auto& bar = scene.Container().InstantiateComponent<FillBarRect>(area);
  bar._fillAreaRect = &area;
  bar._fillRect = &fill;
  auto& radial = scene.Container().InstantiateComponent<RadialFillBar>(area);
  radial._fillImage = &area.AddComponent<Image>();

  // The fill is (value - min) / (max - min), so 5 in 0..10 gives 0.5. An empty range such as 5..5
  // gives 0 instead of dividing by zero, and values outside the range are clamped: -3 gives 0 and
  // 12 gives 1.
  struct Case {
    int value, min, max;
    float fill;
  } cases[] = {{5, 0, 10, 0.5f}, {5, 5, 5, 0}, {-3, 0, 10, 0}, {12, 0, 10, 1}};
  for (const Case& c : cases) {
    bar.SetFill(c.value, c.min, c.max);
    EXPECT_FLOAT_EQ(bar.GetFill(), c.fill) << c.value << " in " << c.min << ".." << c.max;
    EXPECT_FLOAT_EQ(fill.Transform().sizeDelta.x, 200 * c.fill);
    EXPECT_FLOAT_EQ(fill.Transform().sizeDelta.y, 20) << "the other axis keeps its size";
  }
  bar.SetFill(1.3f);
  EXPECT_FLOAT_EQ(bar.GetFill(), 1.3f) << "a fraction set directly is not clamped";

  radial.SetFill(0.2f);
  runtime.GetClock().SetManualStep(0.1f);
  // Linear from 0.2 to 0.8 over 0.4 s: after 0.2 s half of the 0.6 is covered, which gives 0.5.
  // The further 0.3 s go past the end, and the fill must stay at 0.8.
  radial.DOFill(0.8f, 0.4f).SetEase(Ease::LINEAR);
  Advance(0.2);
  EXPECT_NEAR(radial.GetFill(), 0.5f, 1e-4f);
  EXPECT_NEAR(radial._fillImage->FillAmount(), 0.5f, 1e-4f);
  Advance(0.3);
  EXPECT_FLOAT_EQ(radial.GetFill(), 0.8f);
}

TEST_F(WidgetsTest, APanelTakesInputOnlyWhenFadedInAndItsCanvasGoesOffAtZero) {
  runtime.GetClock().SetManualStep(0.05f);
  Prefab dialog{"Dialog", [](SceneObject& o) {
                  o.AddComponent<Canvas>();
                  auto& g = o.AddComponent<PanelGroup>();  // a hidden dialog takes no input
                  g.SetInteractable(false);
                  g.SetBlocksTaps(false);
                  // Set while the prefab is being built, so the value is in place when the fader
                  // wakes and hides the dialog.
                  o.AddComponent<PanelFader>()._alphaOnAwake = 0;
                }};
  SceneObject& o = scene.Container().InstantiatePrefab(dialog, root);
  auto& fader = *o.GetComponent<PanelFader>();
  auto& dialogCanvas = *o.GetComponent<Canvas>();
  auto& group = *o.GetComponent<PanelGroup>();
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  EXPECT_FALSE(dialogCanvas.Enabled()) << "hidden from the start";

  // The argument says whether to skip the animation: false fades over time, true reaches the end
  // value within the call.
  fader.FadeIn(false);
  EXPECT_TRUE(dialogCanvas.Enabled());
  Advance(0.1);
  EXPECT_GT(group.Alpha(), 0);
  EXPECT_FALSE(group.Interactable()) << "no input while fading in";

  // Fading out mid-way: the fade-in is killed, input stays off, the canvas goes only at 0.
  fader.FadeOut(false);
  EXPECT_FALSE(group.Interactable());
  EXPECT_FALSE(group.BlocksTaps());
  // The fade-out is still running 0.2 s after FadeOut and finished after 0.3 s, although it
  // started from a partly shown panel.
  Advance(0.2);
  EXPECT_GT(group.Alpha(), 0);
  EXPECT_TRUE(dialogCanvas.Enabled());
  EXPECT_FALSE(group.Interactable()) << "the killed fade-in never completed";
  Advance(0.1);
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  EXPECT_FALSE(dialogCanvas.Enabled());

  fader.FadeIn(true);
  EXPECT_FLOAT_EQ(group.Alpha(), 1);
  EXPECT_TRUE(group.Interactable());
  EXPECT_TRUE(group.BlocksTaps());
  // FadeOut now ends at 0.5 instead of 0, so the alpha never reaches the value at which the canvas
  // is switched off.
  fader._minAlpha = 0.5f;
  fader.FadeOut(true);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
  EXPECT_TRUE(dialogCanvas.Enabled()) << "a minimum above 0 leaves the canvas on";
}
