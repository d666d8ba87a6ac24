/*
 * Runs the nodes that put a shop, a fade or the end-of-episode scene on screen. The shop and fade
 * handlers pass on a callback and return, and the story moves when that callback calls
 * ProgressToNextNode. If the view or the scene is not available they progress directly instead of
 * waiting. The end-of-episode handler only asks the world controller for its scene and never
 * progresses.
 */
#include "narrative/conversations/scene_nodes.h"

#include "engine/core/log.h"
#include "narrative/nodes/vardune_node.h"

namespace Vardune::Shops::Nodes {

void OpenShopNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("shop", shop);
  v.Field("mode", mode);
}

void OpenShopNodeHandler::HandleEventNode_Impl(OpenShopNode& node) {
  UI::IShopView* shopView = _convoView ? _convoView->GetShopView() : nullptr;
  if (!shopView) {
    node.ProgressToNextNode();
    return;
  }
  OpenShopNode* current = &node;
  // The lambda keeps a bare pointer, so the node must still exist when the shop closes.
  shopView->OpenShop(node.shop, node.mode, [current] { current->ProgressToNextNode(); });
}

}  // namespace Vardune::Shops::Nodes

namespace Vardune::UI::Nodes {

namespace {

// The authored part of the fade's record; the callbacks are set in code.
class FadeArgsFields final : public Engine::Data::RecordAccess {
 public:
  explicit FadeArgsFields(FadeToBlackTransition::Args& args) : _args(args) {}
  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("fadeTime", _args.fadeTime);
    v.Field("blackoutDuration", _args.blackoutDuration);
    v.Field("fadeAudio", _args.fadeAudio);
  }

 private:
  FadeToBlackTransition::Args& _args;
};

}  // namespace

FadeToBlackNode::OwnArgs::OwnArgs(const OwnArgs& other) { *this = other; }

// Sharing the record would let one node's callback replace the other's. The self check is needed
// because the fresh record would take the place of the authored values before they were copied.
FadeToBlackNode::OwnArgs& FadeToBlackNode::OwnArgs::operator=(const OwnArgs& other) {
  if (this == &other) return *this;
  record = std::make_shared<FadeToBlackTransition::Args>();
  record->fadeTime = other.record->fadeTime;
  record->blackoutDuration = other.record->blackoutDuration;
  record->fadeAudio = other.record->fadeAudio;
  return *this;
}

void FadeToBlackNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  // The wrapper refers to the node's own record, so whatever the visitor writes lands there
  // directly.
  FadeArgsFields fields(*args.record);
  v.Record("args", fields);
}

void FadeToBlackNodeHandler::HandleEventNode_Impl(FadeToBlackNode& node) {
  FadeToBlackNode* current = &node;
  // Set again on each visit, since a copied node starts without a callback.
  node.args.record->onFadeOutComplete = [current] { current->ProgressToNextNode(); };
  // Without the fade scene the story goes on at once rather than waiting for a black that never comes.
  if (!_sceneDirectory || !_sceneLoader || !_sceneLoader->IsRegistered(_sceneDirectory->fadeToBlackScene)) {
    Engine::Log::Warning("The fade to black scene could not be loaded.");
    node.ProgressToNextNode();
    return;
  }
  // This copy of the pointer keeps the record alive even if the node goes away during the load.
  // The node's destructor empties the callback in this same record, so a late fade finds nothing
  // to call.
  std::shared_ptr<FadeToBlackTransition::Args> args = node.args.record;
  _sceneLoader->Load(_sceneDirectory->fadeToBlackScene, Engine::LoadSceneMode::ADDITIVE,
                     [args](Engine::DiContainer& c) { c.Bind<FadeToBlackTransition::Args>().FromInstance(args); });
}

}  // namespace Vardune::UI::Nodes

namespace Vardune::Conversations::Nodes {

void EpisodeOneCompleteNode::Describe(Engine::Data::FieldVisitor& v) {
  Utilties::Nodes::DeclarePort<Utilties::Nodes::FlowInputAttribute>(v, "trigger", trigger);
}

void EpisodeOneCompleteNodeHandler::HandleEventNode_Impl(EpisodeOneCompleteNode&) {
  if (_worldController) _worldController->OpenEpisodeOneCompleteScene();
}

}  // namespace Vardune::Conversations::Nodes
