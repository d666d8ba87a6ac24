/*
 * Fills and builds the battle screen's pop-ups for an ally card, a character's stats, the buffs
 * behind one stat, and a trait. The UpdateDisplayDetails overrides write the given arguments into
 * widgets, and the Build functions make those widgets on a common frame. The pop-ups are chained:
 * the character pop-up hands a buff tracker to its stat buttons, whose taps can open the buffs
 * pop-up, and its ally panel opens the ally card. The tracker and the ally are kept by pointer, so
 * they must outlive the taps that use them.
 */
#include "battles/ui/battle_detail_displays.h"

#include <algorithm>
#include <cstdlib>

#include "battles/ui/widget_parts.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "screens/widgets/glyphs.h"
#include "world/content/character.h"
#include "world/content/equipment.h"
#include "world/content/i_world.h"

namespace Vardune::Battles::UI {

using Vardune::UI::Glyphs;

void AllyCardDetailDisplay::UpdateDisplayDetails(const Args& args) {
  if (auto* view = _cardView.Get()) view->ShowCharacter(args.character);
}

// Grows the row list until index exists: with one row, index 3 makes rows 1, 2 and 3. New rows go
// under the first row's parent, so they join the same layout column. The list must not be empty,
// which UpdateDisplayDetails sees to before calling.
BuffContributorDetailDisplay& BuffsDetailDisplay::RowAt(size_t index) {
  while (_contributorDisplays.size() <= index) {
    BuffContributorDetailDisplay* made = nullptr;
    Engine::SceneObject* parent = _contributorDisplays.front()->Object().Parent();
    if (_contributorRowTemplate && parent)
      made = Engine::Instantiate(_contributorRowTemplate, *parent).GetComponent<BuffContributorDetailDisplay>();
    // Without a row template the last row is reused rather than reading past the list.
    if (!made) return *_contributorDisplays.back();
    _contributorDisplays.push_back(made);
  }
  return *_contributorDisplays[index];
}

void BuffsDetailDisplay::UpdateDisplayDetails(const DisplayArgs& args) {
  if (!args.stat) return;
  const BattleBuffDetailTracker::Stat& stat = *args.stat;
  if (auto* heading = _statNameText.Get()) heading->SetText(args.headingPrefix + stat.displayName);
  if (auto* total = _buffTotalText.Get()) {
    total->SetText(std::to_string(stat.totalBuffAmount));
    total->Object().SetActive(stat.displayTotalBuffAmount);
  }

  if (_contributorDisplays.empty()) {
    // The template is itself row 0, filled like the others. Without it only the heading and total
    // are updated.
    BuffContributorDetailDisplay* first = _contributorDisplayTemplate.Get();
    if (!first) return;
    _contributorDisplays.reserve(10);
    _contributorDisplays.push_back(first);
    // Taken before any row is coloured, so a zero contribution keeps the authored colour.
    if (auto* text = first->contributionText.Get()) _defaultTintColor = text->GetColor();
  }

  // The three lists are read in parallel, so the shortest sets the row count: 3 contributions, 3
  // contributors and 2 turns give 2 rows.
  const size_t count = std::min({stat.contributions.size(), stat.contributors.size(), stat.turns.size()});
  for (size_t k = 0; k < count; ++k) {
    BuffContributorDetailDisplay& row = RowAt(k);
    const int32_t contribution = stat.contributions[k];
    if (auto* turns = row.turnsText.Get()) turns->SetText(stat.turns[k] > 0 ? std::to_string(stat.turns[k]) : "");
    Engine::Color color = _defaultTintColor;
    std::string glyph;
    // The sign is shown by colour and glyph, not in the number: -4 becomes "4" with the debuff
    // glyph in the debuff tint, and 0 stays in the authored colour with no glyph.
    if (contribution > 0) {
      if (_colorSettings) color = _colorSettings->buffTint;
      glyph = Glyphs::BUFF_TINTED_GLYPH_TAG;
    } else if (contribution < 0) {
      if (_colorSettings) color = _colorSettings->debuffTint;
      glyph = Glyphs::DEBUFF_TINTED_GLYPH_TAG;
    }
    if (auto* text = row.contributionText.Get()) {
      text->SetColor(color);
      // Widened first because the absolute value of the smallest int32_t, 2147483648, does not fit
      // in 32 bits.
      text->SetText(std::to_string(std::abs(static_cast<int64_t>(contribution))) + glyph);
    }
    if (auto* text = row.contributorText.Get()) {
      text->SetColor(color);
      text->SetText(stat.contributors[k].value_or(""));
    }
    row.Object().SetActive(true);
  }
  // Rows are kept for reuse, not destroyed: after a stat with 5 contributions, one with 2 hides
  // rows 2 to 4. The loop above turns them on again when they are needed.
  for (size_t k = count; k < _contributorDisplays.size(); ++k) _contributorDisplays[k]->Object().SetActive(false);
}

void CharacterDetailDisplayStatButton::Awake() {
  _tapReceiver = &Object().GetOrAddComponent<Vardune::UI::TapReceiver>();
  _tapped = _tapReceiver->PointerClick.Subscribe([this] { OnTapped(); });
}

void CharacterDetailDisplayStatButton::SetValue(const std::string& text, Engine::Color color, bool,
                                                const BattleBuffDetailTracker* tracker) {
  if (auto* label = _statText.Get()) {
    label->SetColor(color);
    label->SetText(text);
  }
  // Replaced with every value; a null tracker makes the button ignore taps.
  _buffTracker = tracker;
}

void CharacterDetailDisplayStatButton::OnTapped() {
  if (!_buffTracker || !_detailDisplay) return;
  // The stat is looked up at tap time, through the subclass's GetStat, so the pop-up gets the
  // tracker's current details. A null result opens nothing.
  if (const BattleBuffDetailTracker::Stat* stat = GetStat())
    _detailDisplay->Show(BuffsDetailDisplay::DisplayArgs{stat, _buffDetailsHeaderPrefix});
}

const BattleBuffDetailTracker::Stat* CharacterDetailDisplayAttributeStatButton::GetStat() const {
  if (!_buffTracker) return nullptr;
  switch (_attribute) {
    case Attribute::MIGHT: return &_buffTracker->GetMightStatBuffDetails();
    case Attribute::RUSE: return &_buffTracker->GetRuseStatBuffDetails();
    case Attribute::ARCANE: return &_buffTracker->GetArcaneStatBuffDetails();
  }
  return nullptr;
}

std::string CharacterDetailDisplayBattleStatButton::GetPrefix() const {
  switch (_stat) {
    case Stat::ATTACK: return std::string(Glyphs::ATTACK_SMALL_GLYPH_TAG);
    case Stat::DEFENSE: return std::string(Glyphs::DEFENSE_SMALL_GLYPH_TAG);
    default: return {};
  }
}

const BattleBuffDetailTracker::Stat* CharacterDetailDisplayBattleStatButton::GetStat() const {
  if (!_buffTracker) return nullptr;
  const auto element = static_cast<int32_t>(_element);
  // The element is checked before the tracker is asked, since a cast can give a value outside the
  // five elements: for ATTACK and DEFENSE, 5 or -1 yields null and no pop-up. SPEED ignores the
  // element.
  const bool isElement = element >= 0 && element < 5;
  switch (_stat) {
    case Stat::ATTACK: return isElement ? &_buffTracker->GetAttackStatBuffDetails(_element) : nullptr;
    case Stat::DEFENSE: return isElement ? &_buffTracker->GetDefenseStatBuffDetails(_element) : nullptr;
    case Stat::SPEED: return &_buffTracker->GetSpeedStatBuffDetails();
  }
  return nullptr;
}

void CharacterDetailDisplay::Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager,
                                    Audio::AudioManifest* audioManifest, Vardune::UI::ColorSettings* colorSettings,
                                    IWorld& world, AllyCardDetailDisplay* allyCardDisplay) {
  // The base takes the first three arguments; the rest serve only this pop-up. The ally display
  // may be null, and tapping the ally panel then does nothing.
  DetailDisplay::Inject(tweens, audioManager, audioManifest);
  _colorSettings = colorSettings;
  _world = &world;
  _allyCardDisplay = allyCardDisplay;
}

