/*
 * Finds authoring mistakes in node graphs without running them. Each graph gets a pass over its
 * prompt and switch nodes, then a depth-first search for cycles made up of nodes that may continue
 * at once. The search sees flow connections and bookmark jumps as the same kind of edge. Problems
 * are collected rather than thrown, so one run reports all that these checks find, and the
 * database-wide check turns them into text.
 */
#include "narrative/conversations/conversation_checks.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/picture_checks.h"
#include "narrative/conversations/dialogue_nodes.h"
#include "narrative/nodes/flow_nodes.h"

namespace Vardune::Conversations {

namespace {

using Engine::Graph::Node;
using Engine::Graph::NodeGraph;
using Utilties::Nodes::ExecutionFlowPort;
using Utilties::Nodes::IExecutableNode;

std::string NodePointer(const NodeGraph& graph, const Node& node) {
  return "/nodes/" + std::to_string(graph.IndexOf(node));
}

// Flow nodes go on at once; so may every speech node whose handler does not always wait.
bool ContinuesAtOnce(const Node& node) {
  // Nodes that cannot be executed, such as pure value nodes, are no part of a chain and count as
  // not continuing.
  if (!dynamic_cast<const IExecutableNode*>(&node)) return false;
  auto* speech = dynamic_cast<const Nodes::SpeechNode*>(&node);
  return !speech || !speech->AlwaysWaits();
}

// The nodes an immediate node may run next: the first connection of each flow output, and a
// jump's bookmark.
std::vector<const Node*> Successors(const NodeGraph& graph, const Node& node) {
  std::vector<const Node*> next;
  for (const auto& port : node.Ports()) {
    if (!port->IsOutput() || port->ValueType() != std::type_index(typeid(ExecutionFlowPort))) continue;
    // An unconnected output has no target and adds no edge, so a chain that simply ends there is
    // no cycle.
    if (Engine::Graph::NodePort* target = port->GetConnection(0)) next.push_back(&target->GetNode());
  }
  if (auto* jump = dynamic_cast<const Nodes::JumpToBookmarkNode*>(&node)) {
    // The first bookmark in graph order with the same ID is taken, so a jump adds at most one edge
    // here; an unknown ID adds none.
    for (const auto& other : graph.Nodes()) {
      auto* bookmark = dynamic_cast<const Nodes::BookmarkNode*>(other.get());
      if (bookmark && bookmark->bookmarkID == jump->bookmarkID) {
        next.push_back(bookmark);
        break;
      }
    }
  }
  return next;
}

template <class T>
std::string FirstRepeat(const std::vector<T>& values) {
  // Each value is compared with those before it, so the result is the value whose second
  // occurrence comes earliest: 4, 7, 7, 4 gives "7". An empty string means no repeat.
  for (size_t i = 0; i < values.size(); ++i) {
    if (std::find(values.begin(), values.begin() + static_cast<long>(i), values[i]) != values.begin() + static_cast<long>(i))
      return std::to_string(values[i]);
  }
  return {};
}

void CheckCycles(const NodeGraph& graph, const std::string& path, std::vector<Engine::Data::ContentProblem>& out) {
  // NEW must stay the first enumerator: looking up an unseen node in the map inserts a zero value,
  // which has to mean NEW.
  enum class Mark { NEW, ON_PATH, DONE };
  std::unordered_map<const Node*, Mark> marks;
  struct Frame {
    const Node* node;
    std::vector<const Node*> successors;
    size_t next = 0;
  };
  for (const auto& start : graph.Nodes()) {
    if (!ContinuesAtOnce(*start) || marks[start.get()] != Mark::NEW) continue;
    // The path is kept in this vector instead of in recursive calls, so a long chain of nodes does
    // not use up the call stack.
    std::vector<Frame> stack;
    marks[start.get()] = Mark::ON_PATH;
    stack.push_back({start.get(), Successors(graph, *start)});
    while (!stack.empty()) {
      // This reference is valid until the push_back below, which may move the frames; it is
      // fetched again on every round.
      Frame& top = stack.back();
      if (top.next == top.successors.size()) {
        marks[top.node] = Mark::DONE;
        stack.pop_back();
        continue;
      }
      const Node* candidate = top.successors[top.next++];
      // A node that always waits breaks the chain, so a loop passing through one is not reported.
      if (!ContinuesAtOnce(*candidate)) continue;
      Mark& mark = marks[candidate];
      // A candidate still on the path closes a cycle. One marked DONE is skipped, as its own edges
      // have already been followed; this keeps the search linear and reports each closing edge
      // once.
      if (mark == Mark::ON_PATH) {
        std::string names;
        // The cycle starts at the candidate's frame, not at the bottom of the stack. With the path
        // A, B, C and an edge from C to B, the message reads "B" -> "C" -> "B".
        auto from = std::find_if(stack.begin(), stack.end(), [&](const Frame& f) { return f.node == candidate; });
        for (auto it = from; it != stack.end(); ++it) names += "\"" + it->node->Name() + "\" -> ";
        names += "\"" + candidate->Name() + "\"";
        out.push_back({path, NodePointer(graph, *candidate),
                       "these nodes continue at once in a cycle and never wait for the player: " + names});
      } else if (mark == Mark::NEW) {
        mark = Mark::ON_PATH;
        stack.push_back({candidate, Successors(graph, *candidate)});
      }
    }
  }
}

}  // namespace

std::vector<Engine::Data::ContentProblem> CheckConversationGraph(const NodeGraph& graph, const std::string& path) {
  std::vector<Engine::Data::ContentProblem> problems;
  for (const auto& node : graph.Nodes()) {
    if (auto* prompt = dynamic_cast<const Nodes::PromptNode*>(node.get())) {
      // Three texts with two IDs are reported here; the repeat check below still runs on the IDs.
      if (prompt->RawResponses().size() != prompt->ResponseIDs().size()) {
        problems.push_back({path, NodePointer(graph, *prompt),
                            "the prompt has " + std::to_string(prompt->RawResponses().size()) + " responses but " +
                                std::to_string(prompt->ResponseIDs().size()) + " response IDs"});
      }
      std::string repeat = FirstRepeat(prompt->ResponseIDs());
      if (!repeat.empty()) problems.push_back({path, NodePointer(graph, *prompt) + "/_responseIDs", "response ID " + repeat + " appears twice"});
    } else if (auto* branch = dynamic_cast<const Utilties::Nodes::SwitchNode*>(node.get())) {
      std::string repeat = FirstRepeat(branch->PortIndices());
      if (!repeat.empty()) problems.push_back({path, NodePointer(graph, *branch) + "/_portIndices", "case " + repeat + " appears twice"});
    }
  }
  CheckCycles(graph, path, problems);
  return problems;
}

std::vector<std::string> CheckConversationGraphs(const Engine::ContentDatabase& database) {
  std::vector<std::string> texts;
  for (Engine::DataAsset* asset : database.Assets()) {
    // The cast is to the general graph type, so graphs other than conversations are checked too.
    auto* graph = dynamic_cast<const NodeGraph*>(asset);
    if (!graph) continue;
    // An asset without a known path is reported under its name.
    const std::string* path = database.PathOf(asset->SourceReference().AssetGUID());
    for (const auto& problem : CheckConversationGraph(*graph, path ? *path : asset->Name())) texts.push_back(problem.Text());
  }
  return texts;
}

}  // namespace Vardune::Conversations
