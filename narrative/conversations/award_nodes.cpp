/*
 * An attribute award runs across several callbacks. HandleEventNode_Impl stores a continuation, a
 * fixed attribute goes straight to OnAttributeChosen, and a free choice reaches it by way of a
 * statement and a prompt. OnAttributeChosen takes the continuation, raises the level and hands the
 * continuation to the award view, whose completion moves the conversation on. Gold needs no stored
 * state: it is changed, shown, and the view's callback progresses. When there is nothing to show,
 * both handlers progress at once.
 */
#include "narrative/conversations/award_nodes.h"

#include <algorithm>
#include <climits>

#include "narrative/conversations/dialogue_handlers.h"
#include "narrative/nodes/vardune_node.h"

namespace Vardune::Conversations::Nodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::SingleInputAttribute;

void AttributeAwardNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("attribute", attribute);
}

void AwardCurrencyNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  DeclarePort<SingleInputAttribute>(v, "_amount", _amount);
}

// A connected port counts as waiting whatever it will deliver, since its value is not read here.
// Without a connection the field decides, so 0 does not wait.
bool AwardCurrencyNode::AlwaysWaits() const {
  Engine::Graph::NodePort* port = GetInputPort("_amount");
  return _amount != 0 || (port && port->IsConnected());
}

// The entries are function statics, so the returned reference stays valid for the whole run. Each
// holds a pointer to a manifest member, not a clip, so no manifest is needed to build them. Any
// value other than ARCANE or RUSE yields the Might entry.
const DisciplineDisplay& DisplayOf(Character::Discipline discipline) {
  static const DisciplineDisplay MIGHT{"Might", "<sprite name=\"Icon_Might\" tint>", &Audio::AudioManifest::mightIncreased,
                                       AttributeAwardNode::Attribute::MIGHT};
  static const DisciplineDisplay ARCANE{"Arcane", "<sprite name=\"Icon_Arcane1\" tint>",
                                        &Audio::AudioManifest::arcaneIncreased, AttributeAwardNode::Attribute::ARCANE};
  static const DisciplineDisplay RUSE{"Ruse", "<sprite name=\"Icon_Ruse\" tint>", &Audio::AudioManifest::ruseIncreased,
                                      AttributeAwardNode::Attribute::RUSE};
  switch (discipline) {
    case Character::Discipline::ARCANE: return ARCANE;
    case Character::Discipline::RUSE: return RUSE;
    default: return MIGHT;
  }
}

BuffableStat<int32_t> LevelOf(const PlayerCharacter& player, Character::Discipline discipline) {
  switch (discipline) {
    case Character::Discipline::ARCANE: return player.ArcaneLevel();
    case Character::Discipline::RUSE: return player.RuseLevel();
    default: return player.MightLevel();
  }
}

// Falls back to Might just as LevelOf does. The two must agree, or AddToLevel would read one level
// and write another.
void SetLevelOf(PlayerCharacter& player, Character::Discipline discipline, BuffableStat<int32_t> level) {
  switch (discipline) {
    case Character::Discipline::ARCANE: player.SetArcaneLevel(level); break;
    case Character::Discipline::RUSE: player.SetRuseLevel(level); break;
    default: player.SetMightLevel(level); break;
  }
}

// Shifting both values keeps the gap that buffs make: base 3 and buffed 5 with a delta of 1 become
// 4 and 6. LevelOf returns a copy, so the result has to be written back.
void AddToLevel(PlayerCharacter& player, Character::Discipline discipline, int32_t delta) {
  BuffableStat<int32_t> level = LevelOf(player, discipline);
  SetLevelOf(player, discipline, BuffableStat<int32_t>(level.baseValue + delta, level.buffedValue + delta));
}

}  // namespace Vardune::Conversations::Nodes

