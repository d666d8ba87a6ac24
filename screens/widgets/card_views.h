#pragma once
// The common faces of cards: rune cards and consumables, allies, and weapons and armor. Each
// view repaints its whole face on every call and shows the card's back when given none.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/widgets/async_image_loader.h"
#include "screens/widgets/spinner_ring_view.h"

namespace Vardune {
class Character;
class Equipment;
class RuneCard;
namespace RuneCards {
class IPlayableCard;
}
}  // namespace Vardune

namespace Vardune::UI {

class PlayableCardView final : public Engine::Component {
 public:
  struct CardTypeSettings {
    std::shared_ptr<const Engine::Sprite> frameSprite;
    std::shared_ptr<const Engine::Sprite> instantEffectSprite;
    std::shared_ptr<const Engine::Sprite> multiTurnEffectSprite;
    Engine::Color titleTextColor;
    Engine::Color descriptionTextColor;
    bool showAttribute = false;
    bool showSpeed = false;
  };

  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _titleText, _attributeText, _speedText;
  Engine::SceneObject* _instantEffectsDescriptionObject = nullptr;
  Engine::ComponentRef<Engine::UI::Text> _instantEffectsDescription;
  Engine::ComponentRef<Engine::UI::Image> _instantEffectSprite;
  Engine::SceneObject* _multiTurnEffectsDescriptionObject = nullptr;
  Engine::ComponentRef<Engine::UI::Text> _multiTurnEffectsDescription;
  Engine::ComponentRef<Engine::UI::Text> _multiTurnEffectsDurationText;
  Engine::ComponentRef<Engine::UI::Image> _multiTurnEffectSprite;
  Engine::SceneObject* _descriptionsSeparator = nullptr;
  Engine::ComponentRef<AsyncImageLoader> _imageLoader;
  Engine::ComponentRef<Engine::UI::Image> _frameImage, _speedFrameImage;
  std::shared_ptr<const Engine::Sprite> _defaultSpeedSprite;
  std::vector<std::shared_ptr<const Engine::Sprite>> _speedSprites;  // by speed
  CardTypeSettings _mightCardSettings, _arcaneCardSettings, _ruseCardSettings, _genericCardSettings,
      _specialCardSettings, _consumableSettings;
  std::shared_ptr<const Engine::Sprite> _backface;

  // A rune card or a consumable shows its face; none or anything else the back.
  void SetCard(const RuneCards::IPlayableCard* card);
  // The frame of a rune card and the attribute value it shows.
  std::pair<const CardTypeSettings*, int> ChooseCardSettings(const RuneCard& card) const;

 private:
  void ShowFace(const RuneCards::IPlayableCard& card, const CardTypeSettings& settings, bool isConsumable);
  void ShowBack();
};

class CharacterCardView final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Image> _frame;
  std::shared_ptr<const Engine::Sprite> _frontSprite, _backfaceSprite;
  Engine::ComponentRef<Engine::UI::Text> _nameText;
  Engine::ComponentRef<AsyncImageLoader> _image;
  Engine::ComponentRef<Engine::UI::Text> _maxHealthText, _mightText, _arcaneText, _ruseText, _allyEffectText, _allyBioText;
  Engine::SceneObject* _descriptionSeparator = nullptr;
  Engine::SceneObject* _attributeRect = nullptr;
  Engine::SceneObject* _descriptionRect = nullptr;

  void ShowCharacter(const Character* character);
  void ShowNullObject();
};

class EquipmentCardView final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Image> _frame;
  std::shared_ptr<const Engine::Sprite> _normalFrame, _backfaceSprite;
  Engine::ComponentRef<Engine::UI::Text> _title, _description;
  Engine::ComponentRef<AsyncImageLoader> _image;
  Engine::ComponentRef<Spinners::UI::SpinnerRingView> _ringView;
  Engine::ComponentRef<Engine::UI::Image> _typeImage;
  std::shared_ptr<const Engine::Sprite> _weaponSprite, _armorSprite;
  Engine::ComponentRef<Engine::UI::Image> _attributeImage;
  Engine::ComponentRef<Engine::UI::Text> _attributeText;
  std::shared_ptr<const Engine::Sprite> _mightSprite, _arcaneSprite, _ruseSprite, _skillSprite;

  void SetCard(const Equipment* equipment);
  void ShowEmptyObject();

  // The "5<physical>, 2%<ice>" line shown when an item has no authored description.
  static std::string BuildDescription(const Equipment& equipment);
};

}  // namespace Vardune::UI
