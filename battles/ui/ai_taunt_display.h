#pragma once
// The opponent's taunt bubble. A taunt the behaviour graph sends waits, queued, until the turn
// animator shows it (at set-up and after every turn that did not decide the battle); a tap on
// the bubble, or the next card played, puts it away.
#include <string>

#include "battles/ai/ai_interpreter.h"
#include "battles/engine/battle.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "narrative/conversation_views/statement_view.h"

namespace Vardune::Battles::UI {

class AITauntDisplay final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Canvas> _canvas;
  Engine::SceneObject* _contentTransform = nullptr;
  Engine::ComponentRef<Conversations::UI::StatementView> _statementView;
  float _characterRevealInterval = 0.05f;
  float _duration = 3;

  void Inject(AI::AIInterpreter& ai, Battle& battle, Engine::TweenManager& tweens);

  bool HasQueuedTaunt() const { return _hasQueuedTaunt; }
  bool IsVisible() const { return _isVisible; }
  const std::string& QueuedTaunt() const { return _queuedTaunt; }

  void OnTauntQueued(const std::string& taunt);
  void Show();
  void ClearStatement();
  void ClearIfVisible();
  void DisplayQueuedTaunts();

 protected:
  void OnDestroy() override { _tauntSubscription.Reset(); }

 private:
  Engine::Routine ShowShortlyAfter();
  float ContentHeight() const;

  std::string _queuedTaunt;
  bool _hasQueuedTaunt = false;
  bool _isVisible = false;
  Engine::Vector2 _contentDefaultPosition;
  AI::AIInterpreter* _ai = nullptr;
  Battle* _battle = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::Subscription _tauntSubscription;
};

}  // namespace Vardune::Battles::UI
