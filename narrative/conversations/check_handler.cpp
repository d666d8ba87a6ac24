/*
 * Turns a check node into a dice roll: the player's value is read, a roll is drawn between the
 * node's bounds, and the comparison picks which result of the node runs next. That choice is
 * wrapped in a callback handed to the view, so the chain can go on after this handler has
 * returned.
 */
#include "narrative/conversations/check_handler.h"

#include "world/content/character.h"

namespace Vardune::Conversations::EventHandlers {

int32_t PlayerAttributeCheckHandler::ResolveCheckedValue(Nodes::PlayerAttributeCheckNode::Attribute attribute) {
  using Attribute = Nodes::PlayerAttributeCheckNode::Attribute;
  PlayerCharacter* player = _world.GetPlayerCharacter();
  // Without a player the value is 0, which still passes a roll of 0 or less.
  if (!player) return 0;
  auto read = [&](Character::Discipline discipline) {
    // Without the interpreter the ally is not counted.
    return _attributes ? _attributes->GetAttribute(*player, discipline).first
                       : CharacterAttributeInterpreter::ResolveAttributeForIndividual(*player, discipline);
  };
  switch (attribute) {
    case Attribute::MIGHT: return read(Character::Discipline::MIGHT);
    case Attribute::RUSE: return read(Character::Discipline::RUSE);
    case Attribute::ARCANE: return read(Character::Discipline::ARCANE);
    case Attribute::SKILL:
      return read(Character::Discipline::MIGHT) + read(Character::Discipline::RUSE) +
             read(Character::Discipline::ARCANE);
  }
  return 0;
}

void PlayerAttributeCheckHandler::HandleEventNode_Impl(Nodes::PlayerAttributeCheckNode& node) {
  int32_t value = ResolveCheckedValue(node.attribute);
  int32_t roll = Roll(node.lowerBound, node.upperBound);
  // A tie passes. With bounds 1 and 7 the rolls are 1 to 6, so a value of 6 cannot fail and a
  // value of 0 cannot pass.
  bool passed = value >= roll;
  if (_audioManager && _audioManifest)
    _audioManager->PlayOneShot(passed ? _audioManifest->attributeTestPassed : _audioManifest->attributeTestFailed, 1);
  std::string message = "Rolled " + std::to_string(roll) + (passed ? ", attribute test passed." : ", attribute test failed.");
  // The callback keeps the node's address, not a copy, so the node must still exist when the view
  // calls it.
  Nodes::PlayerAttributeCheckNode* current = &node;
  std::function<void()> next = passed ? std::function<void()>([current] { current->ExecutePassedResult(); })
                                      : std::function<void()>([current] { current->ExecuteFailedResult(); });
  // Without the screen's widgets the result is not shown and the graph goes on at once.
  if (!_view) {
    next();
    return;
  }
  _view->GetAttributeTestView().ShowMessage(passed, message, node.lowerBound, node.upperBound, node.attribute,
                                            std::move(next));
}

}  // namespace Vardune::Conversations::EventHandlers
