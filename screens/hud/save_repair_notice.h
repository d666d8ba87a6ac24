#pragma once
// Tells the player, over whatever screen is open, that their save was damaged, has been
// repaired, and where the damaged original is kept. Raised by the save trigger when it keeps a
// damaged original; a tap or a few seconds put it away.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "screens/framework/tap_receiver.h"
#include "world/save/save_trigger.h"

namespace Vardune::UI {

class SaveRepairNotice final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Canvas> _canvas;
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  Engine::ComponentRef<Engine::UI::Text> _titleText;
  Engine::ComponentRef<Engine::UI::Text> _messageText;  // where the original is
  Engine::ComponentRef<TapReceiver> _dismissButton;
  float _showSeconds = 12;
  float _fadeDuration = 0.3f;

  void Inject(SaveLoad::SaveTrigger* trigger, Engine::TweenManager* tweens);
  void Show(const std::string& originalPath);
  void Hide();
  bool IsShown() const;

  static constexpr const char* TITLE_TEXT = "Your save was damaged and has been repaired as far as it could be read.";
  static std::string MessageFor(const std::string& originalPath);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::TweenManager* _tweens = nullptr;
  Engine::Subscription _repaired, _dismissed;
  Engine::Tween _fade;
};

// The notice's objects, on a root of their own in the given scene (the game root).
void BuildSaveRepairNotice(Engine::Scene& scene);

}  // namespace Vardune::UI