void CharacterDetailDisplay::Awake() {
  DetailDisplay::Awake();
  // Subscribed once; which ally opens is decided by the delegate that UpdateDisplayDetails stores
  // for the current character.
  if (auto* tap = _allyCardButton.Get())
    _allyTapped = tap->PointerClick.Subscribe([this] {
      if (_showAllyCardDelegate) _showAllyCardDelegate();
    });
}

void CharacterDetailDisplay::OnDestroy() {
  DetailDisplay::OnDestroy();
  _allyTapped.Reset();
}

void CharacterDetailDisplay::OnFadeOutComplete() {
  DetailDisplay::OnFadeOutComplete();
  // Released only after the fade, or the portrait could vanish from a panel still visible.
  if (auto* portrait = _characterIconImage.Get()) portrait->ReleaseImage();
}

// Compares the current value with the base to pick colour and glyph. Base 10 and current 7 as a
// percentage give the prefix, "7%" and the debuff glyph in the debuff tint; equal values keep
// _baseStatColor and no glyph. Without colour settings the glyph still appears, in the base
// colour.
CharacterDetailDisplay::StatText CharacterDetailDisplay::FormatStat(const std::string& prefix, int32_t baseValue,
                                                                    int32_t currentValue, bool percent) const {
  Engine::Color color = _baseStatColor;
  std::string glyph;
  if (currentValue < baseValue) {
    if (_colorSettings) color = _colorSettings->debuffTint;
    glyph = Glyphs::DEBUFF_TINTED_GLYPH_TAG;
  } else if (currentValue > baseValue) {
    if (_colorSettings) color = _colorSettings->buffTint;
    glyph = Glyphs::BUFF_TINTED_GLYPH_TAG;
  }
  std::string text = prefix + std::to_string(currentValue) + (percent ? "%" : "") + glyph;
  return {std::move(text), color};
}

