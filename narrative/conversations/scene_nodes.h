#pragma once
// World-effect nodes that change what is on screen: a shop over the conversation, a fade to
// black while the story moves on, and the end of episode one.
#include <functional>
#include <string>

#include "engine/core/scene_manager.h"
#include "narrative/conversations/award_views.h"
#include "engine/di/deps.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "screens/framework/fade_to_black_transition.h"
#include "world/content/shop.h"
#include "world/navigation/scene_directory.h"
#include "world/navigation/world_controller.h"

namespace Vardune::Shops::UI {

class IShopView {
 public:
  virtual ~IShopView() = default;
  // Calls onClosed when the player closes the shop (at once when it cannot be loaded).
  virtual void OpenShop(const Shop::AssetReference& shop, Shop::Mode mode, std::function<void()> onClosed) = 0;
};

}  // namespace Vardune::Shops::UI

namespace Vardune::Shops::Nodes {

class OpenShopNode : public Conversations::Nodes::LinkedSpeechNode<OpenShopNode> {
 public:
  Shop::AssetReference shop;
  Shop::Mode mode = Shop::Mode::BUY;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Open Shop"; }
  bool AlwaysWaits() const override { return true; }
};

class OpenShopNodeHandler : public Conversations::EventHandlers::ConversationEventHandler<OpenShopNode> {
 public:
  using Dependencies = Engine::Deps<Conversations::UI::IConversationWidgets*>;
  explicit OpenShopNodeHandler(Conversations::UI::IConversationWidgets* convoView) : _convoView(convoView) {}

 protected:
  void HandleEventNode_Impl(OpenShopNode& node) override;

 private:
  Conversations::UI::IConversationWidgets* _convoView;
};

}  // namespace Vardune::Shops::Nodes

namespace Vardune::UI::Nodes {

// The nodes behind it run while the screen is black.
class FadeToBlackNode : public Conversations::Nodes::LinkedSpeechNode<FadeToBlackNode> {
 public:
  // The node's own record, shared with the fade scene each time; a copied node gets its own
  // record with the authored values and no callbacks.
  struct OwnArgs {
    std::shared_ptr<FadeToBlackTransition::Args> record = std::make_shared<FadeToBlackTransition::Args>();
    OwnArgs() = default;
    OwnArgs(const OwnArgs& other);
    OwnArgs& operator=(const OwnArgs& other);
  };
  OwnArgs args;

  FadeToBlackNode() = default;
  FadeToBlackNode(const FadeToBlackNode&) = default;
  FadeToBlackNode& operator=(const FadeToBlackNode&) = default;
  // A fade still running must not call into a node that is gone.
  ~FadeToBlackNode() override { args.record->onFadeOutComplete = nullptr; }
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Fade To Black"; }
  bool AlwaysWaits() const override { return true; }
};

class FadeToBlackNodeHandler : public Conversations::EventHandlers::ConversationEventHandler<FadeToBlackNode> {
 public:
  using Dependencies = Engine::Deps<GameState::SceneDirectory*, Engine::SceneManager*>;
  FadeToBlackNodeHandler(GameState::SceneDirectory* sceneDirectory, Engine::SceneManager* sceneLoader)
      : _sceneDirectory(sceneDirectory), _sceneLoader(sceneLoader) {}

 protected:
  void HandleEventNode_Impl(FadeToBlackNode& node) override;

 private:
  GameState::SceneDirectory* _sceneDirectory;
  Engine::SceneManager* _sceneLoader;
};

}  // namespace Vardune::UI::Nodes

namespace Vardune::Conversations::Nodes {

// Leaves the conversation for good: no `next`.
class EpisodeOneCompleteNode : public Engine::DataAssetOf<EpisodeOneCompleteNode, SpeechNode> {
 public:
  ExecutionFlowPort trigger;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Episode 1 Complete"; }
  bool AlwaysWaits() const override { return true; }
};

class EpisodeOneCompleteNodeHandler : public EventHandlers::ConversationEventHandler<EpisodeOneCompleteNode> {
 public:
  using Dependencies = Engine::Deps<WorldController*>;
  explicit EpisodeOneCompleteNodeHandler(WorldController* worldController) : _worldController(worldController) {}

 protected:
  void HandleEventNode_Impl(EpisodeOneCompleteNode& node) override;

 private:
  WorldController* _worldController;
};

}  // namespace Vardune::Conversations::Nodes
