/*
 * Builds a whole game around the conversation screen, which a test drives by time and by taps.
 * WidgetScreen makes the content, fills the manifest and registers a root scene whose container
 * lends out the fixture's own world, audio, navigation and start parameters, so a test can see
 * what the screen does to them. Open has to come first: it loads the root and then the
 * conversation, and the accessors for the column, banner and pop-ups search that scene. TakeSounds
 * turns the recorded audio requests back into readable names.
 */
#pragma once
// The real conversation scene in a headless game, with a world that knows an ally and a few
// items, recording audio and a manifest whose clips are named by distinct GUIDs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/services/engine_services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "narrative/conversation_views/conversation_item_detail_display.h"
#include "narrative/conversation_views/conversation_notification_panel.h"
#include "narrative/conversation_views/conversation_scene.h"
#include "narrative/conversation_views/conversation_view.h"
#include "narrative/conversations/award_nodes.h"
#include "narrative/conversations/conversation_types.h"
#include "narrative/conversations/post_battle_conversation_queue.h"
#include "narrative/conversations/scene_nodes.h"
#include "narrative_test_support.h"
#include "screens/framework/screen_root.h"
#include "world/content/consumable.h"
#include "world/content/character_attribute_interpreter.h"
#include "world/content/content_types.h"
#include "world/content/equipment.h"
#include "world/content/key_item.h"
#include "world/content/rune_card.h"
#include "world/navigation_test_support.h"
#include "world/world_test_support.h"

namespace WidgetsTest {

using namespace Vardune;
using namespace Vardune::Conversations;
namespace CUI = Vardune::Conversations::UI;
using Lines = std::vector<std::string>;

inline const Character::AssetReference MIRA_REF(VarduneTest::Guid(1));

// Members are set up in the order they are declared, and several need earlier ones: ui and
// services take the runtime, dynamicTags takes the world, and parser takes global and dynamicTags.
// Keep that order when adding members.
struct WidgetScreen {
  Engine::Runtime runtime;
  Engine::UI::UiSystem& ui = Engine::UI::UiSystem::Install(runtime);
  Engine::EngineServices services{runtime};
  VarduneTest::FakeWorld world;
  VarduneTest::RecordingAudio audio;
  Audio::AudioManifest manifest;
  std::map<std::string, std::string> clipNames;  // GUID -> manifest field
  std::unique_ptr<PlayerCharacter> player = VarduneTest::Make<PlayerCharacter>({{"_name", std::string("Ann")}});
  std::unique_ptr<Character> mira = VarduneTest::Make<Character>({{"_name", std::string("Mira")}});
  std::unique_ptr<Consumables::Consumable> potion =
      VarduneTest::Make<Consumables::Consumable>({{"_displayName", std::string("Tide Tonic")}});
  std::unique_ptr<RuneCard> rune = VarduneTest::Make<RuneCard>({{"_displayName", std::string("Flame")}});
  std::unique_ptr<Weapon> sword = VarduneTest::Make<Weapon>({{"_displayName", std::string("Harbour Sword")}});
  std::unique_ptr<Armor> leather = VarduneTest::Make<Armor>({{"_displayName", std::string("Leather")}});
  // This type's field is displayName, without the leading underscore that the potion, rune, sword
  // and leather use.
  std::unique_ptr<Inventory::KeyItem> key = VarduneTest::Make<Inventory::KeyItem>({{"displayName", std::string("Harbour Key")}});
  GameState::GlobalStateDirectory global{{}};
  TagSystem::DynamicTagResolver dynamicTags{world};
  TagSystem::TagParser parser{global, dynamicTags};
  PostBattleConversationQueue queue;
  NarrativeTest::RecordingNavigation navigation;
  ConversationStartParams params;
  Engine::Scene* scene = nullptr;

