#pragma once
// The conversation node that opens a tutorial over the conversation after a delay, and its
// handler, which runs the delayed open as a routine on the game root's routine host.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/di/deps.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "narrative/tutorials/tutorial_start_args.h"
#include "world/installers/world_installer.h"
#include "world/navigation/scene_directory.h"

namespace Vardune::Tutorials::Nodes {

class OpenTutorialNode : public Conversations::Nodes::LinkedSpeechNode<OpenTutorialNode> {
 public:
  enum class NodeProgressMode : int32_t { ON_TUTORIAL_START = 0, ON_TUTORIAL_END = 1, IMMEDIATE = 2 };

  TutorialReference tutorial;
  float delayBeforeOpening = 0;
  NodeProgressMode progressMode = NodeProgressMode::ON_TUTORIAL_END;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Open Tutorial"; }
  // Going on at the tutorial's start with no delay, or at once, runs the next node now.
  bool AlwaysWaits() const override {
    return progressMode == NodeProgressMode::ON_TUTORIAL_END ||
           (progressMode == NodeProgressMode::ON_TUTORIAL_START && delayBeforeOpening > 0);
  }

  // Expires with this node: the open routine and the tutorial outlive the conversation.
  std::weak_ptr<const bool> Lifetime() const { return _lifetime.flag; }

 private:
  // Each copy of a node has its own lifetime.
  struct LifetimeToken {
    std::shared_ptr<const bool> flag = std::make_shared<const bool>(true);
    LifetimeToken() = default;
    LifetimeToken(const LifetimeToken&) {}
    LifetimeToken& operator=(const LifetimeToken&) { return *this; }
  };
  LifetimeToken _lifetime;
};

class OpenTutorialNodeHandler : public Conversations::EventHandlers::ConversationEventHandler<OpenTutorialNode> {
 public:
  // Without any of these the tutorial cannot open and the conversation goes on at once.
  using Dependencies =
      Engine::Deps<TutorialStartArgs*, Utilties::RoutineHost*, GameState::SceneDirectory*, Engine::SceneManager*>;
  OpenTutorialNodeHandler(TutorialStartArgs* startArgs, Utilties::RoutineHost* kernel,
                          GameState::SceneDirectory* sceneDirectory, Engine::SceneManager* sceneLoader)
      : _startArgs(startArgs), _kernel(kernel), _sceneDirectory(sceneDirectory), _sceneLoader(sceneLoader) {}

 protected:
  void HandleEventNode_Impl(OpenTutorialNode& node) override;

 private:
  // Static: the routine runs on the game root and may outlive this handler's conversation.
  static Engine::Routine OpenRoutine(TutorialStartArgs* startArgs, GameState::SceneDirectory* sceneDirectory,
                                     Engine::SceneManager* sceneLoader, TutorialReference tutorial, float delay,
                                     OpenTutorialNode::NodeProgressMode mode, std::function<void()> progress);

  TutorialStartArgs* _startArgs;
  Utilties::RoutineHost* _kernel;
  GameState::SceneDirectory* _sceneDirectory;
  Engine::SceneManager* _sceneLoader;
};

}  // namespace Vardune::Tutorials::Nodes

template <>
struct Engine::Data::EnumNames<Vardune::Tutorials::Nodes::OpenTutorialNode::NodeProgressMode> {
  static constexpr std::array<EnumName, 3> values{
      {{0, "ON_TUTORIAL_START"}, {1, "ON_TUTORIAL_END"}, {2, "IMMEDIATE"}}};
};
