// The battle screen fitted to the window it opens in: wide, small and upright, the parts a
// player reads or touches stay on screen and clear of one another.
#include "battles/ui_battle_screen_support.h"
#include "engine/fixtures_ui/ui_fixture.h"

using namespace BattleScreenTest;
using Engine::Rect;
using Engine::Vector2;

namespace {

Rect Bounds(const Engine::SceneObject& o) { return UiTest::WorldBounds(o); }

bool Overlap(Rect a, Rect b) {
  return a.x < b.XMax() - 0.5f && b.x < a.XMax() - 0.5f && a.y < b.YMax() - 0.5f && b.y < a.YMax() - 0.5f;
}

bool Inside(Rect inner, Rect outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
         inner.YMax() <= outer.YMax() + 0.5f;
}

struct WindowSize {
  int w, h;
};

class BattleLayoutTest : public BattleScreenFixture, public ::testing::WithParamInterface<WindowSize> {};

}  // namespace

TEST_P(BattleLayoutTest, PanelsSpinnersHandAndSpecialButtonFitTheWindowWithoutOverlapping) {
  params->allowEscape = true;
  {
    const WindowSize size = GetParam();
    ui.GetScreen().SetSize(size.w, size.h);
    StartBattle();
    Advance(1.5);  // the hand is dealt
    ui.LayoutNow();
    const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
    const Rect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
    Engine::SceneObject& root = Root();
    struct Part {
      const char* path;
      Rect bounds;
    };
    std::vector<Part> parts;
    for (const char* path : {"PlayerStatus", "OpponentStatus", "OpponentHand", "SpecialModeButton", "PlayerSpecialBar",
                             "Table/PlayerSpinner", "Table/OpponentSpinner", "Table/PlayerSpinner/Result",
                             "Table/OpponentSpinner/Result"}) {
      Engine::SceneObject* o = root.Find(path);
      ASSERT_NE(o, nullptr) << path;
      parts.push_back({path, Bounds(*o)});
    }
    int card = 0;
    for (CardButton* b : Hand().CardButtons()) {
      static const char* names[] = {"card 1", "card 2", "card 3", "card 4", "card 5", "card 6"};
      parts.push_back({names[card++ % 6], Bounds(b->Object())});
    }
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(Inside(parts[i].bounds, screen)) << at << ": " << parts[i].path << " leaves the window";
      for (size_t j = i + 1; j < parts.size(); ++j) {
        // Where a ring stopped shows while the played cards are away from the hand.
        if (std::string(parts[i].path).find("Result") != std::string::npos && std::string(parts[j].path).rfind("card", 0) == 0)
          continue;
        EXPECT_FALSE(Overlap(parts[i].bounds, parts[j].bounds)) << at << ": " << parts[i].path << " over " << parts[j].path;
      }
    }
    // A card dropped on the table lands in the middle of the window.
    Engine::SceneObject* drop = root.Find("PlayerHand/DropTarget");
    ASSERT_NE(drop, nullptr);
    Vector2 middle = Bounds(*drop).Center();
    EXPECT_NEAR(middle.x, size.w / 2.0f, 2) << at;
    EXPECT_NEAR(middle.y, size.h / 2.0f, 2) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, BattleLayoutTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{800, 600}, WindowSize{720, 1280}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });
