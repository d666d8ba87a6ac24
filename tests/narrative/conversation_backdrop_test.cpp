// The conversation screen's backdrop over a game root with the real navigation hub: which
// picture it shows for the place the conversation was opened from, the tint it falls back to,
// and that the screen shows itself once the backdrop is ready or could not be had.
#include <gtest/gtest.h>

#include "narrative/conversation_views/conversation_scene.h"
#include "narrative/conversations/conversation_types.h"
#include "narrative/conversations/tag_parser.h"
#include "narrative_test_support.h"
#include "screens/location_test_support.h"

namespace {

using namespace LocationTest;
namespace CUI = Vardune::Conversations::UI;

const Conversations::Conversation::AssetReference TALK(Guid(900));
const Conversations::Conversation::AssetReference STALLS(Guid(901));

class ConversationBackdrop : public LocationGame {
 protected:
  Conversations::TagSystem::DynamicTagResolver dynamicTags{hub.world};
  Conversations::TagSystem::TagParser parser{state, dynamicTags};

  ConversationBackdrop() {
    Engine::DiContainer& root = hub.Container();
    root.Bind<GameState::GlobalStateDirectory>().FromInstance(VarduneTest::Borrow(state));
    root.Bind<Conversations::TagSystem::TagParser>().FromInstance(VarduneTest::Borrow(parser));
    root.Bind<Conversations::IConversationNavigation>().FromInstance(
        std::shared_ptr<Conversations::IConversationNavigation>(&hub.Hub(), [](auto*) {}));
    // One statement: the first view asked for starts the backdrop.
    loader->Add(TALK, NarrativeTest::ReadGraphText<Conversations::Conversation>(
                          R"({"nodes": [{"id": "e", "type": "EntryNode"}, {"id": "s", "type": "StatementNode", "statement": "Hm."}],
                              "connections": [["e.next", "s.trigger"]]})"));
    // Nothing is shown before the chain runs out at the bookmark.
    loader->Add(STALLS, NarrativeTest::ReadGraphText<Conversations::Conversation>(
                            R"({"nodes": [{"id": "e", "type": "EntryNode"}, {"id": "b", "type": "BookmarkNode"}],
                                "connections": [["e.next", "b.trigger"]]})"));
    CUI::RegisterConversationScene(hub.runtime, "Conversation");
  }

  // Opens the conversation from where the hub stands; the backdrop's load is held back until
  // the test lets it complete.
  Engine::Scene* Talk() {
    hub.Hub().OpenConversation(TALK, Character::AssetReference(), false);
    hub.Settle(4);
    return Newest("Conversation");
  }
  static Engine::UI::Image& Backdrop(Engine::Scene& scene) {
    return *Find(scene, "Backdrop").GetComponent<Engine::UI::Image>();
  }
};

TEST_F(ConversationBackdrop, ShowsTheLocationsOrRoadsPictureOrItsTintAndThenTheScreen) {
  const Engine::Color TINT{1, 1, 1, 1};  // a location's own, unlike the screen's grey
  struct Case {
    const char* label;
    const Engine::AssetReference* locationSprite;  // a location when set (&NONE: without a picture)
    const Engine::AssetReference* nodeSprite;      // else a road node
    const Engine::AssetReference* roadSprite;
    std::string shownSprite;  // empty: a flat tint
  };
  const Engine::AssetReference NONE;
  const Case cases[] = {
      {"a location's picture", &SPRITE, nullptr, nullptr, SPRITE.RuntimeKey()},
      {"a location without a picture shows its tint", &NONE, nullptr, nullptr, ""},
      {"a picture that fails to load shows the tint", &FAILING_SPRITE, nullptr, nullptr, ""},
      {"a road node's own picture", nullptr, &SPRITE, &OTHER_SPRITE, SPRITE.RuntimeKey()},
      {"a road node without one takes the road's", nullptr, &NONE, &OTHER_SPRITE, OTHER_SPRITE.RuntimeKey()},
  };
  // The hub keeps pointing at the last place after each case.
  std::vector<std::unique_ptr<Engine::DataAsset>> places;
  int n = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    hub.Hub().OpenOverland();  // lets go of the last case's place
    hub.Settle(4);
    auto road = Make<World::Overland::Road>({});
    auto node = Make<World::Overland::RoadNode>({});
    if (c.locationSprite) {
      auto place = Make<Location>({{"_backgroundSprite", Ref(c.locationSprite->AssetGUID(), c.locationSprite->SubObjectName())}});
      Register(Guid(++n), *place);
      OpenLocation(*place);
      places.push_back(std::move(place));
    } else {
      node->backgroundSprite = SpriteReference(c.nodeSprite->AssetGUID(), c.nodeSprite->SubObjectName());
      road->defaultNodeBGImage = SpriteReference(c.roadSprite->AssetGUID(), c.roadSprite->SubObjectName());
      OpenExploration(road.get(), node.get());
      places.push_back(std::move(road));
      places.push_back(std::move(node));
    }
    Engine::Scene* scene = Talk();
    ASSERT_NE(scene, nullptr);
    Engine::UI::Image& backdrop = Backdrop(*scene);
    EXPECT_FALSE(Screen(*scene).IsScreenActive());  // not before the backdrop is ready
    loader->ProcessCompletions();
    Advance(0.5);
    EXPECT_TRUE(Screen(*scene).IsScreenActive());
    if (c.shownSprite.empty()) {
      EXPECT_EQ(backdrop.GetColor(), TINT);
    } else {
      ASSERT_NE(backdrop.GetSprite(), nullptr);
      EXPECT_EQ(backdrop.GetSprite()->name, c.shownSprite);
    }
    hub.Hub().ExitConversation();
    hub.Settle(4);
    Advance(1.0);
  }
}

TEST_F(ConversationBackdrop, AConversationThatStallsBeforeShowingAnythingLeavesForTheLocation) {
  auto place = Make<Location>({});
  Register(Guid(20), *place);
  Engine::Scene* location = OpenLocation(*place);
  ASSERT_NE(location, nullptr);
  Context(*location).isDisabled = true;  // as the tap on a character leaves it
  Engine::LogCapture log;
  hub.Hub().OpenConversation(STALLS, Character::AssetReference(), false);
  hub.Settle(4);
  Advance(1.0);
  EXPECT_EQ(log.Texts(Engine::LogLevel::ERROR).size(), 1u);
  Engine::Scene* back = Newest("Location");
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back, location);
  EXPECT_TRUE(Screen(*back).IsScreenActive());
  EXPECT_FALSE(Context(*back).isDisabled);
  EXPECT_EQ(Newest("Conversation"), nullptr);
}

}  // namespace