namespace Vardune::Conversations::EventHandlers {

AttributeAwardNodeHandler::AttributeAwardNodeHandler(IWorld& world, UI::IConversationView& view,
                                                     UI::IConversationWidgets* widgets,
                                                     Audio::IAudioManager* audioManager,
                                                     Audio::AudioManifest* audioManifest)
    : _world(world), _view(view), _widgets(widgets), _audioManager(audioManager), _audioManifest(audioManifest) {
  // The ids are the indices that OnAttributeChosen expects back from the prompt. The list is built
  // once and reused for each prompt.
  _promptPayload.push_back({"Might", MIGHT_INDEX});
  _promptPayload.push_back({"Arcane", ARCANE_INDEX});
  _promptPayload.push_back({"Ruse", RUSE_INDEX});
}

void AttributeAwardNodeHandler::HandleEventNode_Impl(Nodes::AttributeAwardNode& node) {
  using Attribute = Nodes::AttributeAwardNode::Attribute;
  // The continuation holds a raw pointer, so the node must stay alive until the player has tapped
  // through the award.
  Nodes::AttributeAwardNode* current = &node;
  _progressToNextCallback = [current] { current->ProgressToNextNode(); };
  // Translated case by case because the two numberings differ: RUSE is 1 in the node's enum but
  // index 2 here, and ARCANE is the reverse.
  switch (node.attribute) {
    case Attribute::MIGHT: OnAttributeChosen(MIGHT_INDEX); return;
    case Attribute::RUSE: OnAttributeChosen(RUSE_INDEX); return;
    case Attribute::ARCANE: OnAttributeChosen(ARCANE_INDEX); return;
    case Attribute::PLAYERS_CHOICE: break;
  }
  UI::IStatementView& statement = _view.GetStatementView(Nodes::StatementNode::Speaker::NARRATOR);
  // No tap is asked for, so the prompt follows by itself once the line has been typed out.
  statement.DisplayStatement("You've gained a skill point. To which discipline would you like to apply it?", {}, false,
                             false, [this] { PromptForAttributeChoice(); }, {}, false);
  _view.InsertViewInColumn(statement.ViewRect());
}

void AttributeAwardNodeHandler::PromptForAttributeChoice() {
  UI::IPromptView& prompt = _view.GetPromptView();
  _view.InsertViewInColumn(prompt.ViewRect());
  prompt.DisplayResponses(_promptPayload, static_cast<int>(_promptPayload.size()),
                          [this](int32_t id) { OnAttributeChosen(id); });
}

void AttributeAwardNodeHandler::OnAttributeChosen(int32_t index) {
  // A second choice on the same prompt finds no continuation left.
  if (!_progressToNextCallback) return;
  // Also runs for a fixed attribute, where this node has opened no prompt.
  ClosePrompt(_view);
  PlayerCharacter* player = _world.GetPlayerCharacter();
  Locations::UI::ICharacterStatusDisplay* panel = _widgets ? _widgets->PlayerPanel() : nullptr;
  // The member is emptied before the continuation can run, because progressing may reach another
  // award node that stores a new one in this same handler.
  std::function<void()> next = std::move(_progressToNextCallback);
  _progressToNextCallback = nullptr;
  // The range test also guards the BY_INDEX lookup below. An index of -1 or 3 awards nothing, yet
  // the conversation goes on.
  if (!player || index < MIGHT_INDEX || index > RUSE_INDEX) {
    if (panel) panel->UpdateAttributesImmediate();
    // Nothing to show, so nothing would ever tap on.
    next();
    return;
  }
  // The order must follow the MIGHT_INDEX, ARCANE_INDEX and RUSE_INDEX constants, since the index
  // is used directly.
  static constexpr Character::Discipline BY_INDEX[] = {Character::Discipline::MIGHT, Character::Discipline::ARCANE,
                                                       Character::Discipline::RUSE};
  Character::Discipline discipline = BY_INDEX[index];
  const Nodes::DisciplineDisplay& display = Nodes::DisplayOf(discipline);
  Nodes::AddToLevel(*player, discipline, 1);
  // The member access binds tighter than the pointer-to-member operator, so this picks the
  // manifest's clip that display.sound points to.
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->*display.sound, 1);
  // Built after the level was raised, so it shows the new value. It uses the base level: from base
  // 3 and buffed 5 the line says 4, not 6.
  std::string message = std::string(display.spriteTag) + " level increased to " +
                        std::to_string(Nodes::LevelOf(*player, discipline).baseValue);
  if (_widgets) {
    UI::IAttributeAwardView& award = _widgets->GetAttributeAwardView();
    // The view takes the node's enum value, not the prompt index: Ruse comes in as index 2 and
    // goes out as 1. From here on the view holds the continuation.
    award.ShowMessage(message, static_cast<int32_t>(display.awardViewAttribute), std::move(next));
    _view.InsertViewInColumn(award.ViewRect());
  }
  if (panel) panel->UpdateAttributesImmediate();
  // Without widgets no view exists to call the continuation, so it runs here, after the level has
  // been changed.
  if (!_widgets && next) next();
}

void AwardCurrencyNodeHandler::HandleEventNode_Impl(Nodes::AwardCurrencyNode& node) {
  int32_t amount = node.GetCurrencyAmount();
  PlayerCharacter* player = _world.GetPlayerCharacter();
  if (amount == 0 || !player) {
    node.ProgressToNextNode();
    return;
  }
  // Held in 64 bits so that adding the amount cannot overflow before the clamp.
  int64_t old = player->Currency();
  // Gold never goes below zero, nor past what the count can hold.
  int64_t updated = std::clamp<int64_t>(old + amount, 0, INT32_MAX);
  player->SetCurrency(static_cast<int32_t>(updated));
  if (!_widgets) {
    node.ProgressToNextNode();
    return;
  }
  Nodes::AwardCurrencyNode* current = &node;
  UI::IInventoryAwardView& award = _widgets->GetInventoryAwardView();
  // Shows what really changed, not what was asked for. With 30 gold and an amount of -50 the total
  // becomes 0 and the view gets -30. The node must live until the callback runs.
  award.DisplayGoldAward(static_cast<int32_t>(updated - old), [current] { current->ProgressToNextNode(); });
  _view.InsertViewInColumn(award.ViewRect());
  if (auto* panel = _widgets->PlayerPanel()) panel->DoGoldUpdateAnim();
}

}  // namespace Vardune::Conversations::EventHandlers
