/*
 * Paints game data onto the card views: a card, an ally or a piece of equipment comes in, and
 * texts, sprites and visibility go out to the wired parts. Each view chooses between a face and a
 * back by what it is given. A view can be reused, so the face code decides again on the parts that
 * the back turned off. Pictures go through AsyncImageLoader and may arrive later than the rest of
 * the face.
 */
#include "screens/widgets/card_views.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/text/placeholder.h"
#include "screens/widgets/glyphs.h"
#include "world/content/character.h"
#include "world/content/consumable.h"
#include "world/content/equipment.h"
#include "world/content/rune_card.h"

namespace Vardune::UI {

using Engine::UI::Image;
using Engine::UI::Text;

namespace {

// An empty string counts as blank too, since the search then finds no character at all.
bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// This helper and those below accept null, so a layout can leave a part unwired and the rest is
// still painted. It switches a single component, while SetActive switches a whole object.
void Toggle(Engine::Component* c, bool enabled) {
  if (c) c->SetEnabled(enabled);
}
void SetActive(Engine::SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}
void SetSprite(Image* image, std::shared_ptr<const Engine::Sprite> sprite) {
  if (image) image->SetSprite(std::move(sprite));
}
void SetText(Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}
// The form above keeps the text's present colour. This one replaces it, so a reused view doesn't
// keep the colour of the previous kind of card.
void SetText(Text* text, std::string value, Engine::Color color) {
  if (!text) return;
  text->SetText(std::move(value));
  text->SetColor(color);
}

}  // namespace

// ---- rune cards and consumables

std::pair<const PlayableCardView::CardTypeSettings*, int> PlayableCardView::ChooseCardSettings(
    const RuneCard& card) const {
  // A special ability returns its own settings with the value 0 before these levels are compared.
  // Otherwise the value returned is the highest level. The examples below give the levels in the
  // order might, arcane, ruse.
  int m = card.MinimumMightLevel(), a = card.MinimumArcaneLevel(), r = card.MinimumRuseLevel();
  // Ties for the highest go to arcane over might, and to ruse over both.
  if (card.IsSpecialAbility()) return {&_specialCardSettings, 0};
  // Three equal levels, 0, 0, 0 among them, give the generic settings with the shared level.
  if (a == m && a == r) return {&_genericCardSettings, a};
  // Might has to be strictly above both: 3, 1, 2 gives might with 3, while 3, 3, 1 falls through
  // to arcane with 3.
  if (m > a && m > r) return {&_mightCardSettings, m};
  // Might is no longer the sole highest here, so comparing the other two is enough: 2, 1, 2 gives
  // ruse with 2.
  if (a > r) return {&_arcaneCardSettings, a};
  return {&_ruseCardSettings, r};
}

void PlayableCardView::SetCard(const RuneCards::IPlayableCard* card) {
  // A dynamic_cast of a null pointer gives null, so no card and a card of some other type both end
  // in ShowBack.
  if (auto* rune = dynamic_cast<const RuneCard*>(card)) {
    auto [settings, value] = ChooseCardSettings(*rune);
    ShowFace(*rune, *settings, false);
    int speed = rune->Speed();
    SetText(_speedText.Get(), std::to_string(speed));
    std::shared_ptr<const Engine::Sprite> speedSprite = _defaultSpeedSprite;
    // A negative speed, one past the end of the list or an empty slot keeps the default sprite.
    // With three sprites, speed 2 uses the last and speed 3 the default. The sign is tested before
    // the cast, which would turn a negative number into a huge index.
    if (speed >= 0 && static_cast<size_t>(speed) < _speedSprites.size() && _speedSprites[static_cast<size_t>(speed)])
      speedSprite = _speedSprites[static_cast<size_t>(speed)];
    SetSprite(_speedFrameImage.Get(), speedSprite);
    Toggle(_speedText.Get(), settings->showSpeed);
    Toggle(_speedFrameImage.Get(), settings->showSpeed);
    SetText(_attributeText.Get(), std::to_string(value));
    Toggle(_attributeText.Get(), settings->showAttribute);
    SetSprite(_frameImage.Get(), settings->frameSprite);
  } else if (auto* consumable = dynamic_cast<const Consumables::Consumable*>(card)) {
    ShowFace(*consumable, _consumableSettings, true);
    SetSprite(_frameImage.Get(), _consumableSettings.frameSprite);
    Toggle(_attributeText.Get(), _consumableSettings.showAttribute);
    // Turned off outright, because a rune card shown earlier in this view may have left them on.
    Toggle(_speedText.Get(), false);
    Toggle(_speedFrameImage.Get(), false);
  } else {
    ShowBack();
  }
}

void PlayableCardView::ShowFace(const RuneCards::IPlayableCard& card, const CardTypeSettings& settings,
                                bool isConsumable) {
  SetText(_titleText.Get(), card.DisplayName(), settings.titleTextColor);
  Toggle(_titleText.Get(), true);

  bool instant = !IsBlank(card.InstantDescription());
  if (instant) {
    SetText(_instantEffectsDescription.Get(), card.InstantDescription(), settings.descriptionTextColor);
    SetSprite(_instantEffectSprite.Get(), settings.instantEffectSprite);
  }
  // A blank description leaves the old text in place above, so the block has to be switched off to
  // keep it from showing.
  SetActive(_instantEffectsDescriptionObject, instant);

  bool multiTurn = !IsBlank(card.MultiTurnDescription());
  if (multiTurn) {
    // "{0}" in the text stands for the turns it lasts.
    SetText(_multiTurnEffectsDescription.Get(),
            Engine::FillPlaceholder(card.MultiTurnDescription(), card.MultiTurnDescriptionDuration()),
            settings.descriptionTextColor);
    std::string duration = std::to_string(card.MultiTurnDescriptionDuration());
    // A consumable's duration keeps the colour the text already has, while a rune card's takes the
    // colour of its settings.
    if (isConsumable)
      SetText(_multiTurnEffectsDurationText.Get(), duration);
    else
      SetText(_multiTurnEffectsDurationText.Get(), duration, settings.descriptionTextColor);
    SetSprite(_multiTurnEffectSprite.Get(), settings.multiTurnEffectSprite);
  }
  SetActive(_multiTurnEffectsDescriptionObject, multiTurn);
  // The line is shown only when there are two blocks to divide.
  SetActive(_descriptionsSeparator, instant && multiTurn);

  if (auto* loader = _imageLoader.Get()) {
    // Shown first, so a card without a picture can hide it again.
    loader->SetVisible(true);
    loader->SetImage(card.Image());
  }
}

// Parts are hidden one by one, not the card as a whole, because the frame has to stay visible to
// carry the back.
void PlayableCardView::ShowBack() {
  Toggle(_titleText.Get(), false);
  SetActive(_instantEffectsDescriptionObject, false);
  SetActive(_multiTurnEffectsDescriptionObject, false);
  SetActive(_descriptionsSeparator, false);
  Toggle(_attributeText.Get(), false);
  if (auto* loader = _imageLoader.Get()) loader->SetVisible(false);
  SetSprite(_frameImage.Get(), _backface);
  Toggle(_speedText.Get(), false);
  Toggle(_speedFrameImage.Get(), false);
}

// ---- allies

void CharacterCardView::ShowCharacter(const Character* character) {
  if (!character) {
    ShowNullObject();
    return;
  }
  SetSprite(_frame.Get(), _frontSprite);
  SetText(_nameText.Get(), character->Name());
  Toggle(_nameText.Get(), true);
  if (auto* loader = _image.Get()) {
    loader->SetVisible(true);
    loader->SetImage(character->IconAsset());
  }
  SetText(_maxHealthText.Get(), std::to_string(character->MaxHealth()));
  // Outside battles the buffed values equal the base values.
  SetText(_mightText.Get(), std::to_string(character->MightLevel().buffedValue));
  SetText(_arcaneText.Get(), std::to_string(character->ArcaneLevel().buffedValue));
  SetText(_ruseText.Get(), std::to_string(character->RuseLevel().buffedValue));
  SetActive(_attributeRect, true);

  bool effect = !IsBlank(character->AllyEffectDescription());
  bool bio = !IsBlank(character->AllyShortBio());
  SetText(_allyEffectText.Get(), character->AllyEffectDescription());
  SetText(_allyBioText.Get(), character->AllyShortBio());
  // Each text is switched through its own object, so hiding one leaves the other and their shared
  // parent active.
  if (auto* t = _allyEffectText.Get()) t->Object().SetActive(effect);
  if (auto* t = _allyBioText.Get()) t->Object().SetActive(bio);
  SetActive(_descriptionSeparator, effect && bio);
  // Turned on even if both texts are blank, to undo what ShowNullObject did.
  SetActive(_descriptionRect, true);
}

// ShowCharacter reverses each step here, so a part newly hidden in this method has to be shown
// again there.
void CharacterCardView::ShowNullObject() {
  SetSprite(_frame.Get(), _backfaceSprite);
  SetActive(_attributeRect, false);
  SetActive(_descriptionRect, false);
  Toggle(_nameText.Get(), false);
  if (auto* loader = _image.Get()) loader->SetVisible(false);
}

// ---- weapons and armor

std::string EquipmentCardView::BuildDescription(const Equipment& equipment) {
  // Lists the values above zero in the order of ALL_ELEMENTS. Armor with 5 physical and 2 of
  // another element gives 5 and its glyph, a comma, then 2% and its glyph. Equipment that is
  // neither weapon nor armor gives an empty string.
  std::string out;
  const auto* weapon = dynamic_cast<const Weapon*>(&equipment);
  const auto* armor = dynamic_cast<const Armor*>(&equipment);
  if (!weapon && !armor) return out;
  // The return above ensures that armor isn't null whenever weapon is.
  Battles::BattleStat stat = weapon ? weapon->Attack() : armor->Defense();
  for (Battles::Elements e : Battles::ALL_ELEMENTS) {
    int32_t value = stat.Item(e);
    // Skipped before the comma is added, so an absent element leaves no stray separator.
    if (value <= 0) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(value);
    // Non-physical defense is a percentage.
    if (armor && e != Battles::Elements::PHYSICAL) out += "%";
    out += Glyphs::GetGlyph(static_cast<int32_t>(e), false);
  }
  return out;
}

void EquipmentCardView::SetCard(const Equipment* equipment) {
  if (!equipment) {
    ShowEmptyObject();
    return;
  }
  // Undoes ShowEmptyObject, in case this view showed the back before.
  Toggle(_title.Get(), true);
  Toggle(_description.Get(), true);
  SetText(_title.Get(), equipment->DisplayName());
  if (auto* loader = _image.Get()) {
    loader->SetVisible(true);
    loader->SetImage(equipment->IconAsset());
  }
  if (auto* ring = _ringView.Get()) ring->UpdateRegions(equipment->SpinnerProbabilities());

  SetSprite(_frame.Get(), _normalFrame);
  SetText(_attributeText.Get(), std::to_string(equipment->DisciplineThreshold()));
  switch (equipment->Discipline()) {
    case Equipment::Attribute::MIGHT: SetSprite(_attributeImage.Get(), _mightSprite); break;
    case Equipment::Attribute::ARCANE: SetSprite(_attributeImage.Get(), _arcaneSprite); break;
    case Equipment::Attribute::RUSE: SetSprite(_attributeImage.Get(), _ruseSprite); break;
    case Equipment::Attribute::SKILL: SetSprite(_attributeImage.Get(), _skillSprite); break;
  }
  Toggle(_attributeText.Get(), true);
  Toggle(_attributeImage.Get(), true);

  if (equipment->EquipmentType() == Equipment::Type::WEAPON)
    SetSprite(_typeImage.Get(), _weaponSprite);
  else if (equipment->EquipmentType() == Equipment::Type::ARMOR)
    SetSprite(_typeImage.Get(), _armorSprite);

  if (auto* description = _description.Get()) {
    // An authored description wins, and only a blank one is replaced by the generated stat line.
    // Both branches set the alignment, because the text is reused: otherwise a centred stat line
    // would leave the next item's description centred too.
    if (IsBlank(equipment->Description())) {
      description->SetText(BuildDescription(*equipment));
      description->SetAlignment(Engine::HorizontalAlignment::CENTER, Engine::VerticalAlignment::TOP);
    } else {
      description->SetText(equipment->Description());
      description->SetAlignment(Engine::HorizontalAlignment::LEFT, Engine::VerticalAlignment::TOP);
    }
  }
}

void EquipmentCardView::ShowEmptyObject() {
  // The frame stays enabled and only changes its sprite, so SetCard brings the front back by
  // setting _normalFrame.
  SetSprite(_frame.Get(), _backfaceSprite);
  Toggle(_title.Get(), false);
  Toggle(_description.Get(), false);
  if (auto* loader = _image.Get()) loader->SetVisible(false);
  Toggle(_attributeText.Get(), false);
  Toggle(_attributeImage.Get(), false);
}

}  // namespace Vardune::UI
