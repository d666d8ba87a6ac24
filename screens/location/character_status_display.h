#pragma once
// The player's status panel: portraits of the player and the equipped ally, the gold and the three
// attributes. Shown on the location screen, the conversation screen and the shop; gold and
// attribute awards drive its updates.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "narrative/conversations/award_views.h"
#include "screens/widgets/async_image_loader.h"
#include "screens/widgets/color_settings.h"
#include "world/content/character_attribute_interpreter.h"
#include "world/content/i_world.h"

namespace Vardune::World::Locations::UI {

class CharacterStatusDisplay final : public Engine::Component, public Vardune::Locations::UI::ICharacterStatusDisplay {
 public:
  // Editor-set. The portrait loaders must be injected before this component (placed earlier
  // on the same object, or above it), since injection loads the portraits.
  Engine::ComponentRef<Engine::UI::Text> _goldText;
  Engine::ComponentRef<Engine::UI::Text> _attributeText;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _playerImage;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _allyImage;
  Engine::SceneObject* _allyIconRoot = nullptr;
  float _skillIconFontSize = 72;
  Engine::SceneObject* _attributePanel = nullptr;
  float _attributePanelWidthWithoutAlly = 0;
  float _fundsAnimDuration = 0.5f;

  // Without colour settings the ally's values take a plain green.
  void Inject(IWorld& world, Vardune::UI::ColorSettings* colorSettings, CharacterAttributeInterpreter& attributeInterp,
              Engine::TweenManager& tweens);

  void SetCurrentFunds(int32_t funds);
  void SetAttributes();
  void DoGoldUpdateAnim() override;
  void UpdateGoldImmediate() override;
  void UpdateAttributesImmediate() override { SetAttributes(); }
  int32_t GetCurrentFunds() const { return _currentFunds; }

 protected:
  void OnDestroy() override;

 private:
  std::string AttributeLine(std::string_view sprite, CharacterAttributeInterpreter::Result value, bool lineBreak) const;

  IWorld* _world = nullptr;
  Vardune::UI::ColorSettings* _colorSettings = nullptr;
  CharacterAttributeInterpreter* _attributeInterp = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::Tween _fundsTween;
  int32_t _currentFunds = -1;
};

// Fills a panel with the portraits, gold and attribute texts and the display itself, so each
// screen that shows the player's status places the same panel. Size the panel first: the
// layout scales to it.
CharacterStatusDisplay& BuildCharacterStatusDisplay(Engine::SceneObject& panel);

}  // namespace Vardune::World::Locations::UI
