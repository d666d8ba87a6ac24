#pragma once
// Flow nodes: a two-way branch, a switch over numbered cases, a stand-in for logic not yet
// built, and a log line.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "narrative/nodes/vardune_node.h"

namespace Vardune::Utilties::Nodes {

class ExecutionBranch : public Engine::DataAssetOf<ExecutionBranch, LogicNode>, public IExecutableNode {
 public:
  bool condition = false;
  ExecutionFlowPort caller;
  ExecutionFlowPort trueBranch;
  ExecutionFlowPort falseBranch;

  void Describe(Engine::Data::FieldVisitor& v) override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override { return {}; }
  std::string GetDefaultNodeName() const override { return "Branch"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::STAT_CALC; }
  bool GetIsRootCaller() override { return false; }
  void Execute() override;
};

// Names of the numbered port pairs of switches and prompts: "CONDITION 3", "ACTION 3".
std::string BuildDynamicPortName(const char* prefix, int32_t index);

class SwitchNode : public Engine::DataAssetOf<SwitchNode, LogicNode>, public IExecutableNode {
 public:
  enum class Mode : int { FIRST_TRUE_CASE = 0, ALL_TRUE_CASES = 1 };
  static constexpr const char* CASE_INPUT_PORT_NAME = "CONDITION";
  static constexpr const char* CASE_OUTPUT_PORT_NAME = "ACTION";

  ExecutionFlowPort caller;
  ExecutionFlowPort defaultCase;

  // Besides its fixed ports the node has, per case index, a bool CONDITION input and a flow
  // ACTION output.
  void Describe(Engine::Data::FieldVisitor& v) override;
  void Init() override;
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort&) override { return {}; }
  std::string GetDefaultNodeName() const override { return "Switch"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_SPINNERS; }
  bool GetIsRootCaller() override { return false; }
  // Walks the cases in list order; a condition is read only when the walk reaches it.
  void Execute() override;

  static std::string BuildInputPortName(int32_t index) { return BuildDynamicPortName(CASE_INPUT_PORT_NAME, index); }
  static std::string BuildOutputPortName(int32_t index) { return BuildDynamicPortName(CASE_OUTPUT_PORT_NAME, index); }
  const std::string& GetCachedInputPortName(int32_t index);
  const std::string& GetCachedOutputPortName(int32_t index);
  void PrefillNamesCache();

  const std::vector<int32_t>& PortIndices() const { return _portIndices; }
  Mode ExecutionMode() const { return _executionMode; }

 private:
  std::vector<int32_t> _portIndices;
  Mode _executionMode = Mode::FIRST_TRUE_CASE;
  std::unordered_map<int32_t, std::string> _inputPortNamesCache;
  std::unordered_map<int32_t, std::string> _outputPortNamesCache;
};

class PlaceholderNode : public Engine::DataAssetOf<PlaceholderNode, VarduneNode>, public IExecutableNode {
 public:
  ExecutionFlowPort trigger;
  ExecutionFlowPort action;
  bool booleanValue = false;
  int32_t integerValue = 0;
  float decimalValue = 0;

  void Describe(Engine::Data::FieldVisitor& v) override;
  // The authored value of the asked port, with a warning that a stand-in answered.
  Engine::Graph::PortValue GetValue(const Engine::Graph::NodePort& port) override;
  std::string GetDefaultNodeName() const override { return "Placeholder"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return Battles::TurnPhase::INIT_SPINNERS; }
  bool GetIsRootCaller() override { return false; }
  void Execute() override;
  const std::string& GetLogMessage() const { return _logMessageOnExecution; }

 private:
  std::string _logMessageOnExecution;
};

class DebugLogEventNode : public Engine::DataAssetOf<DebugLogEventNode, ChainableActionNode<ExecutionFlowPort>> {
 public:
  Battles::TurnPhase phaseWhenRoot = Battles::TurnPhase::INIT_SPINNERS;
  std::string message;

  void Describe(Engine::Data::FieldVisitor& v) override;
  std::string GetDefaultNodeName() const override { return "Debug Log"; }
  Battles::TurnPhase GetPreferredTurnPhase() override { return phaseWhenRoot; }

 protected:
  void PerformAction() override;
};

}  // namespace Vardune::Utilties::Nodes

template <>
struct Engine::Data::EnumNames<Vardune::Utilties::Nodes::SwitchNode::Mode> {
  static constexpr std::array<EnumName, 2> values{{{0, "FIRST_TRUE_CASE"}, {1, "ALL_TRUE_CASES"}}};
};
