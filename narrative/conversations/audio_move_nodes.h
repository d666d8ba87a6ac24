/*
 * Each node class holds the data of one effect, and a handler class naming that node as its
 * template argument performs it. A handler keeps nothing between nodes except the service given to
 * its constructor, so the same one can run many nodes in turn. Services taken as pointers may be
 * null and are tested before use, while the world is taken by reference and must exist. A new
 * effect needs both classes, with its fields listed in Describe.
 */
#pragma once
// World-effect nodes that change the music and ambience, play a sound, or move characters and
// the player between places. Each goes on at `next` at once.
#include <string>

#include "engine/di/deps.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "world/audio/audio_manager.h"
#include "world/content/map_objects.h"
#include "world/navigation/world_controller.h"

namespace Vardune::Conversations::Nodes {

// Passes its own type to LinkedSpeechNode, as every node here does; the handler further down is
// tied to it through the same type.
class ChangeMusicNode : public LinkedSpeechNode<ChangeMusicNode> {
 public:
  Audio::AudioClipReference music;
  // Handed to the audio manager as it stands, with no range check in the handler.
  float volume = 1;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Change Music"; }
};

// Has the same shape as ChangeMusicNode but drives the ambient track, which has its own lock.
class ChangeAmbientTrackNode : public LinkedSpeechNode<ChangeAmbientTrackNode> {
 public:
  Audio::AudioClipReference ambientTrack;
  float volume = 1;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Change Ambient Track"; }
};

// Sets the music lock to a given state. While the lock is on, later music changes are still sent
// to the audio manager, which ignores them.
class ToggleMusicLockNode : public LinkedSpeechNode<ToggleMusicLockNode> {
 public:
  bool _isLocked = false;  // input port, read with fallback
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Toggle Music Lock"; }
  // A value from the connected port wins, and the field is used otherwise. Handlers should call
  // this instead of reading _isLocked, or a connected value would be missed.
  bool GetIsLocked() const { return GetInputValueOrDefault("_isLocked", _isLocked); }
};

// The ambient counterpart of ToggleMusicLockNode. The two locks are set by separate calls, so
// locking one track leaves the other as it was.
class ToggleAmbientTrackLockNode : public LinkedSpeechNode<ToggleAmbientTrackLockNode> {
 public:
  bool _isLocked = false;  // input port, read with fallback
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Toggle Ambient Track Lock"; }
  bool GetIsLocked() const { return GetInputValueOrDefault("_isLocked", _isLocked); }
};

// Plays a clip once. It does not wait for the sound to end, so the following node can start while
// it is still heard.
class PlayAudioClipNode : public LinkedSpeechNode<PlayAudioClipNode> {
 public:
  Audio::AudioClipReference clip;
  float volume = 1;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Play Audio Clip"; }
};

}  // namespace Vardune::Conversations::Nodes

namespace Vardune::World::Nodes {

using Conversations::Nodes::LinkedSpeechNode;

// Names the character and where it goes, but not where it comes from: the handler searches all
// locations for it.
class MoveCharacterNode : public LinkedSpeechNode<MoveCharacterNode> {
 public:
  // Must be set. With an empty reference the handler logs an error and moves nothing.
  Character::AssetReference character;
  Location::AssetReference newLocation;  // empty: the character leaves the world
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Move Character"; }
};

// An unset location makes this node do nothing but pass on to the next one.
class MovePlayerNode : public LinkedSpeechNode<MovePlayerNode> {
 public:
  Location::AssetReference location;
  // Optional, and passed on even when empty. It has no effect by itself, since the handler tests
  // only the location.
  Location::AssetReference parentLocation;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Move Player"; }
};

// The road, with the node's name as sub-object name.
class MovePlayerToRoadNode : public LinkedSpeechNode<MovePlayerToRoadNode> {
 public:
  // When unset, the player stays put and the conversation goes on.
  Overland::Road::AssetReference roadNode;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Move Player To Road Node"; }
};

}  // namespace Vardune::World::Nodes

namespace Vardune::Conversations::Nodes {

using Conversations::EventHandlers::ConversationEventHandler;

// The audio handlers do nothing without the audio manager.
class ChangeMusicNodeHandler : public ConversationEventHandler<ChangeMusicNode> {
 public:
  using Dependencies = Engine::Deps<Audio::IAudioManager*>;
  // The pointer is kept without ownership and may be null, so the manager must outlive the handler
  // when there is one.
  explicit ChangeMusicNodeHandler(Audio::IAudioManager* audioManager) : _audioManager(audioManager) {}

