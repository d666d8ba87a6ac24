/*
 * Loads the fixture directory into a content database, adds each asset to a fake world by its id
 * and builds a player inventory on that world. A test then starts a conversation from a fixture or
 * from JSON text; Start binds the services into a root container and runs the conversation
 * installer on a child container. Statements, popups and awards write to one shared transcript,
 * and a tap runs the newest callback held by the recorder before it reaches the view. The
 * containers only borrow the services, so those must outlive the scene.
 */
#pragma once
// A small world read from fixtures (a player, characters, equipment, cards, a quest and a
// journal page) with a real player inventory, and a conversation scene over it whose views
// keep a transcript: statements, quest popups and item awards, each waiting for a tap.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content_asset_loader.h"
#include "engine/assets/content_database.h"
#include "engine/assets/fake_asset_loader.h"
#include "narrative/conversations/conversation_installer.h"
#include "narrative/conversations/conversation_interpreter.h"
#include "narrative/conversations/post_battle_conversation_queue.h"
#include "narrative/conversations/world_effect_handlers.h"
#include "narrative_test_support.h"
#include "world/content/content_types.h"
#include "world/content/equipment.h"
#include "world/world_test_support.h"

namespace NarrativeTest {

namespace World {
// An id used with Find or StartFixture has to match one in the fixture files, since both look it
// up in the loaded database.
inline const std::string PLAYER = "e1000000000000000000000000000001";
inline const std::string MIRA = "e1000000000000000000000000000002";
inline const std::string BRAM = "e1000000000000000000000000000003";  // might 4
inline const std::string WREN = "e1000000000000000000000000000004";  // might 1
inline const std::string DAGGER = "e2000000000000000000000000000001";
inline const std::string AXE = "e2000000000000000000000000000002";  // might 3 to wield, 3 fire
inline const std::string LEATHER = "e3000000000000000000000000000001";
inline const std::string STRIKE = "e4000000000000000000000000000001";
inline const std::string GUARD = "e4000000000000000000000000000002";
inline const std::string FLAME = "e4000000000000000000000000000003";
inline const std::string TIDE = "e4000000000000000000000000000004";
inline const std::string POTION = "e5000000000000000000000000000001";
inline const std::string TONIC = "e5000000000000000000000000000002";
inline const std::string QUEST = "e6000000000000000000000000000001";
inline const std::string JOURNAL_ENTRY = "e7000000000000000000000000000002";
inline const std::string QUEST_CONVERSATION = "e8000000000000000000000000000001";
inline const std::string INVENTORY_CONVERSATION = "e8000000000000000000000000000002";
// StartText stores its parsed graph in the fake loader under this id, so the graph needs no entry
// in the fixture database.
inline const std::string INLINE_CONVERSATION = "e8000000000000000000000000000099";
}  // namespace World

// Acts as a source with nothing saved: the restore call answers false, and a requested loadout is
// built from its index alone.
class NoRestorer : public SaveLoad::IInventoryRestorer {
 public:
  bool DeserializeWorldObject(PlayerInventory&) override { return false; }
  Inventory::Loadout DeserializedLoadout(int32_t index) override { return Inventory::Loadout(index); }
};

// A pending tap of a popup or award view, in the transcript's order.
class RecordingWorldEffectViews : public Conversations::UI::IWorldEffectViews,
                                  public Conversations::UI::IQuestStatusPopup {
 public:
  // Keeps no record of its own. Lines and callbacks go to the owner, so awards and quest popups
  // share one order and one stack of waiting callbacks.
  class AwardView : public Conversations::UI::IInventoryAwardView {
   public:
    explicit AwardView(RecordingWorldEffectViews& owner) : _owner(owner) {}
    // Null content is written as a question mark, so an award without an asset gives "ADDED ?".
    void DisplayStatement(const Engine::DataAsset* content, bool wasRemoved, std::function<void()> onComplete) override {
      _owner.transcript->push_back(std::string(wasRemoved ? "REMOVED " : "ADDED ") +
                                   (content ? content->Name() : std::string("?")));
      _owner.pending.push_back(std::move(onComplete));
    }
    void DisplayGoldAward(int32_t amount, std::function<void()> onComplete) override {
      _owner.transcript->push_back("GOLD " + std::to_string(amount));
      _owner.pending.push_back(std::move(onComplete));
    }
    Engine::RectTransform& ViewRect() override { return rect; }
    Engine::RectTransform rect;

   private:
    RecordingWorldEffectViews& _owner;
  };

  Conversations::UI::IQuestStatusPopup& GetQuestStatusPopup() override { return *this; }
  Conversations::UI::IInventoryAwardView& GetInventoryAwardView() override {
    // Each call makes another view, kept until the recorder is destroyed. The views are held by
    // pointer, so a reference handed out earlier stays valid when the vector grows.
    awards.push_back(std::make_unique<AwardView>(*this));
    return *awards.back();
  }
  void DisplayPopup(MessageType type, const std::string& questName, std::function<void()> onClosed) override {
    transcript->push_back(std::string(type == MessageType::ACCEPTED ? "QUEST ACCEPTED " : "QUEST COMPLETED ") +
                          questName);
    pending.push_back(std::move(onClosed));
  }

  // Closes the newest waiting popup or award view; false when none waits.
  bool Close() {
    if (pending.empty()) return false;
    // The callback is moved out and its entry removed before it runs, because running it may open
    // another popup that pushes onto the same vector. Popping afterwards would drop that new entry
    // instead.
    auto continuation = std::move(pending.back());
    pending.pop_back();
    // An empty callback still counts as a closed view, so the result is true.
    if (continuation) continuation();
    return true;
  }

  // Not owned, and needed before the first display call, which writes through it without a check.
  // WorldConversation points it at the conversation view's transcript, which puts everything shown
  // in one sequence.
  std::vector<std::string>* transcript = nullptr;
  std::vector<std::function<void()>> pending;
  std::vector<std::unique_ptr<AwardView>> awards;
};

// The fixture world, the game-root services a conversation needs and the scene.
struct WorldConversation {
  // Declaration order matters: dynamicTags is built on world, and the parser on global and
  // dynamicTags. Destruction runs in reverse, so the scene container goes before its parent root.
  Engine::Data::TypeRegistry types;
  std::unique_ptr<Engine::ContentDatabase> database;
  VarduneTest::FakeWorld world;
  GameState::GlobalStateDirectory global{{}};
  Conversations::TagSystem::DynamicTagResolver dynamicTags{world};
  Conversations::TagSystem::TagParser parser{global, dynamicTags};
  Conversations::PostBattleConversationQueue queue;
  RecordingNavigation navigation;
  RecordingConversationView view;
  RecordingWorldEffectViews effects;
  Conversations::ConversationStartParams params;
  NoRestorer restorer;
  PlayerInventory::Settings settings{2, 2, 1, 3, {}};
  std::unique_ptr<PlayerInventory> inventory;
  std::unique_ptr<CharacterAttributeInterpreter> attributes;
  std::unique_ptr<Engine::ContentAssetLoader> contentLoader;
  Engine::FakeAssetLoader fakeLoader;
  Engine::DiContainer root{"game root"};
  std::unique_ptr<Engine::DiContainer> scene;
  // Set to false before starting to leave the inventory and the attribute interpreter out of the
  // root container. Both objects are still built.
  bool bindInventory = true;

