/*
 * Declares one handler for each kind of screen, all used by ScreenRoot through the
 * ScreenTransitionHandler interface. The public fields name the parts that move, while Inject
 * supplies the tween manager and, where the choice depends on scene names, the scene directory.
 * Injection has to come before either transition method; ScreenRoot sees to that with
 * EnsureInjected just before it calls them.
 */
#pragma once
// The transitions of the game's screens: battle, conversation, location and overland map, and
// the one the overlay screens (journal, party, item pickers) share.
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "screens/framework/screen_transition_handler.h"
#include "screens/framework/slide_in_out_element.h"
#include "world/navigation/scene_directory.h"

namespace Vardune::UI {

// What the conversation transition needs of the conversation's scroll view: the column of
// messages moving up out of view.
class IConversationScrollout {
 public:
  virtual ~IConversationScrollout() = default;
  // The returned sequence is placed ahead of the conversation's unload, so its length decides how
  // long the next screen waits.
  virtual Engine::Sequence Scrollout() = 0;
};

// Needs no scene directory: a battle opens the same way whatever came before it and closes without
// an exit.
class BattleScreenTransitionHandler final : public ScreenTransitionHandler {
 public:
  // Edges that slide in together once the battle is in front; empty references are skipped.
  std::vector<Engine::ComponentRef<SlideInOutElement>> _slideElements;

  void Inject(Engine::TweenManager& tweens) { _tweens = &tweens; }
  std::optional<Engine::Sequence> HandleTransitionIn(ScreenRoot& thisRoot, ScreenRoot* previousRoot,
                                                     std::function<void()> bringToFrontCallback) override;
  std::optional<Engine::Sequence> HandleTransitionOut(const std::string& nextSceneName, ScreenRoot& root) override;

 private:
  Engine::TweenManager* _tweens = nullptr;
};

// Waits for the previous screen's exit on the way in and scrolls its messages away on the way out,
// whatever the next scene is.
class ConversationScreenTransitionHandler final : public ScreenTransitionHandler {
 public:
  // Not owned. Null means the conversation leaves without scrolling.
  IConversationScrollout* _scrollView = nullptr;

  void Inject(Engine::TweenManager& tweens) { _tweens = &tweens; }
  std::optional<Engine::Sequence> HandleTransitionIn(ScreenRoot& thisRoot, ScreenRoot* previousRoot,
                                                     std::function<void()> bringToFrontCallback) override;
  std::optional<Engine::Sequence> HandleTransitionOut(const std::string& nextSceneName, ScreenRoot& root) override;

 private:
  Engine::TweenManager* _tweens = nullptr;
};

// Tells three origins apart: no named scene, an overlay, and any other scene. Its edges move out
// and in for ordinary scenes but stay put when the party or journal screen opens or closes.
class LocationScreenTransitionHandler final : public ScreenTransitionHandler {
 public:
  // Slides in only when there is no named previous scene, and is never moved out.
  Engine::ComponentRef<SlideInOutElement> _playerStatusElement;
  std::vector<Engine::ComponentRef<SlideInOutElement>> _slideElements;

  // Without a scene directory no scene name matches.
  void Inject(Engine::TweenManager& tweens, GameState::SceneDirectory* sceneDirectory) {
    _tweens = &tweens;
    // Kept as a pointer and read at each transition, so later changes to the directory's names
    // take effect.
    _sceneDirectory = sceneDirectory;
  }
  std::optional<Engine::Sequence> HandleTransitionIn(ScreenRoot& thisRoot, ScreenRoot* previousRoot,
                                                     std::function<void()> bringToFrontCallback) override;
  std::optional<Engine::Sequence> HandleTransitionOut(const std::string& nextSceneName, ScreenRoot& root) override;

 private:
  Engine::TweenManager* _tweens = nullptr;
  GameState::SceneDirectory* _sceneDirectory = nullptr;
};

// Plays the previous screen's exit for journal, party, location and conversation, and swaps at
// once for anything else.
class OverlandScreenTransitionHandler final : public ScreenTransitionHandler {
 public:
  Engine::ComponentRef<SlideInOutElement> _playerStatusElement;  // never moved by the transitions
  // Moves only on the way to a conversation and back from one; when empty, those transitions
  // simply go without it.
  Engine::ComponentRef<SlideInOutElement> _exploreButtonElement;

  void Inject(Engine::TweenManager& tweens, GameState::SceneDirectory* sceneDirectory) {
    _tweens = &tweens;
    _sceneDirectory = sceneDirectory;
  }
  std::optional<Engine::Sequence> HandleTransitionIn(ScreenRoot& thisRoot, ScreenRoot* previousRoot,
                                                     std::function<void()> bringToFrontCallback) override;
  std::optional<Engine::Sequence> HandleTransitionOut(const std::string& nextSceneName, ScreenRoot& root) override;

 private:
  Engine::TweenManager* _tweens = nullptr;
  GameState::SceneDirectory* _sceneDirectory = nullptr;
};

// Overlays rise from below over the screen they cover; one overlay replaces another at once.
class MenuTransitionController final : public ScreenTransitionHandler {
 public:
  // Shared by the rise and the fall, so an overlay takes as long to leave as to arrive.
  static constexpr float MOVE_DURATION = 0.25f;

  // The panel that moves, not owned. Where it stands at activation is taken as its resting place;
  // when null, the overlay appears and leaves without movement.
  Engine::SceneObject* _rootTrans = nullptr;

  void Inject(Engine::TweenManager& tweens, GameState::SceneDirectory* sceneDirectory) {
    _tweens = &tweens;
    _sceneDirectory = sceneDirectory;
  }
  std::optional<Engine::Sequence> HandleTransitionIn(ScreenRoot& thisRoot, ScreenRoot* previousRoot,
                                                     std::function<void()> bringToFrontCallback) override;
  std::optional<Engine::Sequence> HandleTransitionOut(const std::string& nextSceneName, ScreenRoot& root) override;

 private:
  // Decides both ways whether movement is skipped: for the previous scene on the way in and for
  // the next one on the way out.
  bool IsOverlay(const std::string& sceneName) const;
  Engine::TweenManager* _tweens = nullptr;
  GameState::SceneDirectory* _sceneDirectory = nullptr;
};

}  // namespace Vardune::UI
