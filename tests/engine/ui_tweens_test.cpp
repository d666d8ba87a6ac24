/*
 * Steps tweens on UI components by hand and checks the values they write halfway and at the end.
 * Time passes for the tweens through explicit tweens.Update calls, with durations of 1, so 0.5 is
 * the midpoint.
 */
#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_tweens.h"
#include "fixtures_ui/ui_fixture.h"

using namespace UiTest;

class UiTweensTest : public UiFixture {
 protected:
  // As a member of the derived class it is destroyed before the base fixture's members.
  TweenManager tweens;
};

TEST_F(UiTweensTest, FadesMovesAndScrollsReachTheirEnds) {
  SceneObject& panel = ImageAt(canvasObject, "Panel", 0, 0, 100, 100);
  auto& group = panel.AddComponent<PanelGroup>();
  auto& image = *panel.GetComponent<Image>();
  DOFade(tweens, group, 0, 1).SetEase(Ease::LINEAR);
  DOColor(tweens, image, Color::Black(), 1).SetEase(Ease::LINEAR);
  DOAnchorPos(tweens, panel, {40, 20}, 1).SetEase(Ease::LINEAR);
  // No ease is set here, so only the end value is checked for the scale, not the midpoint.
  DOScale(tweens, panel, {2, 2, 1}, 1);
  tweens.Update(0);
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(image.color.r, 0.5f);
  EXPECT_EQ(panel.Transform().anchoredPosition, Vector2(20, 10));
  tweens.Update(0.5f);
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  EXPECT_EQ(panel.Transform().localScale, Vector3(2, 2, 1));

  // Killing by target ends the tweens of that component only.
  DOFade(tweens, group, 1, 1);
  auto move = DOAnchorPosX(tweens, panel, 0, 1);
  tweens.Update(0);
  // The first fade on this group has already finished and is not counted. The move has the panel
  // as its target and goes on.
  EXPECT_EQ(tweens.KillTarget(&group), 1);
  EXPECT_TRUE(move.IsActive());
}

TEST_F(UiTweensTest, ATweenOfADestroyedObjectStopsWriting) {
  SceneObject& panel = Child(canvasObject, "Panel", 0, 0, 100, 100);
  auto& group = panel.AddComponent<PanelGroup>();
  auto fade = DOFade(tweens, group, 0, 1);
  auto move = DOAnchorPos(tweens, panel, {50, 50}, 1);
  tweens.Update(0.25f);
  runtime.Destroy(panel);
  Frame();  // the object's memory is gone now
  // The two steps carry the tweens past their full duration, with nothing left to write to.
  tweens.Update(0.5f);
  tweens.Update(0.5f);
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(UiTweensTest, ScrollPositionTweensMoveTheContent) {
  SceneObject& view = ImageAt(canvasObject, "View", 0, 0, 100, 100);
  // The content reaches from -300 to 100, so its top meets the view's top and scrolling starts at
  // 1. The travel is 400 - 100 = 300, and at the end the content's bottom rests at 0.
  SceneObject& content = Child(view, "Content", 0, -300, 100, 400);
  auto& scroll = view.AddComponent<ScrollView>();
  scroll.SetContent(&content);
  ui.LayoutNow();
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1, 1e-5f);
  DOVerticalNormalizedPos(tweens, scroll, 0, 1).SetEase(Ease::LINEAR);
  tweens.Update(0);
  tweens.Update(0.5f);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4f);
  tweens.Update(0.5f);
  EXPECT_NEAR(content.Transform().anchoredPosition.y, 0, 1e-3f);
}
