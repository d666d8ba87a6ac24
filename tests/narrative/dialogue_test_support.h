/*
 * Builds a conversation scene in memory and records what its handlers do. DialogueRun owns the
 * world, the fakes and the containers; a test changes its fields, calls Serve to put the graph in
 * the loader, then Start to bind the objects and run the installer. Handlers then call the
 * recording view and widgets, which write to one shared transcript and keep their continuation
 * until the test taps. Because the transcript is shared, it shows the order across statements,
 * results and banners. Dispose takes the scene down before the objects it borrows.
 */
#pragma once
// A conversation scene on top of a game root with the hub, for the dialogue, award and
// world-effect nodes: the recording view, recording widgets for checks, awards, the player's
// panel, the shop and the notification banner, and the root's recording audio.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/fake_asset_loader.h"
#include "narrative/conversations/award_views.h"
#include "narrative/conversations/conversation_installer.h"
#include "narrative/conversations/conversation_interpreter.h"
#include "narrative/conversations/dialogue_handlers.h"
#include "narrative/conversations/notification_node.h"
#include "narrative/conversations/post_battle_conversation_queue.h"
#include "narrative/conversations/scene_nodes.h"
#include "narrative/conversations/tag_parser.h"
#include "narrative_test_support.h"
#include "world/content/character_attribute_interpreter.h"
#include "world/navigation_test_support.h"

