/*
 * Fills an open party's detail panel from a Loadout and turns taps on it into item pickers.
 * PartyDeckList::UpdateList and PartyPlayerDetailView::DisplayCharacter each keep a pointer to the
 * loadout they were given, resolve its references through the world and write the results into
 * pictures and texts. The tap handlers later read that same loadout, so a tap before the first
 * fill, or before Inject, opens nothing. Each picker receives the current reference, the loadout's
 * index and the scroll position.
 */
#include "screens/party/party_detail_views.h"

#include <algorithm>
#include <cctype>

#include "screens/widgets/glyphs.h"
#include "world/content/character.h"

namespace Vardune::Inventory::UI {

using Vardune::UI::Glyphs;

// The loader is hidden before SetImage, not after: if the callback ran inside that call, a later
// SetVisible(false) would undo it. Until the callback runs the widget stays hidden, so the former
// picture isn't seen meanwhile.
void ShowOnceLoaded(Vardune::UI::AsyncImageLoader& loader, const Engine::AssetReference& sprite) {
  loader.SetVisible(false);
  Vardune::UI::AsyncImageLoader* target = &loader;
  // The loader owns the callback, so it never outlives the loader.
  loader.SetImage(sprite, [target] { target->SetVisible(true); });
}

// Gives 0 when no scroll area is wired, so callers can pass the result on unchecked.
float VerticalScrollPosition(const Engine::ComponentRef<Engine::UI::ScrollView>& scrollArea) {
  auto* scroll = scrollArea.Get();
  return scroll ? scroll->VerticalNormalizedPosition() : 0.0f;
}

namespace {

// Callers use this to skip the world lookup for a reference that names nothing, which leaves their
// asset pointer null.
template <class TRef>
bool IsSet(const TRef& reference) {
  return !reference.AssetGUID().empty() && reference.RuntimeKeyIsValid();
}

// A text that isn't wired is skipped, so a block may lack some labels.
void SetText(const Engine::ComponentRef<Engine::UI::Text>& text, std::string value) {
  if (auto* t = text.Get()) t->SetText(std::move(value));
}

// Works byte by byte. The lambda takes unsigned char because std::toupper is undefined for
// negative values, which plain char can hold for bytes above 127.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

// Slot.

void PartyCardButton::SetCard(const RuneCards::IPlayableCard* card, int index) {
  auto* bg = _bgImage.Get();
  // Taken on the first call only, before a sprite is set below. On a later call the background may
  // already show an attribute's sprite, which would then pass for the empty look. A sprite set
  // beforehand is kept.
  if (!_defaultSpriteTaken) {
    _defaultSpriteTaken = true;
    if (!_defaultSprite && bg) _defaultSprite = bg->GetSprite();
  }
  _index = index;
  auto* image = _image.Get();
  // Written for an empty slot too, so the former card's name goes away.
  if (auto* name = _nameText.Get()) name->SetText(card ? card->DisplayName() : std::string());
  if (!card) {
    if (image) {
      image->ReleaseImage();
      if (auto* i = image->ImageComponent()) i->SetSprite(nullptr);
      image->SetVisible(false);
    }
    if (bg) bg->SetSprite(_defaultSprite);
    return;
  }
  if (image) ShowOnceLoaded(*image, card->Image());
  if (!bg) return;
  // Consumables have to be tested first: they aren't asked for attribute minimums, and three zeros
  // would give them the ruse background.
  if (card->IsConsumable()) {
    bg->SetSprite(_activeConsumableBGSprite);
    return;
  }
  const auto* rune = dynamic_cast<const RuneCard*>(card);
  int32_t might = rune ? rune->MinimumMightLevel() : 0;
  int32_t arcane = rune ? rune->MinimumArcaneLevel() : 0;
  int32_t ruse = rune ? rune->MinimumRuseLevel() : 0;
  // Might has to beat both others, arcane only ruse, so a tie goes to the later of the tied
  // attributes. Minimums 3/1/2 give might, 3/3/1 arcane and 2/1/2 ruse. Arcane needs no test
  // against might: if might were above an arcane that beats ruse, the first branch would have been
  // taken.
  if (might > arcane && might > ruse) {
    bg->SetSprite(_mightBGSprite);
  } else if (arcane > ruse) {
    bg->SetSprite(_arcaneBGSprite);
  } else {
    // Three equal minimums also land here, as they do on the pickers' buttons.
    bg->SetSprite(_ruseBGSprite);
  }
}

void PartyCardButton::OnPointerClick(Engine::UI::PointerEventData&) { Pressed.Raise(_index); }

// Deck row.

void PartyDeckList::Inject(IWorld& world, WorldController& worldController, Engine::DiContainer& container,
                           const PlayerInventory::Settings& inventorySettings,
                           Vardune::UI::TapReceiver::InteractionContext* context) {
  // Only addresses are kept, so these objects have to outlive the list. The context may be null.
  _world = &world;
  _worldController = &worldController;
  _container = &container;
  _inventorySettings = &inventorySettings;
  _context = context;
}

// The loadout is read again on a tap, so it must stay alive and in place until the next call
// replaces it.
void PartyDeckList::UpdateList(Loadout& loadout) {
  _loadout = &loadout;
  if (_cardButtons.capacity() == 0) _cardButtons.reserve(20);
  // Without the settings the deck sizes are unknown, and no slot is built or refreshed.
  if (!_inventorySettings) return;
  if (_type == Type::RUNE_CARD) {
    UpdateList<RuneCard>(loadout.runeCardDeck, _inventorySettings->maxRuneCardDeckSize);
  } else {
    UpdateList<Consumables::Consumable>(loadout.consumableCardDeck, _inventorySettings->maxConsumableDeckSize);
  }
}

// Buttons are made when a slot is first needed and reused afterwards. With buttonCount 5 and a
// deck of 2, slots 0 and 1 get their cards and slots 2 to 4 get null, which leaves them empty but
// still tappable.
template <class TAsset, class TAssetReference>
void PartyDeckList::UpdateList(const std::vector<TAssetReference>& deck, int32_t buttonCount) {
  for (int32_t i = 0; i < buttonCount; ++i) {
    auto slot = static_cast<size_t>(i);
    if (slot >= _cardButtons.size()) {
      if (!_container || !_cardTemplate) return;
      Engine::SceneObject& o = _container->InstantiatePrefab(_cardTemplate, Object());
      auto* button = o.GetComponent<PartyCardButton>();
      if (!button) return;
      _cardButtons.push_back(button);
      // The handler captures this, so its subscription is kept here and dropped in OnDestroy.
      _buttonSubscriptions.push_back(button->Pressed.Subscribe([this](int index) { OnCardButtonPressed(index); }));
    }
    const TAsset* card = nullptr;
    // The bounds test comes first because the deck may be shorter than the row.
    if (slot < deck.size() && IsSet(deck[slot]) && _world) card = _world->GetWorldObject<TAsset>(deck[slot], true);
    _cardButtons[slot]->SetCard(card, i);
  }
}

void PartyDeckList::OnCardButtonPressed(int index) {
  if (_context && _context->isDisabled) return;
  if (!_loadout || !_worldController) return;
  // Set only after the null checks, so a tap that can't open a picker doesn't leave the shared
  // context disabled. The list doesn't clear it again itself.
  if (_context) _context->isDisabled = true;
  float scroll = VerticalScrollPosition(_scrollArea);
  // A negative index becomes 0; cast directly, it would turn into a huge number and count as an
  // empty slot.
  auto slot = static_cast<size_t>(std::max(index, 0));
  // An empty slot adds a card.
  if (_type == Type::RUNE_CARD) {
    RuneCard::AssetReference item = slot < _loadout->runeCardDeck.size() ? _loadout->runeCardDeck[slot] : RuneCard::AssetReference();
    // The picker is told the item and the loadout's index, not the slot number.
    _worldController->OpenItemPicker<RuneCard::AssetReference>(item, _loadout->index, scroll, false, false);
  } else {
    using ConsumableRef = Consumables::Consumable::AssetReference;
    ConsumableRef item = slot < _loadout->consumableCardDeck.size() ? _loadout->consumableCardDeck[slot] : ConsumableRef();
    _worldController->OpenItemPicker<ConsumableRef>(item, _loadout->index, scroll, false, false);
  }
}

// Player or ally block.

void PartyPlayerDetailView::Awake() {
  // _isAlly and the button fields are read here, so they have to be set before Awake runs.
  if (_isAlly) {
    if (auto* b = _characterButton.Get())
      _tapSubscriptions.push_back(b->PointerClick.Subscribe([this] { OnCharacterButtonPressed(); }));
    return;
  }
  if (auto* b = _weaponSlotButton.Get())
    _tapSubscriptions.push_back(b->PointerClick.Subscribe([this] { OnWeaponButtonPressed(); }));
  if (auto* b = _armorSlotButton.Get())
    _tapSubscriptions.push_back(b->PointerClick.Subscribe([this] { OnArmorButtonPressed(); }));
}

void PartyPlayerDetailView::DisplayCharacter(Loadout& loadout) {
  _currentLoadout = &loadout;
  // Whatever is still null after the lookups is drawn below as missing.
  const ICharacter* character = nullptr;
  const Weapon* weapon = nullptr;
  const Armor* armor = nullptr;
  if (_isAlly) {
    if (!IsSet(loadout.ally)) {
      if (_defaultCharacterImage) _defaultCharacterImage->SetActive(true);
    } else {
      if (_defaultCharacterImage) _defaultCharacterImage->SetActive(false);
      if (_world) character = _world->GetWorldObject<Character>(loadout.ally, true);
    }
  } else if (_world) {
    // The player's character comes from the world, not from the loadout, which supplies only the
    // gear.
    character = _world->GetPlayerCharacter();
    if (IsSet(loadout.weapon)) weapon = _world->GetWorldObject<Weapon>(loadout.weapon, true);
    if (IsSet(loadout.armor)) armor = _world->GetWorldObject<Armor>(loadout.armor, true);
  }

  // A missing asset still leads to a call, with an empty reference, so the loader learns that
  // there is nothing to show.
  if (auto* image = _characterImage.Get()) ShowOnceLoaded(*image, character ? character->IconAsset() : SpriteReference());
  if (!_isAlly) {
    if (auto* image = _weaponImage.Get()) ShowOnceLoaded(*image, weapon ? weapon->IconAsset() : SpriteReference());
    if (auto* image = _armorImage.Get()) ShowOnceLoaded(*image, armor ? armor->IconAsset() : SpriteReference());
  }
  ShowCharacter(character);
  if (!_isAlly) {
    // Without a weapon a default stat goes through the same formatting, so the former weapon's
    // texts are overwritten.
    BuildStatLine(_attackElementsText, weapon ? weapon->Attack() : Battles::BattleStat{},
                  Glyphs::ATTACK_SMALL_GLYPH_TAG, false);
    BuildStatLine(_defenseElementsText, armor ? armor->Defense() : Battles::BattleStat{},
                  Glyphs::DEFENSE_SMALL_GLYPH_TAG, true);
  }
}

// Both branches write the same five labels, so nothing remains of the character shown before.
void PartyPlayerDetailView::ShowCharacter(const ICharacter* character) {
  std::string might(Glyphs::MIGHT_TINTED_GLYPH_TAG), arcane(Glyphs::ARCANE_TINTED_GLYPH_TAG),
      ruse(Glyphs::RUSE_TINTED_GLYPH_TAG);
  std::string health(Glyphs::HEALTH_TINTED_GLYPH_TAG);
  if (!character) {
    SetText(_headerText, "-");
    SetText(_healthText, health + " -");
    SetText(_mightText, might + "\n-");
    SetText(_arcaneText, arcane + "\n-");
    SetText(_ruseText, ruse + "\n-");
    return;
  }
  SetText(_headerText, Upper(character->Name()));
  SetText(_healthText, health + " " + std::to_string(character->MaxHealth()));
  SetText(_mightText, might + "\n" + std::to_string(character->MightLevel().buffedValue));
  SetText(_arcaneText, arcane + "\n" + std::to_string(character->ArcaneLevel().buffedValue));
  SetText(_ruseText, ruse + "\n" + std::to_string(character->RuseLevel().buffedValue));
}

// texts[i] receives the value of ALL_ELEMENTS[i], so the labels must be wired in that order. A
// resistance of 15 reads as the prefix and "15%", but as plain "15" for PHYSICAL; a zero reads as
// "-" without the prefix.
void PartyPlayerDetailView::BuildStatLine(
    const std::array<Engine::ComponentRef<Engine::UI::Text>, Battles::BattleStat::NUM_ELEMENTS>& texts,
    const Battles::BattleStat& stat, std::string_view prefix, bool isResistance) {
  for (size_t i = 0; i < Battles::ALL_ELEMENTS.size(); ++i) {
    Battles::Elements element = Battles::ALL_ELEMENTS[i];
    int32_t value = stat.Item(element);
    std::string line = "-";
    if (value != 0) {
      line = std::string(prefix) + std::to_string(value);
      if (isResistance && element != Battles::Elements::PHYSICAL) line += "%";
    }
    SetText(texts[i], std::move(line));
  }
}

// Unlike the deck slots' handler, this one leaves the interaction context alone; the scene sets
// disableContextOnClick on the gear and portrait receivers instead.
void PartyPlayerDetailView::OnWeaponButtonPressed() {
  if (!_currentLoadout || !_worldController) return;
  _worldController->OpenItemPicker<Weapon::AssetReference>(_currentLoadout->weapon, _currentLoadout->index,
                                                           VerticalScrollPosition(_scrollArea), false, false);
}

void PartyPlayerDetailView::OnArmorButtonPressed() {
  if (!_currentLoadout || !_worldController) return;
  _worldController->OpenItemPicker<Armor::AssetReference>(_currentLoadout->armor, _currentLoadout->index,
                                                          VerticalScrollPosition(_scrollArea), false, false);
}

// An unset ally is passed on as it is, so the portrait opens the picker with or without an ally.
void PartyPlayerDetailView::OnCharacterButtonPressed() {
  if (!_currentLoadout || !_worldController) return;
  _worldController->OpenItemPicker<Character::AssetReference>(_currentLoadout->ally, _currentLoadout->index,
                                                              VerticalScrollPosition(_scrollArea), false, false);
}

}  // namespace Vardune::Inventory::UI
