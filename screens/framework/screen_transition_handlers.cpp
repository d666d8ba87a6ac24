/*
 * Builds the sequences by which one screen replaces another. ScreenRoot::Activate asks the new
 * screen's handler for HandleTransitionIn; where that plays the previous screen's exit, it calls
 * ScreenRoot::TransitionOut, which asks the previous screen's own handler for HandleTransitionOut
 * and ends in the unload. Each handler picks its steps by scene name, passed forwards as the next
 * scene and read back from the previous root. An empty result from the way in leaves the swap to
 * ScreenRoot, and one from the way out leaves just the unload.
 */
#include "screens/framework/screen_transition_handlers.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_tweens.h"
#include "screens/framework/screen_root.h"

namespace Vardune::UI {

namespace {

// Blank names match nothing, not even a blank entry of the directory.
bool Is(const std::string& name, const std::string& sceneName) { return !name.empty() && name == sceneName; }

// Gives "" both for no previous screen and for one that is in no scene, so callers treat the two
// alike.
std::string NameOf(const ScreenRoot* root) { return root ? root->SceneName() : std::string(); }

// TransitionIn puts each element at its offset while the sequence is still being built, so the
// elements are already displaced during any steps that come before the slides.
void JoinSlidesIn(Engine::Sequence& s, const std::vector<Engine::ComponentRef<SlideInOutElement>>& elements) {
  for (const auto& ref : elements)
    if (auto* e = ref.Get()) s.Join(e->TransitionIn());
}

// Unloads the previous screen (when there is one) and brings this one forward, in one step.
std::function<void()> UnloadThenFront(ScreenRoot* previous, std::function<void()> front) {
  // Held as a ComponentRef because the step runs later: if the previous screen has been destroyed
  // by then, or there was none, front still runs.
  Engine::ComponentRef<ScreenRoot> prev(previous);
  return [prev, front = std::move(front)] {
    if (auto* p = prev.Get()) p->TransitionOutImmediate();
    front();
  };
}

}  // namespace

// Battle: the previous screen leaves, then the battle comes forward with its edges sliding in.

std::optional<Engine::Sequence> BattleScreenTransitionHandler::HandleTransitionIn(ScreenRoot& thisRoot,
                                                                                  ScreenRoot* previous,
                                                                                  std::function<void()> front) {
  Engine::Sequence s = _tweens->CreateSequence();
  // The exit's last step is the unload, so the battle comes forward only once the previous screen
  // has gone.
  if (previous) s.Append(previous->TransitionOut(thisRoot.SceneName()));
  s.AppendCallback(std::move(front));
  for (auto& ref : _slideElements)
    if (auto* e = ref.Get()) EnsureInjected(*e);
  JoinSlidesIn(s, _slideElements);
  return s;
}

// With no exit of its own, a battle is unloaded as soon as the next screen's sequence reaches it.
std::optional<Engine::Sequence> BattleScreenTransitionHandler::HandleTransitionOut(const std::string&, ScreenRoot&) {
  return std::nullopt;
}

// Conversation.

std::optional<Engine::Sequence> ConversationScreenTransitionHandler::HandleTransitionIn(ScreenRoot& thisRoot,
                                                                                        ScreenRoot* previous,
                                                                                        std::function<void()> front) {
  // Nothing has to leave first, so ScreenRoot's default step brings this screen forward.
  if (!previous) return std::nullopt;
  Engine::Sequence s = _tweens->CreateSequence();
  s.Append(previous->TransitionOut(thisRoot.SceneName()));
  s.AppendCallback(std::move(front));
  return s;
}

std::optional<Engine::Sequence> ConversationScreenTransitionHandler::HandleTransitionOut(const std::string&,
                                                                                         ScreenRoot&) {
  // Without a scroll view the conversation unloads straight away; with one, the messages move out
  // first and the unload waits for them.
  if (!_scrollView) return std::nullopt;
  return _scrollView->Scrollout();
}

// Location.

std::optional<Engine::Sequence> LocationScreenTransitionHandler::HandleTransitionIn(ScreenRoot& thisRoot,
                                                                                    ScreenRoot* previous,
                                                                                    std::function<void()> front) {
  for (auto& ref : _slideElements)
    if (auto* e = ref.Get()) EnsureInjected(*e);
  if (auto* e = _playerStatusElement.Get()) EnsureInjected(*e);

  const GameState::SceneDirectory dir = _sceneDirectory ? *_sceneDirectory : GameState::SceneDirectory{};
  std::string previousName = NameOf(previous);
  Engine::Sequence s = _tweens->CreateSequence();
  // No named scene to come from: there is no exit to wait for, and this is the one case in which
  // the player status slides in too. UnloadThenFront copes with a null previous.
  if (previousName.empty()) {
    s.AppendCallback(UnloadThenFront(previous, std::move(front)));
    JoinSlidesIn(s, _slideElements);
    if (auto* status = _playerStatusElement.Get()) s.Join(status->TransitionIn());
  } else if (Is(previousName, dir.journalScene) || Is(previousName, dir.partyScene)) {
    // Back from an overlay: it slides away over this screen, which needs no slides of its own.
    s.Append(previous->TransitionOut(thisRoot.SceneName()));
    s.AppendCallback(std::move(front));
  } else {
    // From any other named scene the edges slide in again, but the player status keeps its place.
    s.Append(previous->TransitionOut(thisRoot.SceneName()));
    s.AppendCallback(std::move(front));
    JoinSlidesIn(s, _slideElements);
  }
  return s;
}

std::optional<Engine::Sequence> LocationScreenTransitionHandler::HandleTransitionOut(const std::string& next,
                                                                                     ScreenRoot&) {
  const GameState::SceneDirectory dir = _sceneDirectory ? *_sceneDirectory : GameState::SceneDirectory{};
  // The party and journal screens cover this one, so its edges stay where they are, which matches
  // the way back from them, where nothing slides in.
  if (Is(next, dir.partyScene) || Is(next, dir.journalScene)) return std::nullopt;
  Engine::Sequence s = _tweens->CreateSequence();
  // The first live element is appended and the rest join it, so all of them leave together. Empty
  // references are skipped without using up the first place; if none is live, the sequence stays
  // empty and the unload follows directly.
  bool first = true;
  for (auto& ref : _slideElements) {
    auto* e = ref.Get();
    if (!e) continue;
    EnsureInjected(*e);
    if (first) {
      s.Append(e->TransitionOut());
      first = false;
    } else {
      s.Join(e->TransitionOut());
    }
  }
  return s;
}

// Overland map.

std::optional<Engine::Sequence> OverlandScreenTransitionHandler::HandleTransitionIn(ScreenRoot& thisRoot,
                                                                                    ScreenRoot* previous,
                                                                                    std::function<void()> front) {
  const GameState::SceneDirectory dir = _sceneDirectory ? *_sceneDirectory : GameState::SceneDirectory{};
  std::string previousName = NameOf(previous);
  Engine::Sequence s = _tweens->CreateSequence();
  // A match also proves that previous is not null: NameOf gives "" for null, and Is rejects blank
  // names. That is why these branches use the pointer without a test.
  if (Is(previousName, dir.journalScene) || Is(previousName, dir.partyScene) || Is(previousName, dir.locationScene)) {
    s.Append(previous->TransitionOut(thisRoot.SceneName()));
    s.AppendCallback(std::move(front));
  } else if (Is(previousName, dir.conversationScene)) {
    s.Append(previous->TransitionOut(thisRoot.SceneName()));
    s.AppendCallback(std::move(front));
    // The explore button went out when the map left for the conversation, so it comes back here,
    // appended so that it moves after the map has come forward.
    if (auto* button = _exploreButtonElement.Get()) {
      EnsureInjected(*button);
      s.Append(button->TransitionIn());
    }
  } else {
    // Every other origin, including none, is swapped in a single step without playing the previous
    // screen's exit.
    s.AppendCallback(UnloadThenFront(previous, std::move(front)));
  }
  return s;
}

std::optional<Engine::Sequence> OverlandScreenTransitionHandler::HandleTransitionOut(const std::string& next,
                                                                                     ScreenRoot&) {
  const GameState::SceneDirectory dir = _sceneDirectory ? *_sceneDirectory : GameState::SceneDirectory{};
  auto* button = _exploreButtonElement.Get();
  // The button leaves only for a conversation, the same scene from which HandleTransitionIn slides
  // it back in.
  if (!Is(next, dir.conversationScene) || !button) return std::nullopt;
  EnsureInjected(*button);
  return button->TransitionOut();
}

// Overlays.

bool MenuTransitionController::IsOverlay(const std::string& name) const {
  // Party and journal are matched by their exact names in the directory, pickers by "Picker"
  // anywhere in the name, case included: "ItemPickerScene" counts, "itempicker" does not. Without
  // a directory only the picker test is left.
  if (name.empty()) return false;
  if (_sceneDirectory && (Is(name, _sceneDirectory->partyScene) || Is(name, _sceneDirectory->journalScene)))
    return true;
  return name.find("Picker") != std::string::npos;
}

std::optional<Engine::Sequence> MenuTransitionController::HandleTransitionIn(ScreenRoot&, ScreenRoot* previous,
                                                                             std::function<void()> front) {
  // In front and taking input from the first frame.
  front();
  // Returning nothing makes ScreenRoot unload the old overlay at once and call front a second
  // time; BringToFront allows that, as it does not push a screen already on the stack.
  if (previous && IsOverlay(previous->SceneName())) return std::nullopt;

  Engine::Sequence s = _tweens->CreateSequence();
  if (_rootTrans) {
    Engine::Vector2& position = _rootTrans->Transform().anchoredPosition;
    // The resting place must be copied before position, a reference into the transform, is
    // overwritten. With a height of 800 and a rest of (0, 20), the panel jumps to (0, -800) and
    // rises to (0, 20).
    Engine::Vector2 rest = position;
    position = {rest.x, -ElementSize(*_rootTrans, 1)};
    s.Append(Engine::UI::DOAnchorPos(*_tweens, *_rootTrans, rest, MOVE_DURATION));
  }
  // The screen below stays visible under the rising overlay until it has arrived.
  Engine::ComponentRef<ScreenRoot> prev(previous);
  // If this overlay is itself unloaded during the rise, its sequence is killed and this step never
  // runs. ScreenRoot keeps the covered screen in _replacing so that the next activation can take
  // it over.
  s.AppendCallback([prev] {
    if (auto* p = prev.Get()) p->TransitionOutImmediate();
  });
  return s;
}

std::optional<Engine::Sequence> MenuTransitionController::HandleTransitionOut(const std::string& next, ScreenRoot&) {
  // Another overlay takes this one's place without movement, so the panel sinks only when the next
  // screen is not an overlay.
  if (IsOverlay(next) || !_rootTrans) return std::nullopt;
  Engine::Vector2 position = _rootTrans->Transform().anchoredPosition;
  Engine::Sequence s = _tweens->CreateSequence();
  s.Append(Engine::UI::DOAnchorPos(*_tweens, *_rootTrans, {position.x, -ElementSize(*_rootTrans, 1)},
                                   MOVE_DURATION));
  return s;
}

}  // namespace Vardune::UI
