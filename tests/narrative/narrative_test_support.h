/*
 * Turns JSON text into ready graphs and stands in for the view and the navigation of a
 * conversation. ReadGraphText builds and initialises a graph from the types registered in Types.
 * During a run, handlers ask the recording view for statement and prompt views; these write to its
 * transcript and keep the continuation or callback that moves the conversation on. Tap and Choose
 * run it, so a test sets the pace. The statement and prompt views refer to the recording view's
 * transcript, so they must not outlive it.
 */
#pragma once
// Test helpers for graphs and conversations: graphs read from JSON text, a graph kind that
// offers state and a container, a view that keeps a transcript and can tap or choose, and a
// navigation hub that counts what it is asked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/content_problem.h"
#include "engine/data/type_registry.h"
#include "engine/graph/graph_reader.h"
#include "narrative/conversations/conversation_navigation.h"
#include "narrative/conversations/conversation_types.h"
#include "narrative/conversations/conversation_view.h"
#include "narrative/conversations/tag_parser.h"
#include "narrative/nodes/constrained_node_graph.h"
#include "narrative/tutorials/tutorial.h"
#include "world/state/state_variable.h"

namespace NarrativeTest {

using namespace Vardune;

// Built on the first call and shared from then on; it is const, so one test cannot change the
// types for another.
inline const Engine::Data::TypeRegistry& Types() {
  static const Engine::Data::TypeRegistry registry = [] {
    Engine::Data::TypeRegistry r;
    Conversations::RegisterConversationTypes(r);
    Tutorials::RegisterTutorialTypes(r);
    return r;
  }();
  return registry;
}

// A graph kind that offers whatever the test gives it.
class TestGraph : public Engine::DataAssetOf<TestGraph, Utilties::Nodes::ConstrainedNodeGraph>,
                  public Utilties::Nodes::IGlobalStateProviderGraph,
                  public Utilties::Nodes::ILocalStateProviderGraph,
                  public Utilties::Nodes::IContainerProviderGraph {
 public:
  GameState::IStateProvider* global = nullptr;
  GameState::IStateProvider* local = nullptr;
  Engine::DiContainer* container = nullptr;
  GameState::IStateProvider* GetGlobalStateProvider() override { return global; }
  GameState::IStateProvider* GetLocalStateProvider() override { return local; }
  Engine::DiContainer* Container() override { return container; }
};

// Reads nodes and connections (the asset's other keys are ignored) and initialises the nodes.
template <class G>
std::unique_ptr<G> ReadGraphText(const std::string& text, std::vector<std::string>* problemsOut = nullptr) {
  // Text that is not valid JSON throws from the parser. Content problems do not: the graph is
  // returned in spite of them, and they either go to the caller's list or fail the test.
  auto graph = std::make_unique<G>();
  graph->SetName("test graph");
  std::vector<Engine::Data::ContentProblem> problems;
  std::vector<Engine::Data::ReferenceSite> references;
  Engine::Data::ReadContext context{"test.json", &problems, &references};
  Engine::Graph::ReadGraph(nlohmann::json::parse(text), *graph, Types(), context);
  graph->InitNodes();
  if (problemsOut) {
    for (auto& p : problems) problemsOut->push_back(p.Text());
  } else {
    for (auto& p : problems) ADD_FAILURE() << p.Text();
  }
  return graph;
}

// The node of the graph with the given name.
template <class T = Engine::Graph::Node>
T& NodeNamed(const Engine::Graph::NodeGraph& graph, const std::string& name) {
  // Goes by name and type together: a node with the name but another type is passed over and the
  // search goes on.
  for (const auto& node : graph.Nodes()) {
    if (node->Name() == name)
      if (auto* typed = dynamic_cast<T*>(node.get())) return *typed;
  }
  ADD_FAILURE() << "no node " << name;
  // A reference cannot be null, so after recording the failure the function has to throw to leave.
  throw std::runtime_error("no node " + name);
}

template <class T>
std::shared_ptr<T> Borrow(T& object) {
  // The empty deleter leaves ownership with the caller, so the object has to outlive all copies of
  // the pointer.
  return std::shared_ptr<T>(&object, [](T*) {});
}

class RecordingStatementView : public Conversations::UI::IStatementView {
 public:
  RecordingStatementView(std::vector<std::string>& transcript, std::string speaker,
                         const Conversations::TagSystem::TagParser* parser)
      : _transcript(transcript), _speaker(std::move(speaker)), _parser(parser) {}
  void DisplayStatement(const std::string& message, const AtlasedSpriteReference&, bool, bool requireTap,
                        std::function<void()> onComplete, const std::string& speakerName, bool) override {
    // The statement view expands tags before it shows the text.
    _transcript.push_back(_speaker + (speakerName.empty() ? "" : " " + speakerName) + ": " +
                          (_parser ? _parser->Parse(message) : message));
    // Without a tap the continuation runs at once, inside this call. The line is already recorded
    // by then, so lines from what follows come after it.
    if (requireTap) {
      pending = std::move(onComplete);
    } else if (onComplete) {
      onComplete();
    }
  }
  Engine::RectTransform& ViewRect() override { return rect; }
  std::function<void()> pending;
  Engine::RectTransform rect;

