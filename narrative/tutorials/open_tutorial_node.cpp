/*
 * Carries a conversation into a tutorial and decides when the conversation moves on. The handler
 * wraps that continuation in one guarded callback, and OpenRoutine calls it at once, after the
 * delay, or hands it to the tutorial player through the shared TutorialStartArgs.
 */
#include "narrative/tutorials/open_tutorial_node.h"

#include "engine/core/log.h"

namespace Vardune::Tutorials::Nodes {

void OpenTutorialNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("tutorial", tutorial);
  v.Field("delayBeforeOpening", delayBeforeOpening);
  v.Field("progressMode", progressMode);
}

void OpenTutorialNodeHandler::HandleEventNode_Impl(OpenTutorialNode& node) {
  // Continues the conversation at most once, and never through a node that has gone with it.
  auto called = std::make_shared<bool>(false);
  std::weak_ptr<const bool> alive = node.Lifetime();
  OpenTutorialNode* current = &node;
  std::function<void()> progress = [called, alive, current] {
    if (*called || alive.expired()) return;
    *called = true;
    current->ProgressToNextNode();
  };
  // No tutorial will come to call progress later, so it runs here whatever the node's mode.
  if (!_startArgs || !_kernel || !_sceneDirectory || !_sceneLoader) {
    Engine::Log::Warning("The tutorial cannot be opened here; the conversation goes on.");
    progress();
    return;
  }
  // The node's settings go in by value, because the routine can resume from its delay after the
  // node is gone.
  _kernel->StartRoutine(OpenRoutine(_startArgs, _sceneDirectory, _sceneLoader, node.tutorial, node.delayBeforeOpening,
                                    node.progressMode, std::move(progress)));
}

Engine::Routine OpenTutorialNodeHandler::OpenRoutine(TutorialStartArgs* startArgs,
                                                     GameState::SceneDirectory* sceneDirectory,
                                                     Engine::SceneManager* sceneLoader, TutorialReference tutorial,
                                                     float delay, OpenTutorialNode::NodeProgressMode mode,
                                                     std::function<void()> progress) {
  using Mode = OpenTutorialNode::NodeProgressMode;
  // With a delay of 2, IMMEDIATE continues now and the tutorial opens two seconds later;
  // ON_TUTORIAL_START continues after those two seconds.
  if (mode == Mode::IMMEDIATE) progress();
  if (delay > 0) co_await Engine::Seconds{delay};
  if (mode == Mode::ON_TUTORIAL_START) progress();
  startArgs->tutorialToShow = tutorial;
  // Both arguments must be set before Load, since the player takes them in its Inject. Modes other
  // than ON_TUTORIAL_END store null, which also clears a callback left by an earlier opening.
  startArgs->tutorialCompleteCallback = mode == Mode::ON_TUTORIAL_END ? progress : nullptr;
  sceneLoader->Load(sceneDirectory->tutorialPlayerScene, Engine::LoadSceneMode::ADDITIVE);
}

}  // namespace Vardune::Tutorials::Nodes