  explicit WidgetScreen(const std::string& conversationGuid = "not a conversation") {
    world.player = player.get();
    world.state = &global;
    world.Add(MIRA_REF.AssetGUID(), *mira);
    params.conversation = Conversation::AssetReference(conversationGuid);
    params.conversant = MIRA_REF;
    // Counting starts well above the 1 used for Mira, so a clip and the ally do not share a
    // number. The first row, tap, gets Guid(501).
    int n = 500;
    // Each row ties a manifest field to the name that tests compare with. The names are the tests'
    // own and can be shorter than the field, such as cardAdded for cardAddedToInventory.
    for (auto [field, name] : std::vector<std::pair<Audio::AudioClipReference Audio::AudioManifest::*, const char*>>{
             {&Audio::AudioManifest::tap, "tap"},
             {&Audio::AudioManifest::cancel, "cancel"},
             {&Audio::AudioManifest::slideIn, "slideIn"},
             {&Audio::AudioManifest::questAccepted, "questAccepted"},
             {&Audio::AudioManifest::questCompleted, "questCompleted"},
             {&Audio::AudioManifest::cardAddedToInventory, "cardAdded"},
             {&Audio::AudioManifest::cardRemovedFromInventory, "cardRemoved"},
             {&Audio::AudioManifest::equipmentAddedToInventory, "equipmentAdded"},
             {&Audio::AudioManifest::equipmentRemovedFromInventory, "equipmentRemoved"},
             {&Audio::AudioManifest::keyItemAddedToInventory, "keyItemAdded"},
             {&Audio::AudioManifest::keyItemRemovedFromInventory, "keyItemRemoved"},
             {&Audio::AudioManifest::allyJoinedParty, "allyJoined"},
             {&Audio::AudioManifest::allyLeftParty, "allyLeft"},
             {&Audio::AudioManifest::goldAdded, "goldAdded"},
             {&Audio::AudioManifest::goldRemoved, "goldRemoved"},
             {&Audio::AudioManifest::mightIncreased, "mightIncreased"},
             {&Audio::AudioManifest::attributeTestPassed, "testPassed"},
             {&Audio::AudioManifest::attributeTestFailed, "testFailed"}}) {
      std::string guid = VarduneTest::Guid(++n);
      manifest.*field = Audio::AudioClipReference(guid);
      clipNames[guid] = name;
    }
    RegisterContentTypes(services.Types());
    RegisterConversationTypes(services.Types());
    // ASSERT_TRUE cannot be used in a constructor, so a failed load is recorded here and the setup
    // goes on.
    EXPECT_TRUE(services.LoadContent(std::string(VARDUNE_FIXTURES) + "/narrative"));
    runtime.Scenes().Register("GameRoot", [this](Engine::Scene& s) {
      s.CreateRoot("Root");
      // Both lambdas keep the address of this fixture and run only when the scene is loaded, so
      // the fixture must stay where it was built.
      s.AddInstaller([this](Engine::DiContainer& c) {
        c.Bind<IWorld>().FromInstance(NarrativeTest::Borrow<IWorld>(world));
        c.Bind<Audio::IAudioManager>().FromInstance(NarrativeTest::Borrow<Audio::IAudioManager>(audio));
        c.Bind<Audio::AudioManifest>().FromInstance(NarrativeTest::Borrow(manifest));
        c.Bind<GameState::GlobalStateDirectory>().FromInstance(NarrativeTest::Borrow(global));
        c.Bind<TagSystem::TagParser>().FromInstance(NarrativeTest::Borrow(parser));
        c.Bind<PostBattleConversationQueue>().FromInstance(NarrativeTest::Borrow(queue));
        c.Bind<IConversationNavigation>().FromInstance(NarrativeTest::Borrow<IConversationNavigation>(navigation));
        c.Bind<ConversationStartParams>().FromInstance(NarrativeTest::Borrow(params));
        c.Bind<CharacterAttributeInterpreter>().AsSingle();  // the player panel reads it
        c.Bind<Vardune::UI::ScreenRoot::Stack>().AsSingle().NonLazy();
      });
    });
    CUI::RegisterConversationScene(runtime, "Conversation");
  }

