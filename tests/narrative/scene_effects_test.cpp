/*
 * Checks nodes that act on the world outside the dialogue. The first test runs a whole
 * conversation from JSON fixtures through audio, a shop, a faded move and the end of an episode,
 * with taps and the fade callback fired by hand. The second calls the handler for moving a
 * character directly on a small fake world and compares who is listed in two locations afterwards.
 */
#include <gtest/gtest.h>

#include "dialogue_test_support.h"
#include "engine/assets/content_asset_loader.h"
#include "narrative/conversations/audio_move_nodes.h"

using namespace DialogueTest;
using VarduneTest::Guid;

TEST(WorldEffects, AudioShopFadeMoveAndEpisodeEndFromJson) {
  Engine::Data::TypeRegistry types;
  Vardune::Conversations::RegisterConversationTypes(types);
  Engine::ContentDatabase database(types);
  ASSERT_TRUE(database.LoadDirectory(std::string(VARDUNE_FIXTURES) + "/narrative_dialogue"));
  // The clips, shop and location live in the world, not in this folder: only those are missing.
  EXPECT_EQ(database.ProblemTexts().size(), 5u);
  Engine::ContentAssetLoader contentLoader(database);

  DialogueRun run;
  Vardune::UI::FadeToBlackTransition::Args* fade = nullptr;
  // The scene is registered with a builder that does nothing, so no real fade plays. The test
  // catches the transition's arguments when the scene loads and later calls the callback in them
  // itself.
  run.hub.runtime.Scenes().Register("FadeToBlack", [](Engine::Scene&) {});
  auto onLoaded = run.hub.runtime.Scenes().SceneLoaded.Subscribe([&](Engine::Scene& s) {
    if (s.Name() == "FadeToBlack") fade = &s.Container().Resolve<Vardune::UI::FadeToBlackTransition::Args>();
  });
  // Loader and conversation are set before Start. The finished loads are then delivered by
  // ProcessCompletions.
  run.loader = &contentLoader;
  run.params.conversation = Vardune::Conversations::Conversation::AssetReference("d1a10900000000000000000000000001");
  run.Start();
  contentLoader.ProcessCompletions();

  // The second change is made while locked; the recording audio takes it, the real manager drops it.
  EXPECT_TRUE(run.hub.audio.musicLocked);
  EXPECT_EQ(run.hub.audio.requests, (Lines{"music:" + Guid(31) + "@0.5", "music:" + Guid(32) + "@1.0", "oneshot:" + Guid(33)}));
  EXPECT_EQ(run.view.transcript, Lines{"SHOP " + Guid(40) + " SELL"});  // nothing follows until it closes
  EXPECT_TRUE(run.widgets.Tap());
  EXPECT_EQ(run.view.transcript.back(), "NARRATOR: Back from the shop.");
  EXPECT_TRUE(run.view.Tap());
  run.hub.Settle();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->fadeTime, 0.5f);
  EXPECT_FLOAT_EQ(fade->blackoutDuration, 1);
  EXPECT_EQ(run.hub.Hub().GetMapLocation().AssetGUID(), "");  // the move waits for the black screen
  // Calling this plays the part of the screen turning black: the location is still empty before it
  // and is Guid(50) right after. Settle then lets the conversation reach the closing scene.
  fade->onFadeOutComplete();
  EXPECT_EQ(run.hub.Hub().GetMapLocation().AssetGUID(), Guid(50));
  run.hub.Settle();
  EXPECT_EQ(run.hub.LastLoaded(), "EpisodeOneComplete");
  EXPECT_EQ(run.navigation.exits, 0);
}

TEST(WorldEffects, MovingACharacterLeavesItInAtMostOneLocation) {
  struct Case {
    const char* label;
    std::string character, newLocation;
    std::vector<int> expectedA, expectedB;
  };
  // Mira (1) is listed twice in A and once in B beside Tom (2); 0 is a blank entry.
  const Case cases[] = {{"to B", Guid(1), Guid(61), {0}, {2, 1}},
                        {"to A", Guid(1), Guid(60), {0, 1}, {2}},
                        {"out of the world", Guid(1), "", {0}, {2}},
                        {"no character set", "", Guid(61), {1, 1, 0}, {2, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    VarduneTest::FakeWorld world;
    auto a = VarduneTest::Make<Vardune::Location>({});
    auto b = VarduneTest::Make<Vardune::Location>({});
    using Ref = Vardune::Character::AssetReference;
    a->SetCharacters({Ref(Guid(1)), Ref(Guid(1)), Ref("")});
    b->SetCharacters({Ref(Guid(2)), Ref(Guid(1))});
    world.Add(Guid(60), *a);
    world.Add(Guid(61), *b);
    std::vector<Vardune::Location::AssetReference> refs{Vardune::Location::AssetReference(Guid(60)),
                                                        Vardune::Location::AssetReference(Guid(61))};
    // Adds the list of all location references, which the plain fake world is not given here. Any
    // other type gets null. The pointer is borrowed, so refs has to outlive the handler's call.
    struct ListingWorld : VarduneTest::FakeWorld {
      const std::vector<Vardune::Location::AssetReference>* list = nullptr;
      const void* GetAllReferencesOfType(std::type_index t) const override {
        return t == typeid(Vardune::Location::AssetReference) ? list : nullptr;
      }
    } listing;
    // The handler sees only this world, so it needs the same objects to resolve Guid(60) and
    // Guid(61).
    listing.objects = world.objects;
    listing.list = &refs;
    Vardune::World::Nodes::MoveCharacterNodeHandler handler(listing);
    Vardune::World::Nodes::MoveCharacterNode node;
    node.SetName("Mira leaves");
    node.character = Ref(c.character);
    node.newLocation = Vardune::Location::AssetReference(c.newLocation);
    Engine::LogCapture log;
    handler.HandleEventNode(node);
    // Reduces a listing to small numbers: 0 for a blank, 1 for Mira and 2 for anybody else, who
    // can only be Tom here.
    auto guids = [](const Vardune::Location& l) {
      std::vector<int> out;
      for (const auto& r : l.Characters()) out.push_back(r.AssetGUID().empty() ? 0 : r.AssetGUID() == Guid(1) ? 1 : 2);
      return out;
    };
    EXPECT_EQ(guids(*a), c.expectedA);
    EXPECT_EQ(guids(*b), c.expectedB);
    // An unset character is named as the node's fault, once.
    EXPECT_EQ(log.Texts(Engine::LogLevel::ERROR).size(), c.character.empty() ? 1u : 0u);
    if (c.character.empty()) {
      EXPECT_TRUE(log.Contains("\"Mira leaves\""));
    }
  }
}
