/*
 * A data node holds the price, the level floor and the prompt texts, and its handler declares the
 * dialogue as Ask steps paired with On...Chosen steps that take the id of the choice. What one
 * step must tell the next is kept in the handler's members, not passed along: the current node,
 * the two disciplines, the buffers and the pending choice. The node has two ways out, next and
 * back, and ProgressToCancelNode takes the second. The specialisation at the end gives the Speaker
 * values their names as text.
 */
#pragma once
// Moving one attribute point to another attribute for gold, through a short dialogue of the
// speaker's lines and the player's choices.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "narrative/conversations/award_nodes.h"

namespace Vardune::Conversations::Nodes {

class AttributeRebalanceNode : public Engine::DataAssetOf<AttributeRebalanceNode, SpeechNode> {
 public:
  enum class Speaker : int32_t { CONVERSANT = 0, NARRATOR = 1 };

  ExecutionFlowPort trigger;
  Speaker speaker = Speaker::CONVERSANT;
  int32_t price = 100;
  int32_t minimumAttributeLevel = 1;
  std::string attributeToIncrementPrompt = "Which attribute do you want to increase?";
  std::string attributeToDecrementPrompt = "Which attribute do you want to take the point from?";
  std::string cancelOptionText = "Nevermind";
  ExecutionFlowPort next;  // after a completed move
  ExecutionFlowPort back;  // after a cancel, a refusal or too little gold

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Rebalance Attribute Point"; }
  bool AlwaysWaits() const override { return true; }
  // The port is named by text, so renaming the back member does not change this call and the
  // compiler will not notice a mismatch.
  void ProgressToCancelNode() { ContinueToNextPortOrEndConversation("back"); }
};

}  // namespace Vardune::Conversations::Nodes

namespace Vardune::Conversations::EventHandlers {

class AttributeRebalanceNodeHandler : public ConversationEventHandler<Nodes::AttributeRebalanceNode> {
 public:
  static constexpr const char* MIGHT_DISPLAY_TEXT = "Might";
  static constexpr const char* ARCANE_DISPLAY_TEXT = "Arcane";
  static constexpr const char* RUSE_DISPLAY_TEXT = "Ruse";

  using Dependencies = Engine::Deps<IWorld&, UI::IConversationView&, ConversationStartParams&, UI::IConversationWidgets*,
                                    Audio::IAudioManager*, Audio::AudioManifest*>;
  // The first three dependencies are stored as references and must outlive the handler. The last
  // three are pointers, so null is a possible value and each use needs a check.
  AttributeRebalanceNodeHandler(IWorld& world, UI::IConversationView& conversationView, ConversationStartParams& startParams,
                                UI::IConversationWidgets* widgets, Audio::IAudioManager* audioManager,
                                Audio::AudioManifest* audioManifest);

 protected:
  void HandleEventNode_Impl(Nodes::AttributeRebalanceNode& node) override;

 private:
  using Discipline = Character::Discipline;

  void SpeakerStatement(const std::string& text, bool requireTap, std::function<void()> onComplete);
  void NarratorStatement(const std::string& text, bool requireTap, std::function<void()> onComplete);
  // Shows the buffer; only the first choice counts.
  void ShowPrompt(std::function<void(int32_t)> onChoice);
  void AddResponse(const std::string& text);
  void AskForIncrement();
  void OnIncrementChosen(int32_t id);
  void AskForDecrement();
  void OnDecrementChosen(int32_t id);
  void AskForConfirmation();
  void OnConfirmationChosen(int32_t id);
  void Cancel(const std::string& echo);
  int32_t BaseLevel(Discipline discipline) const;

  IWorld& _world;
  UI::IConversationView& _conversationView;
  ConversationStartParams& _startParams;
  UI::IConversationWidgets* _widgets;
  Audio::IAudioManager* _audioManager;
  Audio::AudioManifest* _audioManifest;
  std::vector<UI::ResponseViewPayload> _promptBuffer;
  std::vector<Discipline> _disciplineIndexBuffer;
  // Held as an integer because Discipline itself is not used to say "none"; test for -1 before
  // casting back.
  int32_t _incrementDiscipline = -1;  // a Discipline; -1 is none
  int32_t _decrementDiscipline = -1;
  // A plain pointer that owns nothing, so the node has to exist for as long as a step may use it.
  Nodes::AttributeRebalanceNode* _currentNode = nullptr;
  std::function<void(int32_t)> _pendingChoice;
};

}  // namespace Vardune::Conversations::EventHandlers

// Repeats the numbers of Speaker by hand: a new Speaker value needs an entry here and a larger
// array size.
template <>
struct Engine::Data::EnumNames<Vardune::Conversations::Nodes::AttributeRebalanceNode::Speaker> {
  static constexpr std::array<EnumName, 2> values{{{0, "CONVERSANT"}, {1, "NARRATOR"}}};
};