  // The root goes first because it holds the bindings, and the second load is additive so that the
  // root stays loaded. ASSERT_NE returns from the function, so Open has to stay void.
  void Open() {
    Load("GameRoot", Engine::LoadSceneMode::SINGLE);
    scene = Load("Conversation", Engine::LoadSceneMode::ADDITIVE);
    ASSERT_NE(scene, nullptr);
  }
  Engine::Scene* Load(const std::string& name, Engine::LoadSceneMode mode) {
    auto op = runtime.Scenes().Load(name, mode);
    // A load may need several frames to finish. This runs at most 5 and then returns whatever
    // scene the operation holds, which Open checks for null.
    for (int i = 0; i < 5 && !op->isDone; ++i) runtime.Frame();
    return op->scene;
  }
  void Advance(double seconds) {
    // Time moves in whole frames, so the clock can end a little past the target. The small
    // allowance covers rounding: frame times that add up to a hair less than the target would
    // otherwise cost one more frame.
    double end = runtime.GetClock().Time() + seconds - 1e-6;
    while (runtime.GetClock().Time() < end) runtime.Frame();
  }
  // Press and release each get a frame of their own, so a tap also moves the game on by two
  // frames, which counts in tests that check a fade or slide halfway.
  void TapAt(Engine::Vector2 p) {
    ui.PointerDown(p);
    runtime.Frame();
    ui.PointerUp(p);
    runtime.Frame();
  }
  // A tap on the empty part of the conversation area, left of the column.
  void Tap() { TapAt({60, 360}); }

  // The one-shot sounds played since the last call, by manifest field; the column's slide-in is left out.
  Lines TakeSounds() {
    Lines out;
    for (const auto& r : audio.requests) {
      // A one-shot request reads as "oneshot:" followed by the clip's GUID. The prefix is 8
      // characters long, which is why the GUID is taken with substr(8).
      if (r.rfind("oneshot:", 0) != 0) continue;
      // A clip without a name is passed on by its GUID, so an unexpected sound still shows up in a
      // comparison. The count comes first because operator[] would add an empty entry.
      std::string name = clipNames.count(r.substr(8)) ? clipNames[r.substr(8)] : r.substr(8);
      if (name != "slideIn") out.push_back(name);
    }
    audio.requests.clear();
    return out;
  }

  Engine::SceneObject& Column() { return *scene->Find("Canvas/Conversation/ScrollArea/Column"); }
  CUI::ConversationView& View() { return *scene->Find("Canvas/Conversation")->GetComponent<CUI::ConversationView>(); }
  CUI::ConversationInteractionReceiver& Receiver() {
    return *scene->Find("Canvas/Conversation")->GetComponent<CUI::ConversationInteractionReceiver>();
  }
  Engine::SceneObject& Banner() { return *scene->Find("Canvas/Notification"); }
  // Shown means that the canvas is on, which is also true while the banner slides in or out; its
  // position needs a separate check.
  bool BannerShown() { return Banner().GetComponent<Engine::UI::Canvas>()->Enabled(); }
  std::string BannerText() { return Banner().Find("Message")->GetComponent<Engine::UI::Text>()->GetText(); }
  Engine::SceneObject& QuestPopup() { return *scene->Find("Canvas/QuestPopup"); }
  Engine::SceneObject& ItemDetail() { return *scene->Find("Canvas/ItemDetail"); }

  // The message labels of the column's children in order, with the names of their other children.
  static std::string MessageOf(const Engine::SceneObject& view) {
    // A view without a Message label and one with an empty label both give an empty string;
    // ChildNames tells them apart.
    auto* message = view.Find("Message");
    return message ? message->GetComponent<Engine::UI::Text>()->GetText() : "";
  }
  static std::vector<std::string> ChildNames(const Engine::SceneObject& o) {
    std::vector<std::string> out;
    // Inactive children are listed too, and so is the Message label itself.
    for (const auto& child : o.Children()) out.push_back(child->Name());
    return out;
  }
};

}  // namespace WidgetsTest
