/*
 * Turns the current turn's data for one side of a battle into small tappable icons, in one row for
 * changed numbers and one for traits. The two Build functions assemble the rows in code, and
 * Inject then ties each row to the battle. From there a completed turn or an evaluated consumable
 * triggers UpdateIndicators, which reads that side's CharacterTurn again and passes it to the
 * indicators. Effect indicators are fixed at build time and only shown or hidden, while trait
 * indicators are made on first need and reused by key. Battle data is held through plain pointers,
 * and taps read whatever the last refresh or the tracker provides.
 */
#include "battles/ui/effect_indicators.h"

#include "battles/ui/battle_detail_displays.h"
#include "battles/ui/widget_parts.h"
#include "engine/di/container.h"
#include "engine/ui/layout.h"
#include "screens/widgets/glyphs.h"
#include "world/content/character.h"

namespace Vardune::Battles::UI {

namespace {

// Only 0 to 4 pass, so -1 or 5 is refused before the value is used to look up an element's number
// or its tracker entry.
bool IsElement(Elements e) { return static_cast<int32_t>(e) >= 0 && static_cast<int32_t>(e) < 5; }

// The argument order decides the look: 7 after 5 gives POSITIVE, 5 after 7 gives NEGATIVE, and
// equal values give INACTIVE, which hides the indicator.
ActiveEffectIndicator::State Compare(int32_t after, int32_t before) {
  if (after > before) return ActiveEffectIndicator::State::POSITIVE;
  if (after < before) return ActiveEffectIndicator::State::NEGATIVE;
  return ActiveEffectIndicator::State::INACTIVE;
}

}  // namespace

// Reuses a tap receiver already on the object instead of adding a second. The handler captures
// this, so the subscription is kept in a member that OnDestroy resets.
void ActiveEffectIndicator::Awake() {
  _tapReceiver = &Object().GetOrAddComponent<Vardune::UI::TapReceiver>();
  _tapped = _tapReceiver->PointerClick.Subscribe([this] { OnTapped(); });
}

// The subclass only judges the state; the look is applied here for all kinds of indicator.
// INACTIVE hides the object before any image is touched, and the object is activated last, once
// tint and sprite match the new state.
void ActiveEffectIndicator::UpdateState(const ICharacter& character, const ICharacter* ally, const CharacterTurn& turn) {
  const State state = EvaluateState(character, ally, turn);
  if (state == State::INACTIVE) {
    Object().SetActive(false);
    return;
  }
  // INACTIVE has already returned, so anything not POSITIVE is NEGATIVE from here on.
  const bool positive = state == State::POSITIVE;
  if (_colorSettings) {
    const Engine::Color tint = positive ? _colorSettings->buffTint : _colorSettings->debuffTint;
    if (auto* image = _categoryImage.Get()) image->SetColor(tint);
    if (auto* image = _buffImage.Get()) image->SetColor(tint);
  }
  if (auto* image = _buffImage.Get()) image->SetSprite(positive ? _buffSprite : _debuffSprite);
  Object().SetActive(true);
}

// Asks for the stat at the moment of the tap rather than keeping one from the last refresh. With
// no pop-up, or a null from GetStat, the tap does nothing.
void ActiveEffectIndicator::OnTapped() {
  if (!_detailsDisplay) return;
  if (const BattleBuffDetailTracker::Stat* stat = GetStat())
    _detailsDisplay->Show(BuffsDetailDisplay::DisplayArgs{stat, _detailsHeadingPrefix});
}

// Measures the turn's level against the character's own base value: a might of 12 on a base of 10
// is POSITIVE, 8 is NEGATIVE and 10 hides the indicator. The ally plays no part.
ActiveEffectIndicator::State ActiveAttributeEffectIndicator::EvaluateState(const ICharacter& character,
                                                                           const ICharacter*,
                                                                           const CharacterTurn& turn) const {
  switch (_attribute) {
    case Attribute::MIGHT: return Compare(turn.mightLevel, character.MightLevel().baseValue);
    case Attribute::RUSE: return Compare(turn.ruseLevel, character.RuseLevel().baseValue);
    case Attribute::ARCANE: return Compare(turn.arcaneLevel, character.ArcaneLevel().baseValue);
  }
  // Reached only when the attribute holds a number outside the enum; such an indicator stays
  // hidden.
  return State::INACTIVE;
}

const BattleBuffDetailTracker::Stat* ActiveAttributeEffectIndicator::GetStat() const {
  if (!_buffTracker) return nullptr;
  switch (_attribute) {
    case Attribute::MIGHT: return &_buffTracker->GetMightStatBuffDetails();
    case Attribute::RUSE: return &_buffTracker->GetRuseStatBuffDetails();
    case Attribute::ARCANE: return &_buffTracker->GetArcaneStatBuffDetails();
  }
  return nullptr;
}

// Compares the element's value in the rune output with the one in the unbuffed equipment. A change
// wins over the sign: fire attack going from 8 to 5 is NEGATIVE although it is still above zero.
ActiveEffectIndicator::State ActiveBattleStatIndicator::EvaluateState(const ICharacter&, const ICharacter*,
                                                                      const CharacterTurn& turn) const {
  if (!IsElement(_type)) return State::INACTIVE;
  const bool attack = _stat == Stat::ATTACK;
  if (!attack && _stat != Stat::DEFENSE) return State::INACTIVE;
  const int32_t after = (attack ? turn.runeOutput.attack : turn.runeOutput.defense).Item(_type);
  const int32_t before = (attack ? turn.unbuffedEquipment.attack : turn.unbuffedEquipment.defense).Item(_type);
  const State changed = Compare(after, before);
  // Physical stops here, so an unchanged physical 5 is hidden. An unchanged fire attack of 5 goes
  // on to be compared with zero and shows as POSITIVE, a fire defense of -3 as NEGATIVE, and 0
  // stays hidden.
  if (changed != State::INACTIVE || _type == Elements::PHYSICAL) return changed;
  // Unchanged elements still show: having the element at all, or a weakness to it.
  return Compare(after, 0);
}

// The element is checked before the tracker is asked, so an out-of-range type yields null and the
// tap opens nothing.
const BattleBuffDetailTracker::Stat* ActiveBattleStatIndicator::GetStat() const {
  if (!_buffTracker || !IsElement(_type)) return nullptr;
  switch (_stat) {
    case Stat::ATTACK: return &_buffTracker->GetAttackStatBuffDetails(_type);
    case Stat::DEFENSE: return &_buffTracker->GetDefenseStatBuffDetails(_type);
  }
  return nullptr;
}

// Uses fixed limits instead of a before value: a speed of 0 or less is NEGATIVE, 1 is the normal
// case and hidden, and 2 is POSITIVE.
ActiveEffectIndicator::State ActiveSpeedStatIndicator::EvaluateState(const ICharacter&, const ICharacter*,
                                                                     const CharacterTurn& turn) const {
  if (turn.runeSpeed <= 0) return State::NEGATIVE;
  if (turn.runeSpeed > 1) return State::POSITIVE;
  return State::INACTIVE;
}

const BattleBuffDetailTracker::Stat* ActiveSpeedStatIndicator::GetStat() const {
  return _buffTracker ? &_buffTracker->GetSpeedStatBuffDetails() : nullptr;
}

// The only indicator whose state comes from the tracker and not from the turn. It therefore stays
// hidden until SetBuffTracker has been called, and also when the total is exactly 0.
ActiveEffectIndicator::State ActiveHealthEffectIndicator::EvaluateState(const ICharacter&, const ICharacter*,
                                                                        const CharacterTurn&) const {
  if (!_buffTracker) return State::INACTIVE;
  return Compare(_buffTracker->GetHealthStatBuffDetails().totalBuffAmount, 0);
}

const BattleBuffDetailTracker::Stat* ActiveHealthEffectIndicator::GetStat() const {
  return _buffTracker ? &_buffTracker->GetHealthStatBuffDetails() : nullptr;
}

// Never POSITIVE. Both conditions are needed: a side without an ally shows nothing even if the
// turn's flag is set.
ActiveEffectIndicator::State ActiveAllyDisabledEffectIndicator::EvaluateState(const ICharacter&,
                                                                              const ICharacter* ally,
                                                                              const CharacterTurn& turn) const {
  return ally && turn.allyDisabled ? State::NEGATIVE : State::INACTIVE;
}

const BattleBuffDetailTracker::Stat* ActiveAllyDisabledEffectIndicator::GetStat() const {
  return _buffTracker ? &_buffTracker->GetAllyDisabledStatBuffDetails() : nullptr;
}

// The indicators must already be in the list, since this is where each gets its tracker. It does
// not refresh them itself; that happens in Start or at the next battle event.
void ActiveEffectsDisplay::Inject(Battle& battle) {
  _battle = &battle;
  _subscriptions += battle.BattleTurnCompleted.Subscribe([this](Battle&) { UpdateIndicators(); });
  _subscriptions += battle.BattleConsumableEvaluated.Subscribe([this] { UpdateIndicators(); });
  // Any designation other than OPPONENT is read as the player's side, here and in
  // UpdateIndicators, so both must keep the same test.
  const BattleBuffDetailTracker& tracker = _character == CharacterDesignation::OPPONENT
                                               ? battle.OpponentBuffDetailTracker()
                                               : battle.PlayerBuffDetailTracker();
  for (auto& indicator : _indicators)
    if (auto* i = indicator.Get()) i->SetBuffTracker(&tracker);
}

void ActiveEffectsDisplay::UpdateIndicators() {
  if (!_battle) return;
  const bool opponent = _character == CharacterDesignation::OPPONENT;
  // The cast gives both branches of the conditional one common pointer type.
  const ICharacter* character = opponent ? static_cast<const ICharacter*>(_battle->Opponent()) : _battle->Player();
  const ICharacter* ally = opponent ? _battle->OpponentAlly() : _battle->PlayerAlly();
  const CharacterTurn& turn = opponent ? _battle->GetAICharacterTurnData() : _battle->GetPlayerCharacterTurnData();
  // Without a character there is nothing to compare with, so the indicators keep the look of the
  // last refresh.
  if (!character) return;
  for (auto& indicator : _indicators)
    if (auto* i = indicator.Get()) i->UpdateState(*character, ally, turn);
}

void ActiveTraitIndicator::Awake() {
  _tapReceiver = &Object().GetOrAddComponent<Vardune::UI::TapReceiver>();
  _tapped = _tapReceiver->PointerClick.Subscribe([this] { OnTapped(); });
}

// Called once by IndicatorFor, right after the copy is made. A valid icon replaces the name label,
// and a trait without one shows its display name instead.
void ActiveTraitIndicator::Init(const Trait* trait, TraitDetailDisplay* detailDisplay) {
  _currentTrait = trait;
  _detailDisplay = detailDisplay;
  if (!trait) return;
  if (trait->icon.RuntimeKeyIsValid()) {
    if (auto* image = _image.Get()) image->SetImage(trait->icon);
    if (auto* text = _text.Get()) text->Object().SetActive(false);
  } else if (auto* text = _text.Get()) {
    text->SetText(trait->displayName);
  }
}

void ActiveTraitIndicator::SetState(const TraitSlot* slot, State state) {
  // Stored before the HIDDEN return, so hiding with a null slot also drops the pointer to the
  // previous slot and leaves a tap nothing to open.
  _currentSlot = slot;
  if (state == State::HIDDEN) {
    Object().SetActive(false);
    return;
  }
  // Set on every showing, not only when disabled, because the indicator is reused and must lose
  // the mark once the trait works again.
  if (auto* icon = _disabledIcon.Get()) icon->SetEnabled(state == State::DISABLED);
  Object().SetActive(true);
}

void ActiveTraitIndicator::OnTapped() {
  if (!_currentTrait || !_detailDisplay || !_currentSlot) return;
  _detailDisplay->Show(_currentSlot);
}

// Starts with an empty list and map; indicators are filled in as traits turn up. The container is
// kept because later copies of the template are made through it.
void ActiveTraitsDisplay::Inject(Battle& battle, TraitDetailDisplay* detailDisplay, Engine::DiContainer& container) {
  _battle = &battle;
  _detailDisplay = detailDisplay;
  _container = &container;
  _indicatorList.clear();
  _indicatorMap.clear();
  _subscriptions += battle.BattleTurnCompleted.Subscribe([this](Battle&) { UpdateIndicators(); });
  _subscriptions += battle.BattleConsumableEvaluated.Subscribe([this] { UpdateIndicators(); });
}

// Finds the trait's indicator or makes it on first sight. Returns null when there is no template
// or container, or when the copy lacks the component; nothing is recorded then, so the next
// refresh tries again.
ActiveTraitIndicator* ActiveTraitsDisplay::IndicatorFor(const Trait& trait) {
  std::string key = trait.SourceReference().RuntimeKey();
  // A trait made in code has no asset; it is still one trait.
  if (key.empty()) key = "@" + std::to_string(reinterpret_cast<uintptr_t>(&trait));
  if (auto it = _indicatorMap.find(key); it != _indicatorMap.end()) return it->second;
  if (!_indicatorTemplate || !_container) return nullptr;
  Engine::SceneObject& made = _container->InstantiatePrefab(_indicatorTemplate, Object());
  auto* indicator = made.GetComponent<ActiveTraitIndicator>();
  if (!indicator) return nullptr;
  indicator->Init(&trait, _detailDisplay);
  // The list serves the hide pass over all indicators and the map serves lookup, so a new
  // indicator has to enter both.
  _indicatorList.push_back(indicator);
  _indicatorMap.emplace(std::move(key), indicator);
  return indicator;
}

void ActiveTraitsDisplay::UpdateIndicators() {
  // Hides everything first and then shows what the turn still holds, so a trait that has ended
  // needs no handling of its own. This runs before the battle check, so it applies without a
  // battle too.
  for (ActiveTraitIndicator* indicator : _indicatorList) indicator->SetState(nullptr, ActiveTraitIndicator::State::HIDDEN);
  if (!_battle) return;
  const CharacterTurn& turn = _character == CharacterDesignation::OPPONENT ? _battle->GetAICharacterTurnData()
                                                                          : _battle->GetPlayerCharacterTurnData();
  // Slots with the same trait share one indicator, and the later slot decides its state.
  // Conditions come after natures and so win over them.
  for (const auto& nature : turn.natures) {
    if (!nature || !nature->trait) continue;
    if (ActiveTraitIndicator* indicator = IndicatorFor(*nature->trait)) {
      // With 2 turns remaining the nature wears the disabled mark; at 0 it is shown as active.
      indicator->SetState(nature.get(), nature->disabledTurnsRemaining > 0 ? ActiveTraitIndicator::State::DISABLED
                                                                           : ActiveTraitIndicator::State::ACTIVE);
      // Moving each shown indicator to the end puts the row in turn order whatever order the
      // copies were made in: natures A and B with condition C read A, B, C.
      indicator->Object().SetAsLastSibling();
    }
  }
  for (const auto& condition : turn.conditions) {
    if (!condition || !condition->trait) continue;
    if (ActiveTraitIndicator* indicator = IndicatorFor(*condition->trait)) {
      // Conditions have no disabled look here; being in the turn's list is enough to be shown as
      // active.
      indicator->SetState(condition.get(), ActiveTraitIndicator::State::ACTIVE);
      indicator->Object().SetAsLastSibling();
    }
  }
}

namespace {

using namespace Parts;

// Equal minimum and preferred sizes ask the layout for a fixed square.
void Sized(Engine::SceneObject& o, float size) {
  auto& e = o.AddComponent<Engine::UI::LayoutElement>();
  e.minWidth = e.preferredWidth = size;
  e.minHeight = e.preferredHeight = size;
}

// Turning off forced expansion keeps the children at their own size instead of stretching them
// over the row's spare width.
Engine::UI::HorizontalLayoutGroup& Row(Engine::SceneObject& o) {
  auto& row = o.AddComponent<Engine::UI::HorizontalLayoutGroup>();
  row.spacing = 4;
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  return row;
}

// A slot with the icon of what changed (tinted as a buff or a debuff), the buff or debuff arrow
// in its corner and, for attack and defense, the small attack or defense mark.
template <class T>
T& Indicator(Engine::SceneObject& row, const std::string& name, const char* icon, const std::string& mark,
             const std::string& heading) {
  // T must derive from ActiveEffectIndicator, because the fields set below belong to that base.
  // Settings special to T, such as the attribute or element, are left to the caller.
  Engine::SceneObject& o = row.CreateChild(name);
  Sized(o, 40);
  FramedPart(o, Vardune::UI::Building::Frames::SLOT, true);
  auto& category = Plain(Anchored(o, "Icon", {0.12f, 0.12f}, {0.88f, 0.88f}), Engine::Color::White());
  category.SetSprite(Engine::Sprite::Named(icon));
  category.preserveAspect = true;
  if (!mark.empty()) Label(Anchored(o, "Mark", {0, 0}, {0.5f, 0.45f}), mark, 14);
  auto& buff = Plain(Anchored(o, "Buff", {0.55f, 0.55f}, {1.05f, 1.05f}), Engine::Color::White());
  buff.preserveAspect = true;
  auto& indicator = o.AddComponent<T>();
  indicator._categoryImage = &category;
  indicator._buffImage = &buff;
  indicator._buffSprite = Engine::Sprite::Named("Icons_Buff");
  indicator._debuffSprite = Engine::Sprite::Named("Icons_Debuff");
  indicator._detailsHeadingPrefix = heading;
  return indicator;
}

// Builds the content of each trait copy; it is handed to the prefab as its builder. Trait and
// pop-up are not known here and arrive later through Init.
void BuildTraitIndicator(Engine::SceneObject& o) {
  Sized(o, 44);
  FramedPart(o, Vardune::UI::Building::Frames::SLOT, true);
  auto& picture = Plain(Stretched(o, "Icon"), Engine::Color::White());
  picture.preserveAspect = true;
  auto& loader = o.AddComponent<Vardune::UI::AsyncImageLoader>();
  loader._image = &picture;
  loader._nullRefBehavior = Vardune::UI::AsyncImageLoader::NullReferenceBehavior::DISABLE_IMAGE;
  auto& text = Label(Stretched(o, "Name"), "", 12);
  // A disabled trait wears the crossed circle of a miss in its corner.
  auto& disabled = Plain(Anchored(o, "Disabled", {0.5f, -0.05f}, {1.05f, 0.5f}), Engine::Color::White());
  disabled.SetSprite(Engine::Sprite::Named("Icon_Result_Miss"));
  disabled.preserveAspect = true;
  auto& indicator = o.AddComponent<ActiveTraitIndicator>();
  indicator._image = &loader;
  indicator._text = &text;
  indicator._disabledIcon = &disabled;
}

}  // namespace

ActiveEffectsDisplay& BuildActiveEffectsDisplay(Engine::SceneObject& parent, const std::string& name,
                                                CharacterDesignation character) {
  using Attr = ActiveAttributeEffectIndicator;
  using Stat = ActiveBattleStatIndicator;
  Engine::SceneObject& root = parent.CreateChild(name);
  // Sixteen slots of 40 with fifteen gaps of 4 take 700, so the full row fits in 720. A further
  // indicator would need 744.
  root.Transform().sizeDelta = {720, 44};
  Row(root);
  auto& display = root.AddComponent<ActiveEffectsDisplay>();
  display._character = character;
  // Creates the slot, sets its attribute and registers it. Only indicators in the display's list
  // receive a tracker and updates.
  auto attribute = [&](const char* n, const char* icon, Attr::Attribute a) {
    auto& i = Indicator<Attr>(root, n, icon, "", "");
    i._attribute = a;
    display._indicators.push_back(&i);
  };
  attribute("Might", "Icon_Might", Attr::Attribute::MIGHT);
  attribute("Ruse", "Icon_Ruse", Attr::Attribute::RUSE);
  attribute("Arcane", "Icon_Arcane1", Attr::Attribute::ARCANE);
  static constexpr const char* ELEMENTS[] = {"Physical", "Fire", "Ice", "Earth", "Poison"};
  static constexpr const char* ELEMENT_ICONS[] = {"Icon_Element_Physical", "Icon_Element_Fire", "Icon_Element_Ice",
                                                  "Icon_Element_Earth", "Icon_Poison"};
  // The outer pass is attack, then defense, so all five attack slots come before the defense
  // slots. With s = 1 and e = 1 the slot is named DefenseFire.
  for (int s = 0; s < 2; ++s) {
    for (int e = 0; e < 5; ++e) {
      const bool attack = s == 0;
      const std::string mark(attack ? Vardune::UI::Glyphs::ATTACK_SMALL_GLYPH_TAG : Vardune::UI::Glyphs::DEFENSE_SMALL_GLYPH_TAG);
      // The glyph is passed twice, once as the mark on the slot and once as the heading prefix of
      // the pop-up, which tells attack from defense for the same element.
      auto& i = Indicator<Stat>(root, std::string(attack ? "Attack" : "Defense") + ELEMENTS[e], ELEMENT_ICONS[e], mark, mark);
      // The first Stat is the local alias for the indicator class, the second its nested enum.
      i._stat = attack ? Stat::Stat::ATTACK : Stat::Stat::DEFENSE;
      // The same index picks name, icon and enum value, so both arrays must follow the numeric
      // order of Elements.
      i._type = static_cast<Elements>(e);
      display._indicators.push_back(&i);
    }
  }
  display._indicators.push_back(&Indicator<ActiveSpeedStatIndicator>(root, "Speed", "Icon_Speed", "", ""));
  display._indicators.push_back(&Indicator<ActiveHealthEffectIndicator>(root, "Health", "Icon_Health_HP", "", ""));
  display._indicators.push_back(&Indicator<ActiveAllyDisabledEffectIndicator>(root, "AllyDisabled", "Icon_Item_Ally", "", ""));
  return display;
}

ActiveTraitsDisplay& BuildActiveTraitsDisplay(Engine::SceneObject& parent, const std::string& name,
                                              CharacterDesignation character) {
  Engine::SceneObject& root = parent.CreateChild(name);
  // Ten traits of 44 with nine gaps of 4 take 476 and fit in 480; an eleventh would bring it to
  // 524.
  root.Transform().sizeDelta = {480, 48};
  Row(root);
  auto& display = root.AddComponent<ActiveTraitsDisplay>();
  display._character = character;
  // Only the template is set here. The row starts empty, and copies appear as UpdateIndicators
  // meets new traits.
  display._indicatorTemplate = Engine::Prefab{"Trait", BuildTraitIndicator};
  return display;
}

}  // namespace Vardune::Battles::UI
