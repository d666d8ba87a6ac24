// The HUD as the world and overlay screens carry it: navigation buttons that let one tap through,
// the party button that refuses when menu access is off, the quit dialog and the music switch.
#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "screens/hud/hud_builders.h"

namespace ScreensTest {
namespace {

using Vardune::UI::Hud::BuildCloseOverlayButton;
using Vardune::UI::Hud::BuildMenuBar;
using Vardune::UI::Hud::MenuBar;

// Registers two small screens, one with the menu bar and one with the close button, over the game
// root that holds the hub. The tests open one of them, tap its buttons and read the recorded
// loads, the recorded audio and the screen's own lock.
class HudTest : public HudFixture {
 protected:
  // Filled when the World screen is built and replaced on each later load, so its members may be
  // used only after Open("World") and while that screen is loaded.
  MenuBar bar;
  // Read while the World screen is being built, so a test must set it before Open; changing it
  // later has no effect on a bar already made.
  bool disableMenuAccess = false;

  void SetUp() override {
    StartWorldRoot();
    // Gives each screen an interaction context of its own. ContextOf resolves it from the scene's
    // container, and isDisabled on it is the lock the tests look at.
    auto withContext = [](Scene& s) { s.AddInstaller(Vardune::UI::InteractionContextInstaller::InstallBindings); };
    RegisterScreen("World", [this, withContext](Scene& s, SceneObject& root, ScreenRoot&) {
      bar = BuildMenuBar(root, disableMenuAccess);
      withContext(s);
    });
    RegisterScreen("Overlay", [withContext](Scene& s, SceneObject& root, ScreenRoot&) {
      BuildCloseOverlayButton(root);
      withContext(s);
    });
  }
  // Loads a screen and then forgets what that recorded. The two frames come before the clearing so
  // that the screen's own load is not counted among the effects of a test's taps.
  void Open(const std::string& screen) {
    Load(screen);
    Frame(2);
    loaded.clear();
    audio.requests.clear();
  }
  Vector3 WindowScale() { return bar.quitDialog->_windowRectTrans->Transform().localScale; }
  // The dialog object exists from the start; whether it is shown is read from its canvas being
  // enabled.
  bool DialogShown() {
    auto* canvas = bar.quitDialog->_canvas.Get();
    return canvas && canvas->Enabled();
  }
};

struct NavigationCase {
  const char* screen;
  const char* button;
  const char* opens;
  // A pointer to a manifest field, so the table can name the expected sound before any manifest is
  // at hand; manifest.*(c.clip) reads it in the loop.
  Vardune::Audio::AudioClipReference Vardune::Audio::AudioManifest::*clip;
};

TEST_F(HudTest, NavigationButtonsLetOnlyTheFirstTapThroughAndOpenTheirScreen) {
  const NavigationCase cases[] = {
      {"World", "World/Canvas/MenuBar/Journal", "Journal", &Vardune::Audio::AudioManifest::tabChanged},
      {"World", "World/Canvas/MenuBar/Party", "Party", &Vardune::Audio::AudioManifest::tabChanged},
      // No location or road record is bound, so closing returns to the map.
      {"Overlay", "Overlay/Canvas/Close", "Overland", &Vardune::Audio::AudioManifest::cancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Open(c.screen);
    TapObject(c.button);
    Frame(3);
    EXPECT_TRUE(ContextOf(c.screen).isDisabled);
    EXPECT_EQ(Count(loaded, c.opens), 1);
    // The whole list is compared, not just a count, so a second sound alongside the expected one
    // would fail too.
    EXPECT_EQ(audio.requests, std::vector<std::string>{Shot(manifest.*(c.clip))});

    // The screen is still loaded and locked, so this tap must add neither a load nor a sound.
    TapObject(c.button);
    Frame(3);
    EXPECT_EQ(Count(loaded, c.opens), 1);
    EXPECT_EQ(audio.requests.size(), 1u);
    // The World screen serves two cases, so every screen but the game root is unloaded and the
    // next case builds a fresh, unlocked one. The root stays because it holds the hub.
    for (Scene* s : runtime.Scenes().LoadedScenes())
      if (s->Name() != "GameRoot") runtime.Scenes().Unload(*s);
    Frame();
  }
}

TEST_F(HudTest, PartyButtonOpensNoPartyAtTheTop) {
  Open("World");
  TapObject("World/Canvas/MenuBar/Party");
  Frame(3);
  auto* args = Bound<Vardune::Inventory::UI::PartiesPanelArgs>();
  ASSERT_NE(args, nullptr);
  // The button hands the party screen a record with -1, which is no index of a party, and a scroll
  // position of zero.
  EXPECT_EQ(args->selectedParty, -1);
  EXPECT_EQ(args->cachedScrollPosition, 0.0f);
}

TEST_F(HudTest, PartyButtonWithoutMenuAccessShakesOnEveryTapAndNeverLocks) {
  disableMenuAccess = true;
  Open("World");
  // The resting place is taken before the first tap, so every later comparison is with the true
  // position and not with one caught mid-shake.
  Vector2 rest = bar.party->Object().Transform().anchoredPosition;
  // Only two frames pass between taps, so the second and third land while a shake is still
  // running.
  for (int tap = 0; tap < 3; ++tap) {
    TapObject("World/Canvas/MenuBar/Party");
    Frame(2);
    EXPECT_NE(bar.party->Object().Transform().anchoredPosition, rest) << "tap " << tap;
  }
  EXPECT_EQ(Count(audio.requests, Shot(manifest.invalidAction)), 3);
  EXPECT_FALSE(ContextOf("World").isDisabled);
  // Long enough for the last shake to end; after it the button must be back exactly where it
  // began.
  Advance(0.5);
  EXPECT_EQ(Count(loaded, "Party"), 0);
  // Taps landing mid-shake must not walk the button away from where it stands.
  EXPECT_EQ(bar.party->Object().Transform().anchoredPosition, rest);
}

TEST_F(HudTest, QuitDialogShowsShakesOnlyWhenSettledAndHidesAgain) {
  Open("World");
  EXPECT_FALSE(DialogShown());
  TapObject("World/Canvas/MenuBar/Home");
  EXPECT_TRUE(DialogShown());
  // The last sibling is drawn over the others, so showing the dialog must move it to the end: with
  // four children it would stand at index 3.
  EXPECT_EQ(bar.quitDialog->Object().SiblingIndex(),
            static_cast<int>(bar.quitDialog->Object().Parent()->ChildCount()) - 1);
  EXPECT_EQ(audio.requests, std::vector<std::string>{Shot(manifest.tabChanged)});
  // Right after the tap the window is still below full size, which is what makes the next tap an
  // early one.
  EXPECT_LT(WindowScale().x, 1.0f);

  // Beside the window while it still grows: nothing.
  Tap({40, 40});
  EXPECT_EQ(Count(audio.requests, Shot(manifest.invalidAction)), 0);
  Advance(0.3);
  EXPECT_EQ(WindowScale(), (Vector3{1, 1, 1}));
  EXPECT_FLOAT_EQ(bar.quitDialog->_panelGroup->Alpha(), 1.0f);
  Vector2 rest = bar.quitDialog->_windowRectTrans->Transform().anchoredPosition;
  Tap({40, 40});
  Frame(2);
  // The total is one although two taps fell beside the window, because the one made during the
  // growth was ignored.
  EXPECT_EQ(Count(audio.requests, Shot(manifest.invalidAction)), 1);
  EXPECT_NE(bar.quitDialog->_windowRectTrans->Transform().anchoredPosition, rest);
  Advance(0.6);
  EXPECT_EQ(bar.quitDialog->_windowRectTrans->Transform().anchoredPosition, rest);

  TapObject("World/Canvas/QuitDialog/Window/No");
  EXPECT_EQ(Count(audio.requests, Shot(manifest.cancel)), 1);
  Advance(0.3);
  // Hiding turns the canvas off once the closing animation has run, and the panel group stops
  // taking input, so an unseen dialog cannot be pressed.
  EXPECT_FALSE(DialogShown());
  EXPECT_FALSE(bar.quitDialog->_panelGroup->Interactable());
  EXPECT_FALSE(ContextOf("World").isDisabled);

  // Shown again, it grows from nothing once more.
  TapObject("World/Canvas/MenuBar/Home");
  Frame();
  EXPECT_TRUE(DialogShown());
  // One frame after reopening the scale is under half, so the animation restarted from a small
  // size and did not keep the 1 it had reached before.
  EXPECT_LT(WindowScale().x, 0.5f);
}

TEST_F(HudTest, YesLeavesTheGameForTheMainMenuUnlessTheScreenIsLocked) {
  Open("World");
  TapObject("World/Canvas/MenuBar/Home");
  Advance(0.3);
  // Another navigation tap got in first: the dialog's yes is dead.
  ContextOf("World").isDisabled = true;
  // The handler is called directly, without a tap on the button, so it is the handler's own check
  // of the lock that is tested.
  bar.quitDialog->OnYesPressed();
  Frame(3);
  EXPECT_EQ(Count(loaded, "MainMenu"), 0);
  EXPECT_EQ(Count(audio.requests, Shot(manifest.confirm)), 0);

  ContextOf("World").isDisabled = false;
  // With the lock lifted the same dialog works, which shows that the refused call left nothing
  // behind.
  TapObject("World/Canvas/QuitDialog/Window/Yes");
  Frame(3);
  EXPECT_EQ(Count(audio.requests, Shot(manifest.confirm)), 1);
  EXPECT_EQ(Count(loaded, "MainMenu"), 1);
  // The running game is dropped: the menu is the only scene.
  ASSERT_EQ(runtime.Scenes().LoadedScenes().size(), 1u);
  EXPECT_EQ(runtime.Scenes().BaseScene()->Name(), "MainMenu");
}

TEST_F(HudTest, MusicSwitchShowsAndTogglesTheSharedMuteState) {
  // Set before the screen is built, so the button must read the existing state when it first
  // appears.
  audio.muted = true;
  Open("World");
  auto* image = bar.music->_image.Get();
  // The sprite is compared by identity with the button's own two, so the test does not depend on
  // what they look like.
  EXPECT_EQ(image->GetSprite(), bar.music->_mutedSprite);
  TapObject("World/Canvas/MenuBar/Music");
  EXPECT_FALSE(audio.muted);
  EXPECT_EQ(image->GetSprite(), bar.music->_unmutedSprite);
  TapObject("World/Canvas/MenuBar/Music");
  EXPECT_TRUE(audio.muted);
  EXPECT_EQ(image->GetSprite(), bar.music->_mutedSprite);
  // No sound of its own, and no lock.
  EXPECT_EQ(audio.requests, (std::vector<std::string>{"unmute", "mute"}));
  EXPECT_FALSE(ContextOf("World").isDisabled);
}

TEST_F(HudTest, ButtonsOfAScreenWithoutTheGameRootStaySilent) {
  // Tools and other screens' tests build the bar with no hub bound.
  runtime.Scenes().UnloadAll();
  // Replaces the root made in SetUp with the plain one of the base fixture, so the buttons find no
  // hub to call.
  ScreensFixture::StartGameRoot();
  Open("World");
  TapObject("World/Canvas/MenuBar/Journal");
  TapObject("World/Canvas/MenuBar/Party");
  Frame(3);
  EXPECT_TRUE(loaded.empty());
  // A button with no hub must not lock the screen either, since no other screen would arrive to
  // take over.
  EXPECT_FALSE(ContextOf("World").isDisabled);
}

}  // namespace
}  // namespace ScreensTest