void CharacterDetailDisplay::SetStat(CharacterDetailDisplayStatButton* button, int32_t baseValue,
                                     int32_t currentValue, const BattleBuffDetailTracker* tracker, bool percent) {
  if (!button) return;
  StatText shown = FormatStat(button->GetPrefix(), baseValue, currentValue, percent);
  button->SetValue(shown.text, shown.color, baseValue != currentValue, tracker);
}

void CharacterDetailDisplay::UpdateDisplayDetails(const DisplayArgs& args) {
  ICharacter* character = args.character;
  // Returns before touching a widget, so the last character's details stay as they were.
  if (!character || !args.turnData) return;
  const CharacterTurn& turn = *args.turnData;
  const Weapon* weapon = _world ? _world->GetWorldObject<Weapon>(character->EquippedWeapon(), true) : nullptr;
  const Armor* armor = _world ? _world->GetWorldObject<Armor>(character->EquippedArmor(), true) : nullptr;

  if (auto* portrait = _characterIconImage.Get()) portrait->SetImage(character->IconAsset());
  if (auto* label = _characterNameText.Get()) label->SetText(character->Name());

  const Vardune::Character* ally = nullptr;
  if (_world && character->EquippedAlly().RuntimeKeyIsValid())
    ally = _world->GetWorldObject<Vardune::Character>(character->EquippedAlly(), true);
  if (ally) {
    if (_allyPanelRoot) _allyPanelRoot->SetActive(true);
    if (auto* portrait = _allyIconImage.Get()) portrait->SetImage(ally->IconAsset());
    if (auto* label = _allyNameText.Get()) label->SetText(ally->Name());
    // Copied into a local so that the delegate captures the two pointers and not this pop-up.
    AllyCardDetailDisplay* cards = _allyCardDisplay;
    _showAllyCardDelegate = [cards, ally] {
      if (cards) cards->Show(AllyCardDetailDisplay::Args{ally});
    };
  } else {
    // A reference that resolves to nothing is shown as no ally at all.
    if (_allyPanelRoot) _allyPanelRoot->SetActive(false);
    // Dropped as well, so a tap cannot open the ally of the character shown before.
    _showAllyCardDelegate = nullptr;
  }

  const BattleBuffDetailTracker* tracker = args.buffDetailTracker;
  SetStat(_mightStat.Get(), character->MightLevel().baseValue, turn.mightLevel, tracker, false);
  SetStat(_arcaneStat.Get(), character->ArcaneLevel().baseValue, turn.arcaneLevel, tracker, false);
  SetStat(_ruseStat.Get(), character->RuseLevel().baseValue, turn.ruseLevel, tracker, false);

  // Without a weapon or armor the base is a default BattleStat, and the turn's rune output is
  // compared with that instead of with the item's values.
  const BattleStat weaponAttack = weapon ? weapon->Attack() : BattleStat{};
  const BattleStat armorDefense = armor ? armor->Defense() : BattleStat{};
  // Capped at five so that the index stays within the five elements; the index alone ties a button
  // to its element. The defense list may be shorter and is checked on its own.
  const size_t count = std::min<size_t>(_attackStats.size(), 5);
  for (size_t i = 0; i < count; ++i) {
    const auto element = static_cast<Elements>(i);
    SetStat(_attackStats[i].Get(), weaponAttack.Item(element), turn.runeOutput.attack.Item(element), tracker, false);
    // Defense against the physical element is shown as a plain number, the others as percentages:
    // 25 becomes "25%".
    if (i < _defenseStats.size())
      SetStat(_defenseStats[i].Get(), armorDefense.Item(element), turn.runeOutput.defense.Item(element), tracker,
              element != Elements::PHYSICAL);
  }
}

