#include <gtest/gtest.h>

#include "screens/framework/tap_receiver.h"
#include "screens_fixture.h"

using namespace ScreensTest;
using Vardune::UI::InteractionContextInstaller;
using Vardune::UI::TapReceiver;

class TapReceiverTest : public ScreensFixture {
 protected:
  // A screen with three buttons in a row: two navigation buttons (one locks on its click, one
  // on its press) and a plain one that never locks.
  void RegisterButtons(const std::string& name, bool withContext) {
    RegisterScreen(name, [withContext](Scene& s, SceneObject& root, ScreenRoot&) {
      if (withContext) s.AddInstaller(&InteractionContextInstaller::InstallBindings);
      const char* names[] = {"Journal", "Party", "Plain"};
      for (int i = 0; i < 3; ++i) {
        SceneObject& b = Place(root.CreateChild(names[i]), 100 + 200.0f * i, 100, 100, 100);
        b.AddComponent<Image>();
        auto& r = b.AddComponent<TapReceiver>();
        r.disableContextOnClick = i == 0;
        r.disableContextOnDown = i == 1;
      }
    });
  }
  Vector2 At(int i) const { return {150 + 200.0f * i, 150}; }
  TapReceiver& Button(const std::string& scene, int i) {
    return *Find(scene)->Roots().front()->Child(static_cast<size_t>(i)).GetComponent<TapReceiver>();
  }
  void Count(TapReceiver& r, int& downs, int& ups, int& clicks) {
    subs += r.PointerDown.Subscribe([&] { ++downs; });
    subs += r.PointerUp.Subscribe([&] { ++ups; });
    subs += r.PointerClick.Subscribe([&] { ++clicks; });
  }
  SubscriptionSet subs;
};

TEST_F(TapReceiverTest, TheFirstNavigationTapLocksTheScreenUntilItIsReplaced) {
  StartGameRoot();
  RegisterButtons("Location", true);
  RegisterButtons("Journal", true);
  Load("Location");
  Frame();
  int d[3] = {}, u[3] = {}, c[3] = {};
  for (int i = 0; i < 3; ++i) Count(Button("Location", i), d[i], u[i], c[i]);

  // The plain button never locks: its taps all arrive.
  Tap(At(2));
  Tap(At(2));
  EXPECT_EQ(c[2], 2);

  // A held press shows while the pointer is down.
  ui.PointerDown(At(0));
  Frame();
  EXPECT_TRUE(Button("Location", 0).IsHeld());
  ui.PointerUp(At(0));
  Frame();
  EXPECT_FALSE(Button("Location", 0).IsHeld());
  // That click went through and locked the screen: the locking tap itself is delivered.
  EXPECT_EQ(c[0], 1);

  // Every later tap on this screen is dropped, on any button.
  Tap(At(1));
  Tap(At(2));
  Tap(At(0));
  EXPECT_EQ(d[1] + u[1] + c[1], 0);
  EXPECT_EQ(c[2], 2);
  EXPECT_EQ(c[0], 1);
  EXPECT_FALSE(Button("Location", 1).IsHeld());

  // The next screen has a context of its own; a press there locks it at the down.
  Load("Journal");
  Frame(2);
  ASSERT_EQ(Find("Location"), nullptr);
  int jd = 0, ju = 0, jc = 0, pd = 0, pu = 0, pc = 0;
  Count(Button("Journal", 1), jd, ju, jc);
  Count(Button("Journal", 2), pd, pu, pc);
  Tap(At(1));
  EXPECT_EQ(jd, 1);
  EXPECT_EQ(ju + jc, 0) << "the up and click after a locking down are dropped";
  EXPECT_TRUE(Button("Journal", 1).IsHeld()) << "a dropped up leaves the receiver held";
  Tap(At(2));
  EXPECT_EQ(pd + pu + pc, 0);
}

TEST_F(TapReceiverTest, WithoutAContextEveryTapIsDelivered) {
  StartGameRoot();
  RegisterButtons("Overland", false);
  Load("Overland");
  Frame();
  int d = 0, u = 0, c = 0;
  Count(Button("Overland", 0), d, u, c);
  Tap(At(0));
  Tap(At(0));
  EXPECT_EQ(d, 2);
  EXPECT_EQ(u, 2);
  EXPECT_EQ(c, 2);
}
