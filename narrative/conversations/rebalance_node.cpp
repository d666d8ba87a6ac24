/*
 * Runs a dialogue in which the player pays to move one point from one attribute to another.
 * HandleEventNode_Impl checks the player and the price, then the steps follow through callbacks:
 * choose the attribute to raise, choose the one to lower, confirm, apply. The choices live in
 * member fields between callbacks, and gold and levels change only after the final confirmation.
 * The prompt buffer and the discipline buffer are filled in step, so a response ID is also an
 * index into the disciplines.
 */
#include "narrative/conversations/rebalance_node.h"

#include "narrative/conversations/dialogue_handlers.h"
#include "narrative/nodes/vardune_node.h"

namespace Vardune::Conversations::Nodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::FlowInputAttribute;
using Utilties::Nodes::FlowOutputAttribute;

// Ports and settings share one list, and the two flow outputs let the graph continue differently
// after a change and after a cancellation.
void AttributeRebalanceNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<FlowInputAttribute>(v, "trigger", trigger);
  v.Field("speaker", speaker);
  v.Field("price", price);
  v.Field("minimumAttributeLevel", minimumAttributeLevel);
  v.Field("attributeToIncrementPrompt", attributeToIncrementPrompt);
  v.Field("attributeToDecrementPrompt", attributeToDecrementPrompt);
  v.Field("cancelOptionText", cancelOptionText);
  DeclarePort<FlowOutputAttribute>(v, "next", next);
  DeclarePort<FlowOutputAttribute>(v, "back", back);
}

}  // namespace Vardune::Conversations::Nodes