// Shows title, text and icon for a slot with a trait, then uses the slot's real type to fill the
// info bar. A condition shows its remaining turns and source. A nature shows the bar only while
// disabled: 2 turns left gives "2", the source and the mark, while 0 hides the bar.
void TraitDetailDisplay::UpdateDisplayDetails(const TraitSlot* const& slot) {
  if (!slot) return;
  const Trait* trait = slot->trait;
  if (trait) {
    if (auto* title = _titleText.Get()) title->SetText(trait->displayName);
    if (auto* description = _descriptionText.Get()) description->SetText(trait->description);
    if (auto* image = _image.Get()) image->SetImage(trait->icon);
  }
  auto sourceName = [](const RuneCards::IEffectSource* source) { return source ? source->EffectSourceName() : ""; };
  if (auto* condition = dynamic_cast<const TraitCondition*>(slot)) {
    if (auto* turns = _turnsRemainingText.Get()) turns->SetText(std::to_string(condition->activeTurnsRemaining));
    if (auto* source = _sourceText.Get()) source->SetText(sourceName(condition->conditionSource));
    // Conditions share the bar with disabled natures, so a mark left on by the last slot must be
    // turned off.
    if (auto* mark = _disabledImage.Get()) mark->Object().SetActive(false);
    if (_sourceInfoBar) _sourceInfoBar->SetActive(true);
  } else if (auto* nature = dynamic_cast<const TraitNature*>(slot)) {
    if (nature->disabledTurnsRemaining > 0) {
      if (auto* turns = _turnsRemainingText.Get()) turns->SetText(std::to_string(nature->disabledTurnsRemaining));
      if (auto* source = _sourceText.Get()) source->SetText(sourceName(nature->disabledTurnsSource));
      if (auto* mark = _disabledImage.Get()) mark->Object().SetActive(true);
      if (_sourceInfoBar) _sourceInfoBar->SetActive(true);
    } else if (_sourceInfoBar) {
      _sourceInfoBar->SetActive(false);
    }
  }
}

namespace {

using namespace Parts;

// BuildCardDetailDisplay sets the same 20 by hand, so moving the pop-ups as a group to another
// order means changing both places.
constexpr int POPUP_SORT_ORDER = 20;

// The common frame: a dimmed full-screen layer that closes on a tap, with a centred panel.
template <class T>
T& PopupFrame(Engine::SceneObject& parent, const std::string& name, Engine::SceneObject*& panel,
              Engine::Vector2 panelMin = {0.3f, 0.15f}, Engine::Vector2 panelMax = {0.7f, 0.85f}) {
  Engine::SceneObject& root = Stretched(parent, name);
  auto& canvas = root.AddComponent<Engine::UI::Canvas>();
  canvas.SetSortOrder(POPUP_SORT_ORDER);
  auto& group = root.AddComponent<Engine::UI::PanelGroup>();
  Plain(root, DIM_COLOR, true);
  auto& tap = root.AddComponent<Vardune::UI::TapReceiver>();
  // The panel goes back through the out parameter for the caller to fill. By default it covers the
  // middle 40% of the width and 70% of the height.
  panel = &Anchored(root, "Panel", panelMin, panelMax);
  Plain(*panel, PANEL_COLOR);
  auto& display = root.AddComponent<T>();
  display._canvas = &canvas;
  display._panelGroup = &group;
  display._tapReceiver = &tap;
  return display;
}

// Returns the loader rather than the image, because the displays set pictures through SetImage.
// The image takes no raycasts, so taps reach what is behind it.
Vardune::UI::AsyncImageLoader& Picture(Engine::SceneObject& o) {
  auto& image = o.AddComponent<Engine::UI::Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  auto& loader = o.AddComponent<Vardune::UI::AsyncImageLoader>();
  loader._image = &image;
  return loader;
}

// y0 and y1 are fractions of the parent's height from the bottom up; the x defaults leave a 5%
// margin on each side.
Engine::UI::Text& Line(Engine::SceneObject& parent, const std::string& name, float y0, float y1, float size,
                       float x0 = 0.05f, float x1 = 0.95f) {
  return Label(Anchored(parent, name, {x0, y0}, {x1, y1}), "", size);
}

// Serves both the first row and the row prefab, so rows made later match the first. The three
// texts split the width at 15% and 75%, and equal minimum and preferred heights ask for 40 units a
// row.
void BuildContributorRow(Engine::SceneObject& o) {
  auto& element = o.AddComponent<Engine::UI::LayoutElement>();
  element.minHeight = element.preferredHeight = 40;
  element.flexibleWidth = 1;
  auto& row = o.AddComponent<BuffContributorDetailDisplay>();
  row.turnsText = &Line(o, "Turns", 0, 1, 22, 0, 0.15f);
  row.contributorText = &Line(o, "Contributor", 0, 1, 22, 0.15f, 0.75f);
  row.contributionText = &Line(o, "Contribution", 0, 1, 22, 0.75f, 1);
}

template <class T>
T& StatButton(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 min, Engine::Vector2 max) {
  Engine::SceneObject& o = Anchored(parent, name, min, max);
  Plain(o, Engine::Color{0.2f, 0.22f, 0.28f, 1}, true);
  auto& button = o.AddComponent<T>();
  button._statText = &Label(Stretched(o, "Value"), "", 22);
  return button;
}

}  // namespace

