#pragma once
// The battle screen's full-screen detail pop-ups: an ally's card, one side's character with
// its attributes and per-element attack and defense (each value tappable for its breakdown),
// the breakdown of one number into its contributions, and a trait with the source of its
// condition or disablement. Each is placed once in the battle scene and reused.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battles/engine/battle_buff_detail_tracker.h"
#include "battles/engine/battle_stat.h"
#include "battles/engine/character_turn.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/async_image_loader.h"
#include "screens/widgets/card_views.h"
#include "screens/widgets/color_settings.h"
#include "screens/widgets/detail_display.h"
#include "world/content/trait.h"

namespace Vardune {
class Character;
class ICharacter;
class IWorld;
}  // namespace Vardune

namespace Vardune::Battles::UI {

struct AllyCardDetailDisplayArgs {
  const Character* character = nullptr;
};

class AllyCardDetailDisplay final : public DetailDisplay<AllyCardDetailDisplayArgs> {
 public:
  using Args = AllyCardDetailDisplayArgs;
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::CharacterCardView> _cardView;

 protected:
  void UpdateDisplayDetails(const Args& args) override;
};

// One contribution row of a breakdown.
class BuffContributorDetailDisplay final : public Engine::Component {
 public:
  Engine::ComponentRef<Engine::UI::Text> turnsText, contributorText, contributionText;
};

struct BuffsDetailDisplayArgs {
  const BattleBuffDetailTracker::Stat* stat = nullptr;
  std::string headingPrefix;
};

class BuffsDetailDisplay final : public DetailDisplay<BuffsDetailDisplayArgs> {
 public:
  using DisplayArgs = BuffsDetailDisplayArgs;
  // Editor-set. The template row is row 0, placed in the scene.
  Engine::ComponentRef<Engine::UI::Text> _statNameText, _buffTotalText;
  Engine::ComponentRef<BuffContributorDetailDisplay> _contributorDisplayTemplate;
  Engine::Prefab _contributorRowTemplate;  // builds a further row like the template row

  void Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest,
              Vardune::UI::ColorSettings* colorSettings) {
    DetailDisplay::Inject(tweens, audioManager, audioManifest);
    _colorSettings = colorSettings;
  }
  const std::vector<BuffContributorDetailDisplay*>& ContributorDisplays() const { return _contributorDisplays; }

 protected:
  void UpdateDisplayDetails(const DisplayArgs& args) override;

 private:
  BuffContributorDetailDisplay& RowAt(size_t index);

  Vardune::UI::ColorSettings* _colorSettings = nullptr;
  std::vector<BuffContributorDetailDisplay*> _contributorDisplays;
  Engine::Color _defaultTintColor;
};

// One tappable value of the character pop-up; a tap opens its breakdown.
class CharacterDetailDisplayStatButton : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _statText;
  std::string _buffDetailsHeaderPrefix;

  void Inject(BuffsDetailDisplay* detailDisplay) { _detailDisplay = detailDisplay; }
  void SetValue(const std::string& text, Engine::Color color, bool isCurrentlyBuffed, const BattleBuffDetailTracker* tracker);
  void OnTapped();

  virtual std::string GetPrefix() const = 0;
  // None for a value the tracker does not hold.
  virtual const BattleBuffDetailTracker::Stat* GetStat() const = 0;

 protected:
  void Awake() override;
  void OnDestroy() override { _tapped.Reset(); }

  const BattleBuffDetailTracker* _buffTracker = nullptr;

 private:
  BuffsDetailDisplay* _detailDisplay = nullptr;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _tapReceiver;
  Engine::Subscription _tapped;
};

class CharacterDetailDisplayAttributeStatButton final : public CharacterDetailDisplayStatButton {
 public:
  enum class Attribute : int32_t { MIGHT = 0, RUSE = 1, ARCANE = 2 };
  Attribute _attribute = Attribute::MIGHT;

  std::string GetPrefix() const override { return {}; }
  const BattleBuffDetailTracker::Stat* GetStat() const override;
};

class CharacterDetailDisplayBattleStatButton final : public CharacterDetailDisplayStatButton {
 public:
  enum class Stat : int32_t { ATTACK = 0, DEFENSE = 1, SPEED = 2 };
  Stat _stat = Stat::ATTACK;
  Elements _element = Elements::PHYSICAL;

  std::string GetPrefix() const override;
  const BattleBuffDetailTracker::Stat* GetStat() const override;
};

struct CharacterDetailDisplayArgs {
  ICharacter* character = nullptr;
  const CharacterTurn* turnData = nullptr;
  const BattleBuffDetailTracker* buffDetailTracker = nullptr;
};

class CharacterDetailDisplay final : public DetailDisplay<CharacterDetailDisplayArgs> {
 public:
  using DisplayArgs = CharacterDetailDisplayArgs;
  // Editor-set.
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _characterIconImage;
  Engine::ComponentRef<Engine::UI::Text> _characterNameText;
  Engine::ComponentRef<Engine::UI::Text> _allyNameText;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _allyCardButton;
  Engine::SceneObject* _allyPanelRoot = nullptr;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _allyIconImage;
  Engine::ComponentRef<CharacterDetailDisplayStatButton> _mightStat, _arcaneStat, _ruseStat;
  std::vector<Engine::ComponentRef<CharacterDetailDisplayStatButton>> _attackStats, _defenseStats;  // by element
  Engine::Color _baseStatColor = Engine::Color::White();

  void Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest,
              Vardune::UI::ColorSettings* colorSettings, IWorld& world, AllyCardDetailDisplay* allyCardDisplay);

  // The text and colour of a value shown against its base.
  struct StatText {
    std::string text;
    Engine::Color color;
  };
  StatText FormatStat(const std::string& prefix, int32_t baseValue, int32_t currentValue, bool percent) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnFadeOutComplete() override;
  void UpdateDisplayDetails(const DisplayArgs& args) override;

 private:
  void SetStat(CharacterDetailDisplayStatButton* button, int32_t baseValue, int32_t currentValue,
               const BattleBuffDetailTracker* tracker, bool percent);

  Vardune::UI::ColorSettings* _colorSettings = nullptr;
  IWorld* _world = nullptr;
  AllyCardDetailDisplay* _allyCardDisplay = nullptr;
  std::function<void()> _showAllyCardDelegate;
  Engine::Subscription _allyTapped;
};

class TraitDetailDisplay final : public DetailDisplay<const TraitSlot*> {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _titleText, _descriptionText;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::SceneObject* _sourceInfoBar = nullptr;
  Engine::ComponentRef<Engine::UI::Text> _turnsRemainingText, _sourceText;
  Engine::ComponentRef<Engine::UI::Image> _disabledImage;

 protected:
  void UpdateDisplayDetails(const TraitSlot* const& slot) override;
};

// Builders: each pop-up covers parent, hidden until shown. The character pop-up holds the three
// attribute values and an attack and a defense value per element.
AllyCardDetailDisplay& BuildAllyCardDetailDisplay(Engine::SceneObject& parent, const std::string& name);
BuffsDetailDisplay& BuildBuffsDetailDisplay(Engine::SceneObject& parent, const std::string& name);
CharacterDetailDisplay& BuildCharacterDetailDisplay(Engine::SceneObject& parent, const std::string& name);
TraitDetailDisplay& BuildTraitDetailDisplay(Engine::SceneObject& parent, const std::string& name);

}  // namespace Vardune::Battles::UI