namespace Vardune::Conversations::EventHandlers {

namespace {

// Must match the order in which AskForIncrement adds its three responses, since the chosen ID is
// looked up in a copy of this array.
constexpr Character::Discipline ORDER[] = {Character::Discipline::MIGHT, Character::Discipline::ARCANE,
                                           Character::Discipline::RUSE};

}  // namespace

// World, view and start parameters are references and must outlive the handler. The pointers are
// optional and are tested before use.
AttributeRebalanceNodeHandler::AttributeRebalanceNodeHandler(IWorld& world, UI::IConversationView& conversationView,
                                                             ConversationStartParams& startParams,
                                                             UI::IConversationWidgets* widgets,
                                                             Audio::IAudioManager* audioManager,
                                                             Audio::AudioManifest* audioManifest)
    : _world(world),
      _conversationView(conversationView),
      _startParams(startParams),
      _widgets(widgets),
      _audioManager(audioManager),
      _audioManifest(audioManifest) {
  _promptBuffer.reserve(5);
  _disciplineIndexBuffer.reserve(4);
}

// Uses the base value, so temporary buffs neither provide points to move nor show up in the
// preview. Without a player it gives 0.
int32_t AttributeRebalanceNodeHandler::BaseLevel(Discipline discipline) const {
  PlayerCharacter* player = _world.GetPlayerCharacter();
  return player ? Nodes::LevelOf(*player, discipline).baseValue : 0;
}

void AttributeRebalanceNodeHandler::SpeakerStatement(const std::string& text, bool requireTap,
                                                     std::function<void()> onComplete) {
  using Speaker = Nodes::AttributeRebalanceNode::Speaker;
  bool conversant = _currentNode->speaker == Speaker::CONVERSANT;
  const ICharacter* speaker = nullptr;
  // The icon is looked up only for a conversant with a usable reference; otherwise the statement
  // appears with an empty sprite.
  if (conversant && _startParams.conversant.RuntimeKeyIsValid())
    speaker = _world.GetWorldObject<Character>(_startParams.conversant, true);
  UI::IStatementView& view = _conversationView.GetStatementView(conversant ? Nodes::StatementNode::Speaker::CONVERSANT
                                                                           : Nodes::StatementNode::Speaker::NARRATOR);
  view.DisplayStatement(text, speaker ? speaker->IconAsset() : AtlasedSpriteReference(), false, requireTap,
                        std::move(onComplete), {}, false);
  _conversationView.InsertViewInColumn(view.ViewRect());
}

void AttributeRebalanceNodeHandler::NarratorStatement(const std::string& text, bool requireTap,
                                                      std::function<void()> onComplete) {
  UI::IStatementView& view = _conversationView.GetStatementView(Nodes::StatementNode::Speaker::NARRATOR);
  view.DisplayStatement(text, {}, false, requireTap, std::move(onComplete), {}, false);
  _conversationView.InsertViewInColumn(view.ViewRect());
}

void AttributeRebalanceNodeHandler::AddResponse(const std::string& text) {
  UI::ResponseViewPayload payload;
  payload.message = text;
  // The ID is the position the response is about to take, so the first gets 0. The buffer must be
  // cleared before each new prompt for this to hold.
  payload.responseID = static_cast<int32_t>(_promptBuffer.size());
  _promptBuffer.push_back(std::move(payload));
}

void AttributeRebalanceNodeHandler::ShowPrompt(std::function<void(int32_t)> onChoice) {
  _pendingChoice = std::move(onChoice);
  UI::IPromptView& prompt = _conversationView.GetPromptView();
  _conversationView.InsertViewInColumn(prompt.ViewRect());
  prompt.DisplayResponses(_promptBuffer, static_cast<int>(_promptBuffer.size()), [this](int32_t id) {
    // An empty _pendingChoice means the prompt was already answered, so a repeated response is
    // ignored.
    if (!_pendingChoice) return;
    // Moved out and cleared before it runs, because the choice can lead to another ShowPrompt that
    // stores its own callback; clearing afterwards would erase that one.
    auto choice = std::move(_pendingChoice);
    _pendingChoice = nullptr;
    ClosePrompt(_conversationView);
    choice(id);
  });
}

void AttributeRebalanceNodeHandler::HandleEventNode_Impl(Nodes::AttributeRebalanceNode& node) {
  _currentNode = &node;
  // -1 marks a choice not yet made and clears what an earlier run left behind.
  _incrementDiscipline = -1;
  _decrementDiscipline = -1;
  _pendingChoice = nullptr;
  PlayerCharacter* player = _world.GetPlayerCharacter();
  if (!player) {
    node.ProgressToCancelNode();
    return;
  }
  // Having exactly the price is enough: with a price of 50, 50 gold passes and 49 leads to the
  // refusal.
  if (player->Currency() < node.price) {
    Nodes::AttributeRebalanceNode* current = &node;
    SpeakerStatement("I'd like to help, but I can't do it for less than " + std::to_string(node.price) +
                         Nodes::GOLD_SPRITE_TAG + ".",
                     true, [current] { current->ProgressToCancelNode(); });
    return;
  }
  AskForIncrement();
}

void AttributeRebalanceNodeHandler::AskForIncrement() {
  SpeakerStatement(_currentNode->attributeToIncrementPrompt, false, [this] {
    _promptBuffer.clear();
    _disciplineIndexBuffer.assign(std::begin(ORDER), std::end(ORDER));
    AddResponse(MIGHT_DISPLAY_TEXT);
    AddResponse(ARCANE_DISPLAY_TEXT);
    AddResponse(RUSE_DISPLAY_TEXT);
    // Added last and left out of the discipline buffer, so its ID 3 equals that buffer's size and
    // is recognized as a cancellation.
    AddResponse(_currentNode->cancelOptionText);
    ShowPrompt([this](int32_t id) { OnIncrementChosen(id); });
  });
}

void AttributeRebalanceNodeHandler::OnIncrementChosen(int32_t id) {
  if (id < 0 || id >= static_cast<int32_t>(_disciplineIndexBuffer.size())) {
    Cancel(_currentNode->cancelOptionText);
    return;
  }
  Discipline increment = _disciplineIndexBuffer[static_cast<size_t>(id)];
  _incrementDiscipline = static_cast<int32_t>(increment);
  const char* text = Nodes::DisplayOf(increment).displayText;
  EchoPlayerStatement(_conversationView, _world, text);
  // Adds up what the other two attributes hold above the minimum. With levels 1 and 3 and a
  // minimum of 1 this is 0 + 2 = 2, so the dialogue goes on.
  int32_t available = 0;
  for (Discipline other : ORDER) {
    if (other != increment) available += BaseLevel(other) - _currentNode->minimumAttributeLevel;
  }
  if (available > 0) {
    AskForDecrement();
    return;
  }
  // Nothing can be taken from the others, so after a tap the player returns to the first question
  // and can pick another attribute or cancel.
  NarratorStatement("You have no points to add to " + std::string(text) + ". You must have at least " +
                        std::to_string(_currentNode->minimumAttributeLevel) + " point in each attribute.",
                    true, [this] { AskForIncrement(); });
}

void AttributeRebalanceNodeHandler::AskForDecrement() {
  SpeakerStatement(_currentNode->attributeToDecrementPrompt, false, [this] {
    _promptBuffer.clear();
    _disciplineIndexBuffer.clear();
    for (Discipline discipline : ORDER) {
      if (static_cast<int32_t>(discipline) == _incrementDiscipline) continue;
      // An attribute at the minimum is not offered, since lowering it would go below. Raising
      // Arcane with Might 4, Ruse 1 and a minimum of 1 offers Might as ID 0 and cancel as ID 1.
      if (BaseLevel(discipline) <= _currentNode->minimumAttributeLevel) continue;
      AddResponse(Nodes::DisplayOf(discipline).displayText);
      // Pushed together with its response, so that skipped attributes do not shift the IDs against
      // the disciplines.
      _disciplineIndexBuffer.push_back(discipline);
    }
    AddResponse(_currentNode->cancelOptionText);
    ShowPrompt([this](int32_t id) { OnDecrementChosen(id); });
  });
}

void AttributeRebalanceNodeHandler::OnDecrementChosen(int32_t id) {
  if (id < 0 || id >= static_cast<int32_t>(_disciplineIndexBuffer.size())) {
    Cancel(_currentNode->cancelOptionText);
    return;
  }
  Discipline decrement = _disciplineIndexBuffer[static_cast<size_t>(id)];
  _decrementDiscipline = static_cast<int32_t>(decrement);
  EchoPlayerStatement(_conversationView, _world, Nodes::DisplayOf(decrement).displayText);
  AskForConfirmation();
}

void AttributeRebalanceNodeHandler::AskForConfirmation() {
  std::string text = "Are you sure you want to make this change for " + std::to_string(_currentNode->price) +
                     Nodes::GOLD_SPRITE_TAG + "?\nYour new attributes will be:";
  // Previews the result without touching the player. Raising Might and lowering Ruse turns Might
  // 3, Arcane 2, Ruse 4 into 4, 2, 3, with the same total.
  for (Discipline discipline : ORDER) {
    int32_t level = BaseLevel(discipline);
    if (static_cast<int32_t>(discipline) == _incrementDiscipline) ++level;
    if (static_cast<int32_t>(discipline) == _decrementDiscipline) --level;
    text += "\n  " + std::string(Nodes::DisplayOf(discipline).spriteTag) + std::to_string(level);
  }
  NarratorStatement(text, false, [this] {
    _promptBuffer.clear();
    AddResponse("Yes");
    AddResponse("No");
    ShowPrompt([this](int32_t id) { OnConfirmationChosen(id); });
  });
}

void AttributeRebalanceNodeHandler::OnConfirmationChosen(int32_t id) {
  // Yes was added first and has ID 0; any other ID counts as a refusal.
  if (id != 0) {
    Cancel("No");
    return;
  }
  EchoPlayerStatement(_conversationView, _world, "Yes");
  // Fetched again, not kept from the start, because the player has answered several prompts since
  // then.
  PlayerCharacter* player = _world.GetPlayerCharacter();
  // The award callback captures this local, so it still moves this node on if _currentNode has
  // been replaced by then.
  Nodes::AttributeRebalanceNode* node = _currentNode;
  if (!player) {
    node->ProgressToCancelNode();
    return;
  }
  Locations::UI::ICharacterStatusDisplay* panel = _widgets ? _widgets->PlayerPanel() : nullptr;
  player->SetCurrency(player->Currency() - node->price);
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->goldRemoved, 1);
  if (panel) panel->UpdateGoldImmediate();
  auto increment = static_cast<Discipline>(_incrementDiscipline);
  Nodes::AddToLevel(*player, static_cast<Discipline>(_decrementDiscipline), -1);
  Nodes::AddToLevel(*player, increment, 1);
  const Nodes::DisciplineDisplay& display = Nodes::DisplayOf(increment);
  // The sound is a pointer to a member of the manifest, so the attribute's display entry decides
  // which clip is played.
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->*display.sound, 1);
  // Built after AddToLevel, so the message states the new level.
  std::string message = std::string(display.spriteTag) + " level increased to " +
                        std::to_string(Nodes::LevelOf(*player, increment).baseValue);
  if (_widgets) {
    UI::IAttributeAwardView& award = _widgets->GetAttributeAwardView();
    award.ShowMessage(message, static_cast<int32_t>(display.awardViewAttribute), [node] { node->ProgressToNextNode(); });
    _conversationView.InsertViewInColumn(award.ViewRect());
  }
  if (panel) panel->UpdateAttributesImmediate();
  // Without widgets there is no award view to call back, so the node progresses here; otherwise
  // the callback above does it.
  if (!_widgets) node->ProgressToNextNode();
}

// Shows the player's refusal as a statement before leaving, so the conversation records the answer
// given.
void AttributeRebalanceNodeHandler::Cancel(const std::string& echo) {
  EchoPlayerStatement(_conversationView, _world, echo);
  _currentNode->ProgressToCancelNode();
}

}  // namespace Vardune::Conversations::EventHandlers
