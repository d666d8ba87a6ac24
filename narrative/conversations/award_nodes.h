/*
 * The node classes carry the award's data, and their handlers apply it to the player character and
 * show the result through the conversation widgets. Both handlers wait for the award view's
 * callback before moving on, which is why the nodes override AlwaysWaits. The free functions
 * between them map a discipline to its texts, sound and level, so that callers need no switch of
 * their own. Widgets, audio manager and manifest may be null, while the world and the conversation
 * view are required.
 */
#pragma once
// Nodes that change the player's numbers: one attribute point (fixed or the player's choice)
// and gold given or taken.
#include <array>
#include <functional>
#include <vector>

#include "narrative/conversations/award_views.h"
#include "engine/di/deps.h"
#include "narrative/conversations/conversation_event_handler.h"
#include "narrative/conversations/conversation_view.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/content/character.h"
#include "world/content/i_world.h"

namespace Vardune::Conversations::Nodes {

class AttributeAwardNode : public LinkedSpeechNode<AttributeAwardNode> {
 public:
  // The numbers are passed as plain integers to IAttributeAwardView and repeated in EnumNames
  // below, so a change here must be made in both places.
  enum class Attribute : int32_t { MIGHT = 0, RUSE = 1, ARCANE = 2, PLAYERS_CHOICE = 3 };
  Attribute attribute = Attribute::PLAYERS_CHOICE;
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Award Attribute Point"; }
  bool AlwaysWaits() const override { return true; }
};

// A negative amount takes gold.
class AwardCurrencyNode : public LinkedSpeechNode<AwardCurrencyNode> {
 public:
  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Award Currency"; }
  // No gold changes hands for an amount of 0, so nothing is shown.
  bool AlwaysWaits() const override;
  // Prefers a connected input over the field, so the amount can differ each time the node runs.
  int32_t GetCurrencyAmount() const { return GetInputValueOrDefault("_amount", _amount); }

  int32_t _amount = 0;  // input port, read with fallback
};

// What the award and rebalance lines show and play for one of the three disciplines.
struct DisciplineDisplay {
  const char* displayText;
  const char* spriteTag;
  // A pointer to a member of the manifest, to be applied to a manifest object when the sound is
  // played.
  Audio::AudioClipReference Audio::AudioManifest::*sound;
  // The value IAttributeAwardView expects, stored here because it does not match the handler's
  // prompt indices.
  AttributeAwardNode::Attribute awardViewAttribute;
};
const DisciplineDisplay& DisplayOf(Character::Discipline discipline);
// Returns a copy; changing it does not touch the player until SetLevelOf is called.
BuffableStat<int32_t> LevelOf(const PlayerCharacter& player, Character::Discipline discipline);
void SetLevelOf(PlayerCharacter& player, Character::Discipline discipline, BuffableStat<int32_t> level);
// Adds delta to both the base and the buffed level.
void AddToLevel(PlayerCharacter& player, Character::Discipline discipline, int32_t delta);
inline constexpr const char* GOLD_SPRITE_TAG = "<sprite name=\"Icon_Gold_Currency\" tint>";

}  // namespace Vardune::Conversations::Nodes

namespace Vardune::Conversations::EventHandlers {

class AttributeAwardNodeHandler : public ConversationEventHandler<Nodes::AttributeAwardNode> {
 public:
  // Prompt ids in the order the choices are listed. They are not Attribute values: Arcane is 1
  // here and 2 in the enum.
  static constexpr int32_t MIGHT_INDEX = 0;
  static constexpr int32_t ARCANE_INDEX = 1;
  static constexpr int32_t RUSE_INDEX = 2;

  using Dependencies = Engine::Deps<IWorld&, UI::IConversationView&, UI::IConversationWidgets*, Audio::IAudioManager*,
                                    Audio::AudioManifest*>;
  AttributeAwardNodeHandler(IWorld& world, UI::IConversationView& view, UI::IConversationWidgets* widgets,
                            Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);

  // Common end of the fixed and the chosen path. It acts once per node: without a stored
  // continuation it returns before changing anything.
  void OnAttributeChosen(int32_t index);

 protected:
  void HandleEventNode_Impl(Nodes::AttributeAwardNode& node) override;

 private:
  void PromptForAttributeChoice();

  IWorld& _world;
  UI::IConversationView& _view;
  UI::IConversationWidgets* _widgets;
  Audio::IAudioManager* _audioManager;
  Audio::AudioManifest* _audioManifest;
  std::vector<UI::ResponseViewPayload> _promptPayload;
  // Set when a node starts and emptied when its attribute is chosen. There is room for one, so the
  // handler serves a single award at a time.
  std::function<void()> _progressToNextCallback;
};

// Keeps no state between nodes; the node to continue from travels inside the callback given to the
// award view.
class AwardCurrencyNodeHandler : public ConversationEventHandler<Nodes::AwardCurrencyNode> {
 public:
  using Dependencies = Engine::Deps<UI::IConversationView&, UI::IConversationWidgets*, IWorld&>;
  AwardCurrencyNodeHandler(UI::IConversationView& view, UI::IConversationWidgets* widgets, IWorld& world)
      : _view(view), _widgets(widgets), _world(world) {}

 protected:
  void HandleEventNode_Impl(Nodes::AwardCurrencyNode& node) override;

 private:
  UI::IConversationView& _view;
  UI::IConversationWidgets* _widgets;
  IWorld& _world;
};

}  // namespace Vardune::Conversations::EventHandlers

// Pairs each enum number with its name. The array size is fixed at 4, so a new enumerator needs
// both a larger size and an entry.
template <>
struct Engine::Data::EnumNames<Vardune::Conversations::Nodes::AttributeAwardNode::Attribute> {
  static constexpr std::array<EnumName, 4> values{
      {{0, "MIGHT"}, {1, "RUSE"}, {2, "ARCANE"}, {3, "PLAYERS_CHOICE"}}};
};