AllyCardDetailDisplay& BuildAllyCardDetailDisplay(Engine::SceneObject& parent, const std::string& name) {
  Engine::SceneObject* panel = nullptr;
  auto& display = PopupFrame<AllyCardDetailDisplay>(parent, name, panel, {0.35f, 0.1f}, {0.65f, 0.9f});
  Engine::SceneObject& card = Stretched(*panel, "Card");
  auto& view = card.AddComponent<Vardune::UI::CharacterCardView>();
  view._frame = &Plain(card, Engine::Color{0.3f, 0.28f, 0.22f, 1});
  view._nameText = &Line(card, "Name", 0.85f, 0.97f, 28);
  view._image = &Picture(Anchored(card, "Portrait", {0.1f, 0.45f}, {0.9f, 0.84f}));
  view._maxHealthText = &Line(card, "Health", 0.36f, 0.44f, 22);
  view._mightText = &Line(card, "Might", 0.28f, 0.36f, 22, 0.05f, 0.35f);
  view._arcaneText = &Line(card, "Arcane", 0.28f, 0.36f, 22, 0.35f, 0.65f);
  view._ruseText = &Line(card, "Ruse", 0.28f, 0.36f, 22, 0.65f, 0.95f);
  view._allyEffectText = &Line(card, "Effect", 0.14f, 0.28f, 20);
  view._allyBioText = &Line(card, "Bio", 0.02f, 0.14f, 18);
  display._cardView = &view;
  return display;
}

BuffsDetailDisplay& BuildBuffsDetailDisplay(Engine::SceneObject& parent, const std::string& name) {
  Engine::SceneObject* panel = nullptr;
  auto& display = PopupFrame<BuffsDetailDisplay>(parent, name, panel);
  display._statNameText = &Line(*panel, "Heading", 0.88f, 0.98f, 28);
  display._buffTotalText = &Line(*panel, "Total", 0.80f, 0.88f, 24);
  Engine::SceneObject& rows = Anchored(*panel, "Rows", {0.05f, 0.05f}, {0.95f, 0.78f});
  auto& column = rows.AddComponent<Engine::UI::VerticalLayoutGroup>();
  column.spacing = 4;
  column.childForceExpandHeight = false;
  // RowAt makes further rows from this prefab; without it the list would stay at the one row made
  // below.
  display._contributorRowTemplate = Engine::Prefab{"Row", BuildContributorRow};
  Engine::SceneObject& first = rows.CreateChild("Row");
  BuildContributorRow(first);
  display._contributorDisplayTemplate = first.GetComponent<BuffContributorDetailDisplay>();
  return display;
}