  WorldConversation() {
    RegisterContentTypes(types);
    Conversations::RegisterConversationTypes(types);
    database = std::make_unique<Engine::ContentDatabase>(types);
    EXPECT_TRUE(database->LoadDirectory(std::string(VARDUNE_FIXTURES) + "/narrative_world"));
    EXPECT_EQ(database->ProblemTexts(), std::vector<std::string>{});
    for (Engine::DataAsset* asset : database->Assets()) {
      // Assets that can be enabled are enabled before they enter the world, and the world is
      // filled before the inventory and the attribute interpreter are built on it.
      if (auto* enableable = dynamic_cast<IEnableable*>(asset)) enableable->OnEnable();
      world.Add(asset->SourceReference().AssetGUID(), *asset);
    }
    world.player = Find<PlayerCharacter>(World::PLAYER);
    world.state = &global;
    view.parser = &parser;
    effects.transcript = &view.transcript;
    inventory = std::make_unique<PlayerInventory>(*world.player, restorer, settings, world, nullptr);
    attributes = std::make_unique<CharacterAttributeInterpreter>(world);
    contentLoader = std::make_unique<Engine::ContentAssetLoader>(*database);
    // Both start methods use this conversant unless a test replaces it before starting.
    params.conversant = Character::AssetReference(World::MIRA);
  }
  ~WorldConversation() {
    // Disposes the scene while the members it borrowed still exist. It is null when no
    // conversation was started.
    if (scene) scene->Dispose();
  }