namespace DialogueTest {

using namespace Vardune;
using Lines = std::vector<std::string>;

inline const Conversations::Conversation::AssetReference GRAPH_REF(VarduneTest::Guid(900));
inline const Character::AssetReference MIRA_REF(VarduneTest::Guid(1));

// Widgets that write what they show into the view's transcript and keep their continuation.
class RecordingWidgets : public Conversations::UI::IConversationWidgets,
                         public Conversations::UI::IAttributeTestView,
                         public Locations::UI::ICharacterStatusDisplay,
                         public Shops::UI::IShopView,
                         public Conversations::UI::IConversationNotificationPanel,
                         public Conversations::UI::IConversationInteractionReceiver {
 public:
  // One class serves both award interfaces. Each request gets a new view, but the views hand their
  // line and continuation to the owner, so Tap need not know which one is waiting. The owner must
  // be set before use; NewView does that.
  struct AwardView : Conversations::UI::IAttributeAwardView, Conversations::UI::IInventoryAwardView {
    RecordingWidgets* owner = nullptr;
    Engine::RectTransform rect;
    void ShowMessage(const std::string& message, int32_t attribute, std::function<void()> done) override {
      owner->Show("AWARD(" + std::to_string(attribute) + "): " + message, std::move(done));
    }
    void DisplayStatement(const Engine::DataAsset* content, bool wasRemoved, std::function<void()> done) override {
      // Missing content shows as a question mark, so a null asset gives a readable line such as
      // "ADDED ?" and not a crash.
      owner->Show(std::string(wasRemoved ? "REMOVED " : "ADDED ") + (content ? content->Name() : std::string("?")),
                  std::move(done));
    }
    void DisplayGoldAward(int32_t amount, std::function<void()> done) override {
      owner->Show("GOLD: " + std::to_string(amount), std::move(done));
    }
    Engine::RectTransform& ViewRect() override { return rect; }
  };

  explicit RecordingWidgets(Lines& transcript) : _transcript(transcript) {}

  Conversations::UI::IAttributeTestView& GetAttributeTestView() override { return *this; }
  Conversations::UI::IAttributeAwardView& GetAttributeAwardView() override { return NewView(); }
  Conversations::UI::IInventoryAwardView& GetInventoryAwardView() override { return NewView(); }
  Shops::UI::IShopView* GetShopView() override { return hasShopView ? this : nullptr; }
  Locations::UI::ICharacterStatusDisplay* PlayerPanel() override { return this; }

  void ShowMessage(bool passed, const std::string& message, int32_t floor, int32_t ceiling,
                   Conversations::Nodes::PlayerAttributeCheckNode::Attribute, std::function<void()> done) override {
    Show(std::string(passed ? "PASSED" : "FAILED") + " " + std::to_string(floor) + "-" + std::to_string(ceiling) + ": " +
             message,
         std::move(done));
  }
  // Panel updates go to their own list, so they do not disturb tests that compare the whole
  // transcript.
  void DoGoldUpdateAnim() override { panel.push_back("gold anim"); }
  void UpdateGoldImmediate() override { panel.push_back("gold"); }
  void UpdateAttributesImmediate() override { panel.push_back("attributes"); }
  void OpenShop(const Shops::Shop::AssetReference& shop, Shops::Shop::Mode mode, std::function<void()> closed) override {
    Show("SHOP " + shop.AssetGUID() + (mode == Shops::Shop::Mode::SELL ? " SELL" : " BUY"), std::move(closed));
  }
  // A banner brings no continuation. Its tap goes through the current handler, so use TapScreen
  // for it and Tap for the other widgets.
  void ShowWithMessage(bool, const std::string& message) override { _transcript.push_back("BANNER: " + message); }
  void Hide() override { _transcript.push_back("BANNER hidden"); }
  Conversations::UI::IInteractionHandler* CurrentHandler() const override { return current; }
  void SetCurrentHandler(Conversations::UI::IInteractionHandler* handler) override { current = handler; }

  // The player's tap on the newest widget that waits; false when none does.
  bool Tap() {
    if (!pending) return false;
    // The slot is emptied before the call because the continuation may show the next widget, which
    // stores its own there. Clearing it afterwards would lose that one and leave the conversation
    // stuck.
    auto done = std::move(pending);
    pending = nullptr;
    done();
    return true;
  }
  // A tap on the conversation screen, as the interaction receiver passes it on.
  bool TapScreen() {
    if (!current) return false;
    current->HandleInteraction();
    return true;
  }

  bool hasShopView = true;
  Lines panel;
  // A single slot: a newer widget replaces a waiting continuation, which is then dropped without
  // being run.
  std::function<void()> pending;
  Conversations::UI::IInteractionHandler* current = nullptr;

 private:
  AwardView& NewView() {
    // Held by pointer, so the references given out stay valid when the vector grows.
    views.push_back(std::make_unique<AwardView>());
    views.back()->owner = this;
    return *views.back();
  }
  void Show(std::string line, std::function<void()> done) {
    _transcript.push_back(std::move(line));
    pending = std::move(done);
  }
  Lines& _transcript;
  std::vector<std::unique_ptr<AwardView>> views;
};

// Member order matters. The tag parser is built from the state and the resolver above it, and the
// widgets from the view's transcript. Destruction runs the other way, so the containers go before
// the objects they borrow.
struct DialogueRun {
  VarduneTest::HubWorld hub;
  std::unique_ptr<PlayerCharacter> player = VarduneTest::Make<PlayerCharacter>({{"_name", std::string("Ann")}});
  std::unique_ptr<Character> mira = VarduneTest::Make<Character>({{"_name", std::string("Mira")}});
  GameState::GlobalStateDirectory global{{}};
  Conversations::TagSystem::DynamicTagResolver dynamicTags{hub.world};
  Conversations::TagSystem::TagParser parser{global, dynamicTags};
  NarrativeTest::RecordingNavigation navigation;
  NarrativeTest::RecordingConversationView view;
  RecordingWidgets widgets{view.transcript};
  Conversations::ConversationStartParams params;
  Tutorials::TutorialStartArgs tutorialArgs;
  Engine::FakeAssetLoader fakeLoader;
  Engine::IAssetLoader* loader = &fakeLoader;
  std::unique_ptr<Engine::DiContainer> root;
  std::unique_ptr<Engine::DiContainer> scene;
  TutorialReference attributeTestTutorial{VarduneTest::Guid(77)};
  Engine::ContentDatabase* content = nullptr;  // bound when set

  DialogueRun() {
    hub.world.player = player.get();
    hub.world.state = &global;
    hub.world.Add(MIRA_REF.AssetGUID(), *mira);
    view.parser = &parser;
    params.conversation = GRAPH_REF;
    params.conversant = MIRA_REF;
    auto& m = hub.manifest;
    // The clip keys double as the names that Sounds returns, so tests can compare them as words.
    m.confirm = Audio::AudioClipReference("confirm");
    m.attributeTestPassed = Audio::AudioClipReference("passed");
    m.attributeTestFailed = Audio::AudioClipReference("failed");
    m.goldRemoved = Audio::AudioClipReference("goldRemoved");
    m.mightIncreased = Audio::AudioClipReference("might");
    m.arcaneIncreased = Audio::AudioClipReference("arcane");
    m.ruseIncreased = Audio::AudioClipReference("ruse");
  }
  ~DialogueRun() { Dispose(); }