 protected:
  // Protected because the base class makes the call once it has matched the node's type.
  void HandleEventNode_Impl(ChangeMusicNode& node) override;

 private:
  Audio::IAudioManager* _audioManager;
};

class ChangeAmbientTrackNodeHandler : public ConversationEventHandler<ChangeAmbientTrackNode> {
 public:
  using Dependencies = Engine::Deps<Audio::IAudioManager*>;
  explicit ChangeAmbientTrackNodeHandler(Audio::IAudioManager* audioManager) : _audioManager(audioManager) {}

 protected:
  void HandleEventNode_Impl(ChangeAmbientTrackNode& node) override;

 private:
  Audio::IAudioManager* _audioManager;
};

// Reads the lock state through the node's GetIsLocked at the moment the node runs, so a connected
// input is evaluated then and not when the conversation loads.
class ToggleMusicLockNodeHandler : public ConversationEventHandler<ToggleMusicLockNode> {
 public:
  using Dependencies = Engine::Deps<Audio::IAudioManager*>;
  explicit ToggleMusicLockNodeHandler(Audio::IAudioManager* audioManager) : _audioManager(audioManager) {}

 protected:
  void HandleEventNode_Impl(ToggleMusicLockNode& node) override;

 private:
  Audio::IAudioManager* _audioManager;
};

class ToggleAmbientTrackLockNodeHandler : public ConversationEventHandler<ToggleAmbientTrackLockNode> {
 public:
  using Dependencies = Engine::Deps<Audio::IAudioManager*>;
  explicit ToggleAmbientTrackLockNodeHandler(Audio::IAudioManager* audioManager) : _audioManager(audioManager) {}

 protected:
  void HandleEventNode_Impl(ToggleAmbientTrackLockNode& node) override;

 private:
  Audio::IAudioManager* _audioManager;
};

// The one audio handler that also tests its reference before calling the manager.
class PlayAudioClipNodeHandler : public ConversationEventHandler<PlayAudioClipNode> {
 public:
  using Dependencies = Engine::Deps<Audio::IAudioManager*>;
  explicit PlayAudioClipNodeHandler(Audio::IAudioManager* audioManager) : _audioManager(audioManager) {}

 protected:
  void HandleEventNode_Impl(PlayAudioClipNode& node) override;

 private:
  Audio::IAudioManager* _audioManager;
};

}  // namespace Vardune::Conversations::Nodes

namespace Vardune::World::Nodes {

using Conversations::EventHandlers::ConversationEventHandler;

// Takes the world by reference, unlike the handlers with pointer services, so it cannot be built
// without one and does not test for null.
class MoveCharacterNodeHandler : public ConversationEventHandler<MoveCharacterNode> {
 public:
  using Dependencies = Engine::Deps<IWorld&>;
  explicit MoveCharacterNodeHandler(IWorld& world) : _world(world) {}

 protected:
  void HandleEventNode_Impl(MoveCharacterNode& node) override;

 private:
  IWorld& _world;
};

// The move handlers only record the new place with the hub; leaving the conversation goes there.
class MovePlayerNodeHandler : public ConversationEventHandler<MovePlayerNode> {
 public:
  using Dependencies = Engine::Deps<WorldController*>;
  // The controller may be null, in which case the move is skipped and the conversation continues.
  explicit MovePlayerNodeHandler(WorldController* worldController) : _worldController(worldController) {}

 protected:
  void HandleEventNode_Impl(MovePlayerNode& node) override;

 private:
  WorldController* _worldController;
};

// Differs from MovePlayerNodeHandler only in what it sends: a road reference wrapped as a map
// object, with no parent location.
class MovePlayerToRoadNodeHandler : public ConversationEventHandler<MovePlayerToRoadNode> {
 public:
  using Dependencies = Engine::Deps<WorldController*>;
  explicit MovePlayerToRoadNodeHandler(WorldController* worldController) : _worldController(worldController) {}

 protected:
  void HandleEventNode_Impl(MovePlayerToRoadNode& node) override;

 private:
  WorldController* _worldController;
};

}  // namespace Vardune::World::Nodes