 private:
  std::vector<std::string>& _transcript;
  std::string _speaker;
  const Conversations::TagSystem::TagParser* _parser;
};

class RecordingPromptView : public Conversations::UI::IPromptView {
 public:
  explicit RecordingPromptView(std::vector<std::string>& transcript) : _transcript(transcript) {}
  void DisplayResponses(const std::vector<Conversations::UI::ResponseViewPayload>& payloads, int count,
                        std::function<void(int32_t)> onSelected) override {
    std::string line = "PROMPT:";
    shown.clear();
    // The count limits how many payloads are offered and must not exceed their number. Two
    // responses give "PROMPT: [4] Lift it. [7] Leave."
    for (int i = 0; i < count; ++i) {
      line += " [" + std::to_string(payloads[i].responseID) + "] " + payloads[i].message;
      shown.push_back(payloads[i]);
    }
    _transcript.push_back(line);
    callback = std::move(onSelected);
  }
  // Counts the call but keeps the callback and the payloads, so a test can still read them
  // afterwards.
  void Hide() override { ++hides; }
  Engine::RectTransform& ViewRect() override { return rect; }
  std::function<void(int32_t)> callback;
  std::vector<Conversations::UI::ResponseViewPayload> shown;
  int hides = 0;
  Engine::RectTransform rect;

 private:
  std::vector<std::string>& _transcript;
};

// Keeps what the handlers show as lines ("CONVERSANT Ann: Hello", "PROMPT: [1] Yes") and lets
// the test tap the newest statement or choose a response, as the player would.
class RecordingConversationView : public Conversations::UI::IConversationView {
 public:
  using Speaker = Conversations::Nodes::StatementNode::Speaker;

  Conversations::UI::IStatementView& GetStatementView(Speaker speaker) override {
    // Follows the order of the Speaker values, since the number is used as the index; one outside
    // the four shows as "?".
    static const char* const NAMES[] = {"PLAYER", "CONVERSANT", "NARRATOR", "OTHER"};
    int index = static_cast<int>(speaker);
    // A new view per request, held by pointer so that earlier references survive the vector's
    // growth. The parser pointer is copied in here, so it has to be set before a view is
    // requested.
    statements.push_back(
        std::make_unique<RecordingStatementView>(transcript, index >= 0 && index < 4 ? NAMES[index] : "?", parser));
    return *statements.back();
  }
  Conversations::UI::IPromptView& GetPromptView() override {
    promptRequested = true;
    return prompt;
  }
  void InsertViewInColumn(Engine::RectTransform&) override { ++insertions; }
  bool HasRequestedView() const override { return !statements.empty() || promptRequested; }
  void AppendViewInColumn(Engine::RectTransform&) override { ++appends; }

  // Runs the pending continuation of the newest statement; false when none waits.
  bool Tap() {
    for (auto it = statements.rbegin(); it != statements.rend(); ++it) {
      if ((*it)->pending) {
        // Taken out and cleared first, because the continuation may request more views. That can
        // move the vector's storage and make the iterator invalid, so nothing uses it after the
        // call.
        auto continuation = std::move((*it)->pending);
        (*it)->pending = nullptr;
        continuation();
        return true;
      }
    }
    return false;
  }
  void Choose(int32_t id) {
    ASSERT_TRUE(prompt.callback) << "no prompt shown";
    // Copied because the choice may show another prompt, which would overwrite the stored callback
    // while it is still running.
    auto callback = prompt.callback;
    callback(id);
  }

  const Conversations::TagSystem::TagParser* parser = nullptr;
  std::vector<std::string> transcript;
  std::vector<std::unique_ptr<RecordingStatementView>> statements;
  RecordingPromptView prompt{transcript};
  int insertions = 0;
  int appends = 0;
  bool promptRequested = false;
};

class RecordingNavigation : public Conversations::IConversationNavigation {
 public:
  void OpenConversation(const Conversations::Conversation::AssetReference& conversation,
                        const Character::AssetReference& conversant, bool delay) override {
    // Joins the keys as conversation|conversant, with |delay at the end for a delayed opening.
    opened.push_back(conversation.RuntimeKey() + "|" + conversant.RuntimeKey() + (delay ? "|delay" : ""));
  }
  void ExitConversation() override {
    // Counted before the hook runs, so the hook sees the new total.
    ++exits;
    if (onExit) onExit();
  }
  int exits = 0;
  std::vector<std::string> opened;
  std::function<void()> onExit;
};

}  // namespace NarrativeTest