  // The buffed levels are the base levels plus buff.
  void SetAttributes(int might, int arcane, int ruse, int buff = 10) {
    // Might 1 with the default buff gives base 1 and buffed 11; pass a buff of 0 to make the two
    // equal.
    player->SetMightLevel(BuffableStat<int32_t>(might, might + buff));
    player->SetArcaneLevel(BuffableStat<int32_t>(arcane, arcane + buff));
    player->SetRuseLevel(BuffableStat<int32_t>(ruse, ruse + buff));
  }
  void Serve(const std::string& graphText) {
    fakeLoader.Add(GRAPH_REF, NarrativeTest::ReadGraphText<Conversations::Conversation>(graphText));
  }
  // Builds two containers: the root, a child of the hub's, holds the run's objects, and the scene,
  // a child of the root, holds what the installer adds. Fields are read here, so a later change of
  // the loader, content or tutorial reference has no effect.
  void Start() {
    using NarrativeTest::Borrow;
    root = std::make_unique<Engine::DiContainer>("test root", &hub.Container());
    root->Bind<GameState::GlobalStateDirectory>().FromInstance(Borrow(global));
    root->Bind<Conversations::TagSystem::TagParser>().FromInstance(Borrow(parser));
    root->Bind<Conversations::IConversationNavigation>().FromInstance(
        Borrow<Conversations::IConversationNavigation>(navigation));
    root->Bind<Conversations::ConversationStartParams>().FromInstance(Borrow(params));
    root->Bind<Engine::IAssetLoader>().FromInstance(Borrow(*loader));
    root->Bind<Conversations::UI::IConversationView>().FromInstance(Borrow<Conversations::UI::IConversationView>(view));
    // The same widgets object is bound under three interfaces. The explicit type makes the shared
    // pointer one to the interface.
    root->Bind<Conversations::UI::IConversationWidgets>().FromInstance(
        Borrow<Conversations::UI::IConversationWidgets>(widgets));
    root->Bind<Conversations::UI::IConversationNotificationPanel>().FromInstance(
        Borrow<Conversations::UI::IConversationNotificationPanel>(widgets));
    root->Bind<Conversations::UI::IConversationInteractionReceiver>().FromInstance(
        Borrow<Conversations::UI::IConversationInteractionReceiver>(widgets));
    root->Bind<CharacterAttributeInterpreter>().AsSingle();
    root->Bind<Tutorials::TutorialStartArgs>().FromInstance(Borrow(tutorialArgs));
    // Left unbound at this level when null, so a test can also run without a content database.
    if (content) root->Bind<Engine::ContentDatabase>().FromInstance(Borrow(*content));
    scene = std::make_unique<Engine::DiContainer>("conversation", root.get());
    Conversations::Installers::ConversationInstaller installer;
    installer._attributeTestTutorial = attributeTestTutorial;
    installer.InstallBindings(*scene);
    scene->Start();
  }
  void Dispose() {
    // May be called twice: the scene is gone after the first call, so the destructor's call then
    // does nothing. The root lives on until the run is destroyed.
    if (scene) scene->Dispose();
    scene.reset();
  }
  // Oneshot clips played, by the names given to the manifest's clips.
  Lines Sounds() const {
    Lines out;
    // Keeps requests that start with the prefix and cuts its 8 characters: "oneshot:confirm"
    // becomes "confirm". Other requests are skipped.
    for (const auto& r : hub.audio.requests)
      if (r.rfind("oneshot:", 0) == 0) out.push_back(r.substr(8));
    return out;
  }
};

inline std::string Graph(const std::string& nodes, const std::string& connections) {
  // Callers pass the items with commas between them but none at the ends; the brackets come from
  // here. An empty string gives an empty list.
  return R"({"nodes": [)" + nodes + R"(], "connections": [)" + connections + "]}";
}

}  // namespace DialogueTest