CharacterDetailDisplay& BuildCharacterDetailDisplay(Engine::SceneObject& parent, const std::string& name) {
  using Attr = CharacterDetailDisplayAttributeStatButton;
  using Battle = CharacterDetailDisplayBattleStatButton;
  Engine::SceneObject* panel = nullptr;
  auto& display = PopupFrame<CharacterDetailDisplay>(parent, name, panel, {0.2f, 0.1f}, {0.8f, 0.9f});
  display._characterIconImage = &Picture(Anchored(*panel, "Portrait", {0.03f, 0.6f}, {0.3f, 0.97f}));
  display._characterNameText = &Line(*panel, "Name", 0.85f, 0.97f, 30, 0.32f, 0.97f);

  Engine::SceneObject& ally = Anchored(*panel, "Ally", {0.32f, 0.6f}, {0.6f, 0.83f});
  Plain(ally, Engine::Color{0.2f, 0.22f, 0.28f, 1}, true);
  display._allyPanelRoot = &ally;
  display._allyCardButton = &ally.AddComponent<Vardune::UI::TapReceiver>();
  display._allyIconImage = &Picture(Anchored(ally, "Portrait", {0, 0}, {0.4f, 1}));
  display._allyNameText = &Line(ally, "Name", 0, 1, 22, 0.42f, 1);

  // Each button is 0.28 wide; starts of 0.03, 0.36 and 0.69 leave gaps of 0.05 and end the last
  // one at 0.97.
  auto attribute = [&](const char* label, Attr::Attribute a, float x0) {
    auto& b = StatButton<Attr>(*panel, label, {x0, 0.45f}, {x0 + 0.28f, 0.56f});
    b._attribute = a;
    return &b;
  };
  display._mightStat = attribute("Might", Attr::Attribute::MIGHT, 0.03f);
  display._arcaneStat = attribute("Arcane", Attr::Attribute::ARCANE, 0.36f);
  display._ruseStat = attribute("Ruse", Attr::Attribute::RUSE, 0.69f);
  // Five columns, one per element, 0.17 wide with gaps of 0.02: i = 4 starts at 0.79 and ends at
  // 0.96. The push order must follow the element number, as UpdateDisplayDetails finds each
  // element's button by index.
  for (int i = 0; i < 5; ++i) {
    const float x0 = 0.03f + 0.19f * static_cast<float>(i);
    auto& attack = StatButton<Battle>(*panel, "Attack" + std::to_string(i), {x0, 0.25f}, {x0 + 0.17f, 0.38f});
    attack._stat = Battle::Stat::ATTACK;
    attack._element = static_cast<Elements>(i);
    display._attackStats.push_back(&attack);
    auto& defense = StatButton<Battle>(*panel, "Defense" + std::to_string(i), {x0, 0.05f}, {x0 + 0.17f, 0.18f});
    defense._stat = Battle::Stat::DEFENSE;
    defense._element = static_cast<Elements>(i);
    display._defenseStats.push_back(&defense);
  }
  return display;
}

TraitDetailDisplay& BuildTraitDetailDisplay(Engine::SceneObject& parent, const std::string& name) {
  Engine::SceneObject* panel = nullptr;
  auto& display = PopupFrame<TraitDetailDisplay>(parent, name, panel, {0.3f, 0.25f}, {0.7f, 0.75f});
  display._titleText = &Line(*panel, "Title", 0.82f, 0.97f, 30, 0.3f, 0.97f);
  display._image = &Picture(Anchored(*panel, "Icon", {0.03f, 0.7f}, {0.27f, 0.97f}));
  display._descriptionText = &Line(*panel, "Description", 0.3f, 0.68f, 22);
  // Turns, source name and disabled mark are children of the bar, so deactivating the bar hides
  // all three.
  Engine::SceneObject& bar = Anchored(*panel, "Source", {0.03f, 0.03f}, {0.97f, 0.25f});
  Plain(bar, Engine::Color{0.2f, 0.22f, 0.28f, 1});
  display._sourceInfoBar = &bar;
  display._turnsRemainingText = &Line(bar, "Turns", 0, 1, 24, 0.02f, 0.2f);
  display._sourceText = &Line(bar, "Name", 0, 1, 22, 0.22f, 0.85f);
  auto& disabled = Plain(Anchored(bar, "Disabled", {0.87f, 0.1f}, {0.98f, 0.9f}), Engine::Color{0.8f, 0.1f, 0.1f, 1});
  display._disabledImage = &disabled;
  return display;
}

}  // namespace Vardune::Battles::UI