  template <class T>
  T* Find(const std::string& guid) {
    return database->Find<T>(Engine::AssetReference(guid));
  }

  // Plays a conversation of the fixtures.
  void StartFixture(const std::string& guid) {
    params.conversation = Conversations::Conversation::AssetReference(guid);
    Start(*contentLoader);
    // Completions are pumped after Start, once the scene has had the chance to ask for its graph.
    contentLoader->ProcessCompletions();
  }
  // Plays a graph given as JSON text.
  void StartText(const std::string& text) {
    params.conversation = Conversations::Conversation::AssetReference(World::INLINE_CONVERSATION);
    // The graph has to be in the loader before Start, because starting the scene may ask for it at
    // once.
    fakeLoader.Add(params.conversation, ReadGraphText<Conversations::Conversation>(text));
    Start(fakeLoader);
  }

  // Taps whatever waits: a popup or award view, else the newest statement.
  bool Tap() { return effects.Close() || view.Tap(); }

  // Usable only after a start method has run, since scene is null until then.
  Conversations::Conversation* Graph() { return scene->Resolve<Conversations::ConversationInterpreter>().LoadedConversation(); }
  // The active index is read on each call, so a reference kept from before a loadout switch does
  // not follow the switch.
  Inventory::Loadout& Active() { return *inventory->GetLoadout(inventory->ActiveLoadoutIndex()); }

 private:
  void Start(Engine::IAssetLoader& loader) {
    root.Bind<IWorld>().FromInstance(Borrow<IWorld>(world));
    root.Bind<GameState::GlobalStateDirectory>().FromInstance(Borrow(global));
    root.Bind<Conversations::TagSystem::TagParser>().FromInstance(Borrow(parser));
    root.Bind<Conversations::PostBattleConversationQueue>().FromInstance(Borrow(queue));
    root.Bind<Conversations::IConversationNavigation>().FromInstance(
        Borrow<Conversations::IConversationNavigation>(navigation));
    root.Bind<Conversations::ConversationStartParams>().FromInstance(Borrow(params));
    root.Bind<Engine::IAssetLoader>().FromInstance(Borrow(loader));
    root.Bind<Conversations::UI::IConversationView>().FromInstance(Borrow<Conversations::UI::IConversationView>(view));
    root.Bind<Conversations::UI::IWorldEffectViews>().FromInstance(
        Borrow<Conversations::UI::IWorldEffectViews>(effects));
    if (bindInventory) {
      root.Bind<PlayerInventory>().FromInstance(Borrow(*inventory));
      root.Bind<CharacterAttributeInterpreter>().FromInstance(Borrow(*attributes));
    }
    // The child takes root as its parent, so the installed objects can resolve the services bound
    // above. Start comes last because it needs the installed bindings.
    scene = std::make_unique<Engine::DiContainer>("conversation", &root);
    Conversations::Installers::ConversationInstaller{}.InstallBindings(*scene);
    scene->Start();
  }
};

}  // namespace NarrativeTest
