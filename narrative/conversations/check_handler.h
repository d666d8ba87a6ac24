#pragma once
// The attribute check: rolls against one of the player's attributes and goes on at `passed`
// or `failed` after the player has seen the roll.
#include "engine/core/random.h"
#include "engine/di/deps.h"
#include "narrative/conversations/award_views.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/content/character_attribute_interpreter.h"

namespace Vardune::Conversations::EventHandlers {

class PlayerAttributeCheckHandler : public ConversationEventHandler<Nodes::PlayerAttributeCheckNode> {
 public:
  using Dependencies = Engine::Deps<UI::IConversationWidgets*, CharacterAttributeInterpreter*, IWorld&,
                                    Audio::IAudioManager*, Audio::AudioManifest*>;
  PlayerAttributeCheckHandler(UI::IConversationWidgets* view, CharacterAttributeInterpreter* attributes, IWorld& world,
                              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest)
      : _view(view), _attributes(attributes), _world(world), _audioManager(audioManager), _audioManifest(audioManifest) {}

  // The player's value the check compares with: one attribute, or for SKILL the three added.
  int32_t ResolveCheckedValue(Nodes::PlayerAttributeCheckNode::Attribute attribute);
  // lowerBound <= roll < upperBound; equal (or reversed) bounds roll the lower bound.
  int32_t Roll(int32_t lowerBound, int32_t upperBound) { return _random.Range(lowerBound, upperBound); }

 protected:
  void HandleEventNode_Impl(Nodes::PlayerAttributeCheckNode& node) override;

 private:
  UI::IConversationWidgets* _view;
  CharacterAttributeInterpreter* _attributes;
  IWorld& _world;
  Audio::IAudioManager* _audioManager;
  Audio::AudioManifest* _audioManifest;
  Engine::Random _random{Engine::Random::ClockSeed()};
};

}  // namespace Vardune::Conversations::EventHandlers
