/*
 * Gives statements, attribute checks and prompts their ports, fields and lookups. A prompt keeps
 * texts and IDs in two parallel lists, matched by index, and derives a condition input and an
 * action output from each ID. Offering responses reads the condition ports; answering one follows
 * its action port. Both go through cached port names, which Init rebuilds from the ID list.
 */
#include "narrative/conversations/dialogue_nodes.h"

#include <algorithm>

#include "narrative/nodes/flow_nodes.h"

namespace Vardune::Conversations::Nodes {

using Utilties::Nodes::BuildDynamicPortName;
using Utilties::Nodes::DeclarePort;
using Utilties::Nodes::FlowInputAttribute;
using Utilties::Nodes::FlowOutputAttribute;
using Utilties::Nodes::SingleInputAttribute;

void StatementNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<FlowInputAttribute>(v, "trigger", trigger);
  v.Field("speaker", speaker);
  DeclarePort<SingleInputAttribute>(v, "other", other);
  v.Field("statement", statement);
  DeclarePort<FlowOutputAttribute>(v, "next", next);
}

Character::AssetReference StatementNode::GetOtherCharacterReference() const {
  return Character::AssetReference(GetInputValue<Engine::AssetReference>("other", Engine::AssetReference()));
}

void PlayerAttributeCheckNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<FlowInputAttribute>(v, "trigger", trigger);
  v.Field("attribute", attribute);
  v.Field("lowerBound", lowerBound);
  v.Field("upperBound", upperBound);
  DeclarePort<FlowOutputAttribute>(v, "passed", passed);
  DeclarePort<FlowOutputAttribute>(v, "failed", failed);
}

void PromptNode::Describe(Engine::Data::FieldVisitor& v) {
  DeclarePort<FlowInputAttribute>(v, "trigger", trigger);
  v.Field("_responses", _responses);
  v.Field("_responseIDs", _responseIDs);
  v.Field("allowExit", allowExit);
  // Runs after the _responseIDs field, so a visitor that writes fields has already filled the list
  // from which the ports are made.
  for (size_t i = 0; i < _responseIDs.size(); ++i) {
    int32_t id = _responseIDs[i];
    // A repeated ID has one port pair; the content check reports the repeat.
    auto before = _responseIDs.begin() + static_cast<long>(i);
    // Searches only the IDs before this one. With IDs 3, 5, 3 the last entry finds the first 3 and
    // is skipped, leaving ports for 3 and 5.
    if (std::find(_responseIDs.begin(), before, id) != before) continue;
    v.Port(BuildDynamicPortName(RESPONSE_INPUT_PORT_NAME, id).c_str(), SingleInputAttribute::ATTRIBUTE, typeid(bool));
    v.Port(BuildDynamicPortName(RESPONSE_OUTPUT_PORT_NAME, id).c_str(), FlowOutputAttribute::ATTRIBUTE,
           typeid(ExecutionFlowPort));
  }
}

void PromptNode::Init() {
  SpeechNode::Init();
  // Drops names left from an earlier ID list. IDs missing here are still added on demand by the
  // getters below.
  _inputPortNameCache.clear();
  _outputPortNameCache.clear();
  for (int32_t id : _responseIDs) {
    _inputPortNameCache[id] = BuildDynamicPortName(RESPONSE_INPUT_PORT_NAME, id);
    _outputPortNameCache[id] = BuildDynamicPortName(RESPONSE_OUTPUT_PORT_NAME, id);
  }
}

const std::string& PromptNode::GetCachedInputPortName(int32_t id) {
  auto it = _inputPortNameCache.find(id);
  if (it == _inputPortNameCache.end())
    it = _inputPortNameCache.emplace(id, BuildDynamicPortName(RESPONSE_INPUT_PORT_NAME, id)).first;
  // The reference stays valid when more names are added, as an unordered_map does not move its
  // elements, but Init invalidates it.
  return it->second;
}

const std::string& PromptNode::GetCachedOutputPortName(int32_t id) {
  auto it = _outputPortNameCache.find(id);
  if (it == _outputPortNameCache.end())
    it = _outputPortNameCache.emplace(id, BuildDynamicPortName(RESPONSE_OUTPUT_PORT_NAME, id)).first;
  return it->second;
}

PlayerAttributeCheckNode* PromptNode::GetAttributeCheckForRepsonseID(int32_t id) {
  Engine::Graph::NodePort* port = GetOutputPort(GetCachedOutputPortName(id));
  if (!port || !port->IsConnected()) return nullptr;
  // Looks only at the node directly behind the first connection. A check reached through a
  // bookmark, for instance, is not found, and the response counts as an ordinary one.
  return dynamic_cast<PlayerAttributeCheckNode*>(&port->GetConnection(0)->GetNode());
}

// Appends without clearing, so the result equals the buffer size only if the buffer came in empty.
int PromptNode::GetResponses(std::vector<UI::ResponseViewPayload>& buffer) {
  int added = 0;
  // Responses without an ID (lists of different lengths) are left out.
  size_t count = std::min(_responses.size(), _responseIDs.size());
  for (size_t i = 0; i < count; ++i) {
    int32_t id = _responseIDs[i];
    if (!GetInputValueOrDefault(GetCachedInputPortName(id), true)) continue;
    UI::ResponseViewPayload payload;
    payload.message = _responses[i];
    payload.responseID = id;
    if (PlayerAttributeCheckNode* check = GetAttributeCheckForRepsonseID(id)) {
      payload.isAttributeCheck = true;
      payload.minAttributeBound = check->lowerBound;
      payload.maxAttributeBound = check->upperBound;
      payload.attribute = check->attribute;
    }
    buffer.push_back(std::move(payload));
    ++added;
  }
  return added;
}

const std::string* PromptNode::GetResponseWithID(int32_t id) const {
  size_t count = std::min(_responses.size(), _responseIDs.size());
  for (size_t i = 0; i < count; ++i) {
    // For a repeated ID the first text wins. The pointer leads into _responses and is valid only
    // while that list is unchanged.
    if (_responseIDs[i] == id) return &_responses[i];
  }
  return nullptr;
}

void PromptNode::ContinueWithResponse(int32_t id) { ContinueToNextPortOrEndConversation(GetCachedOutputPortName(id)); }

bool PromptNode::EvaluateResponseWIthIDIsAccessible(int32_t id) {
  // The same test GetResponses applies, so an unconnected condition counts as accessible here too.
  return GetInputValueOrDefault(GetCachedInputPortName(id), true);
}

}  // namespace Vardune::Conversations::Nodes
