#pragma once
// The conversation nodes that talk: statements, prompts with their responses, and the
// attribute check a response may lead into.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "narrative/conversations/conversation_nodes.h"

namespace Vardune::Conversations::Nodes {

class StatementNode : public Engine::DataAssetOf<StatementNode, SpeechNode> {
 public:
  enum class Speaker : int { PLAYER = 0, CONVERSANT = 1, NARRATOR = 2, OTHER = 3 };

  ExecutionFlowPort trigger;
  Speaker speaker = Speaker::CONVERSANT;
  Character::AssetReference other;  // read only through its connection
  std::string statement;
  ExecutionFlowPort next;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Statement"; }
  bool AlwaysWaits() const override { return true; }
  // The reference delivered to `other`, or an empty one.
  Character::AssetReference GetOtherCharacterReference() const;
};

class PlayerAttributeCheckNode : public Engine::DataAssetOf<PlayerAttributeCheckNode, SpeechNode> {
 public:
  enum class Attribute : int { MIGHT = 0, RUSE = 1, ARCANE = 2, SKILL = 3 };

  ExecutionFlowPort trigger;
  Attribute attribute = Attribute::MIGHT;
  int32_t lowerBound = 0;
  int32_t upperBound = 0;
  ExecutionFlowPort passed;
  ExecutionFlowPort failed;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Attribute Check"; }
  bool AlwaysWaits() const override { return true; }
  void ExecutePassedResult() { ContinueToNextPortOrEndConversation("passed"); }
  void ExecuteFailedResult() { ContinueToNextPortOrEndConversation("failed"); }
};

}  // namespace Vardune::Conversations::Nodes

namespace Engine::Data { class TypeRegistry; }

namespace Vardune::Conversations::Nodes {

// The check, notification, award, rebalance and world-effect node types.
void RegisterDialogueTypes(Engine::Data::TypeRegistry& registry);

}  // namespace Vardune::Conversations::Nodes

namespace Vardune::Conversations::UI {

// One response as the prompt view shows it; the button expands the message's tags.
struct ResponseViewPayload {
  std::string message;
  int32_t responseID = 0;
  bool isAttributeCheck = false;
  int32_t minAttributeBound = 0;
  int32_t maxAttributeBound = 0;
  Nodes::PlayerAttributeCheckNode::Attribute attribute = Nodes::PlayerAttributeCheckNode::Attribute::MIGHT;
};

}  // namespace Vardune::Conversations::UI

namespace Vardune::Conversations::Nodes {

// Each response ID has a bool CONDITION input and a flow ACTION output; there is no `next`.
class PromptNode : public Engine::DataAssetOf<PromptNode, SpeechNode> {
 public:
  static constexpr const char* RESPONSE_INPUT_PORT_NAME = "CONDITION";
  static constexpr const char* RESPONSE_OUTPUT_PORT_NAME = "ACTION";

  ExecutionFlowPort trigger;
  bool allowExit = false;

  void Describe(Engine::Data::FieldVisitor& v) override;
  void Init() override;
  std::string GetDefaultNodeName() const override { return "Prompt"; }
  bool AlwaysWaits() const override { return true; }

  // Adds a payload per response whose condition holds (unconnected: it does) and returns
  // how many it added.
  int GetResponses(std::vector<UI::ResponseViewPayload>& buffer);
  PlayerAttributeCheckNode* GetAttributeCheckForRepsonseID(int32_t id);
  // The response text of the ID, or null.
  const std::string* GetResponseWithID(int32_t id) const;
  // Goes on at the ACTION port of the ID, finishing the conversation when it leads nowhere.
  void ContinueWithResponse(int32_t id);
  bool EvaluateResponseWIthIDIsAccessible(int32_t id);
  const std::vector<std::string>& RawResponses() const { return _responses; }
  const std::vector<int32_t>& ResponseIDs() const { return _responseIDs; }

  const std::string& GetCachedInputPortName(int32_t id);
  const std::string& GetCachedOutputPortName(int32_t id);

 private:
  std::vector<std::string> _responses;
  std::vector<int32_t> _responseIDs;
  std::unordered_map<int32_t, std::string> _inputPortNameCache;
  std::unordered_map<int32_t, std::string> _outputPortNameCache;
};

}  // namespace Vardune::Conversations::Nodes

template <>
struct Engine::Data::EnumNames<Vardune::Conversations::Nodes::StatementNode::Speaker> {
  static constexpr std::array<EnumName, 4> values{{{0, "PLAYER"}, {1, "CONVERSANT"}, {2, "NARRATOR"}, {3, "OTHER"}}};
};
template <>
struct Engine::Data::EnumNames<Vardune::Conversations::Nodes::PlayerAttributeCheckNode::Attribute> {
  static constexpr std::array<EnumName, 4> values{{{0, "MIGHT"}, {1, "RUSE"}, {2, "ARCANE"}, {3, "SKILL"}}};
};
