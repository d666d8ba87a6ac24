/*
 * Describe passes each node's data to the field visitor, and the matching handler carries the node
 * out. Each handler calls ProgressToNextNode exactly once on every path, whether or not the effect
 * could take place, so an absent manager or an unset reference does not stall the conversation.
 * Audio changes and player moves are delegated to a manager or controller, while a character move
 * edits the character lists of the locations directly.
 */
#include "narrative/conversations/audio_move_nodes.h"

#include "engine/core/log.h"
#include "narrative/nodes/vardune_node.h"

namespace Vardune::Conversations::Nodes {

using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::SingleInputAttribute;

// The base class describes its own fields first, then the node adds the ones it declares. The
// other Describe methods here follow the same order.
void ChangeMusicNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("music", music);
  v.Field("volume", volume);
}

void ChangeAmbientTrackNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("ambientTrack", ambientTrack);
  v.Field("volume", volume);
}

void ToggleMusicLockNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  // Declared as a port rather than a plain field, so a connected node can supply the value.
  // GetIsLocked asks for it by the same string, so the two names must stay equal.
  DeclarePort<SingleInputAttribute>(v, "_isLocked", _isLocked);
}

void ToggleAmbientTrackLockNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  DeclarePort<SingleInputAttribute>(v, "_isLocked", _isLocked);
}

void PlayAudioClipNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("clip", clip);
  v.Field("volume", volume);
}

void ChangeMusicNodeHandler::HandleEventNode_Impl(ChangeMusicNode& node) {
  // A locked track ignores the change inside the audio manager.
  if (_audioManager) _audioManager->ChangeBackgroundMusic(node.music, node.volume, false);
  node.ProgressToNextNode();
}

void ChangeAmbientTrackNodeHandler::HandleEventNode_Impl(ChangeAmbientTrackNode& node) {
  if (_audioManager) _audioManager->ChangeAmbientTrack(node.ambientTrack, node.volume, false);
  node.ProgressToNextNode();
}

void ToggleMusicLockNodeHandler::HandleEventNode_Impl(ToggleMusicLockNode& node) {
  // The node sets the lock to the given state instead of flipping it, so running it twice with
  // true leaves the track locked.
  if (_audioManager) _audioManager->SetBackgroundMusicIsLocked(node.GetIsLocked());
  node.ProgressToNextNode();
}

void ToggleAmbientTrackLockNodeHandler::HandleEventNode_Impl(ToggleAmbientTrackLockNode& node) {
  if (_audioManager) _audioManager->SetAmbientTrackIsLocked(node.GetIsLocked());
  node.ProgressToNextNode();
}

void PlayAudioClipNodeHandler::HandleEventNode_Impl(PlayAudioClipNode& node) {
  // An unset clip is skipped and the conversation still moves on.
  if (_audioManager && node.clip.RuntimeKeyIsValid()) _audioManager->PlayOneShot(node.clip, node.volume);
  node.ProgressToNextNode();
}

}  // namespace Vardune::Conversations::Nodes

namespace Vardune::World::Nodes {

void MoveCharacterNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("character", character);
  v.Field("newLocation", newLocation);
}

void MovePlayerNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("location", location);
  v.Field("parentLocation", parentLocation);
}

void MovePlayerToRoadNode::Describe(Engine::Data::FieldVisitor& v) {
  LinkedSpeechNode::Describe(v);
  v.Field("roadNode", roadNode);
}

// Works in two passes: the character is first taken out of every location that resolves, then
// added to the destination. This keeps it from standing in two places, and with no destination set
// the first pass alone takes it out of the world.
void MoveCharacterNodeHandler::HandleEventNode_Impl(MoveCharacterNode& node) {
  // Unset, the walk below would take every blank entry out of the world and add one more.
  if (!node.character.RuntimeKeyIsValid()) {
    // A node may have no conversation to describe it, in which case the message falls back to the
    // node's own name.
    Conversations::Conversation* conversation = node.GetConversation();
    Engine::Log::Error((conversation ? conversation->DescribeNode(node) : "Move Character node \"" + node.Name() + "\"") +
                       ": no character is set to move; nothing moves and the conversation goes on");
    node.ProgressToNextNode();
    return;
  }
  const std::string& guid = node.character.AssetGUID();
  if (const auto* locations = _world.GetAllReferencesOfType<Location::AssetReference>()) {
    for (const Location::AssetReference& reference : *locations) {
      Location* location = _world.GetWorldObject<Location>(reference, true);
      if (!location) continue;
      // Edits a copy and goes backwards, so an erase does not shift entries still to be checked.
      // With A, B, A and A moving, index 2 goes, index 1 stays and index 0 goes, leaving B.
      // Duplicates are thus cleared as well.
      std::vector<Character::AssetReference> characters = location->Characters();
      size_t before = characters.size();
      for (size_t i = characters.size(); i-- > 0;) {
        if (characters[i].AssetGUID() == guid) characters.erase(characters.begin() + static_cast<long>(i));
      }
      // Locations that did not hold the character are not written to.
      if (characters.size() != before) location->SetCharacters(std::move(characters));
    }
  }
  if (node.newLocation.RuntimeKeyIsValid()) {
    if (Location* destination = _world.GetWorldObject<Location>(node.newLocation, true)) {
      // Read after the removal pass, so moving a character to where it already stands leaves one
      // entry, now at the end of the list.
      std::vector<Character::AssetReference> characters = destination->Characters();
      characters.push_back(node.character);
      destination->SetCharacters(std::move(characters));
    }
  }
  node.ProgressToNextNode();
}

void MovePlayerNodeHandler::HandleEventNode_Impl(MovePlayerNode& node) {
  // The parent goes along by address even when it is unset, so the controller receives a pointer
  // to an empty reference, not null.
  if (_worldController && node.location.RuntimeKeyIsValid())
    _worldController->MoveToLocation(node.location, &node.parentLocation);
  node.ProgressToNextNode();
}

void MovePlayerToRoadNodeHandler::HandleEventNode_Impl(MovePlayerToRoadNode& node) {
  // A road is passed as a MapObjectReference and, unlike a location, without a parent.
  if (_worldController && node.roadNode.RuntimeKeyIsValid())
    _worldController->MoveToLocation(WorldController::MapObjectReference(node.roadNode));
  node.ProgressToNextNode();
}

}  // namespace Vardune::World::Nodes
