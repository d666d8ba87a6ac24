// Node graphs: a 10,000-node value graph read through its ports, a 1,000-statement
// conversation played through a recording view, and one port read through one connection
// (goal: under 100 ns).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/fake_asset_loader.h"
#include "engine/di/container.h"
#include "narrative/conversations/conversation_interpreter.h"
#include "narrative/conversations/dialogue_handlers.h"
#include "narrative/conversations/tag_parser.h"
#include "narrative/nodes/value_nodes.h"
#include "world/content/character.h"

namespace {

using namespace Vardune;
using namespace Vardune::Utilties::Nodes;

class Graph : public Engine::DataAssetOf<Graph, ConstrainedNodeGraph> {};

// Both ports must exist under the given names, since the pointers are used unchecked. The link
// runs from an output to an input.
void Connect(Engine::Graph::Node& from, const char* out, Engine::Graph::Node& to, const char* in) {
  from.GetOutputPort(out)->Connect(*to.GetInputPort(in));
}

// 100 chains of 100 nodes: a constant, then clamps and lerps each fed by the one before.
void BM_ValueGraph10000Nodes(benchmark::State& state) {
  Graph graph;
  std::vector<Engine::Graph::NodePort*> ends;
  for (int chain = 0; chain < 100; ++chain) {
    // Every chain starts from its own number, so the chains carry different values. In chain 99
    // the clamp passes 99 on and the first lerp gives 54.5, halfway to 10; the next lerp gives
    // 32.25.
    auto& start = graph.AddNode<FloatValueNode>();
    start.value = static_cast<float>(chain);
    Engine::Graph::Node* previous = &start;
    const char* previousOut = "value";
    for (int i = 1; i < 100; ++i) {
      // Odd places are clamps and even ones lerps, so a chain is one constant, 50 clamps and 49
      // lerps. The output's name is carried along because the node types name theirs differently.
      if (i % 2) {
        auto& clamp = graph.AddNode<ClampNode>();
        clamp.minValue = 0;
        clamp.maxValue = 1000;
        Connect(*previous, previousOut, clamp, "unclampedValue");
        previous = &clamp;
        previousOut = "clampedValue";
      } else {
        auto& lerp = graph.AddNode<LerpNode>();
        lerp.b = 10;
        lerp.t = 0.5f;
        Connect(*previous, previousOut, lerp, "a");
        previous = &lerp;
        previousOut = "value";
      }
    }
    ends.push_back(previous->GetOutputPort(previousOut));
  }
  for (auto _ : state) {
    float sum = 0;
    // Only the last port of each chain is read; its value depends on the whole chain behind it.
    // The result is dereferenced, so each end has to yield a float.
    for (auto* end : ends) sum += *end->GetValue().Get<float>();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(graph.Nodes().size()));
}
BENCHMARK(BM_ValueGraph10000Nodes)->Unit(benchmark::kMicrosecond);

// The smallest node with one input port, there to be the reading end of a connection.
struct Reader : Engine::DataAssetOf<Reader, VarduneNode> {
  int32_t input = 0;
  void Describe(Engine::Data::FieldVisitor& v) override { DeclarePort<SingleInputAttribute>(v, "input", input); }
  std::string GetDefaultNodeName() const override { return "Reader"; }
};

void BM_PortReadThroughOneConnection(benchmark::State& state) {
  Graph graph;
  auto& source = graph.AddNode<IntValueNode>();
  source.value = 7;
  auto& reader = graph.AddNode<Reader>();
  Connect(source, "value", reader, "input");
  // The connection supplies 7. The reader's own 0 is passed only as the value for an unconnected
  // port.
  for (auto _ : state) benchmark::DoNotOptimize(reader.GetInputValueOrDefault("input", reader.input));
}
BENCHMARK(BM_PortReadThroughOneConnection);

// A view that keeps the transcript and lets the loop tap.
class TapView : public Conversations::UI::IConversationView, public Conversations::UI::IStatementView {
 public:
  // One object serves every speaker, so the whole conversation lands in a single transcript.
  IStatementView& GetStatementView(Conversations::Nodes::StatementNode::Speaker) override { return *this; }
  // The benchmark's graph holds only an entry and statements, so asking for a prompt means the
  // setup is wrong and stops the program.
  Conversations::UI::IPromptView& GetPromptView() override { std::abort(); }
  void InsertViewInColumn(Engine::RectTransform&) override {}
  void AppendViewInColumn(Engine::RectTransform&) override {}
  void DisplayStatement(const std::string& message, const AtlasedSpriteReference&, bool, bool,
                        std::function<void()> onComplete, const std::string& name, bool) override {
    transcript.push_back(name + ": " + message);
    // Held back instead of called at once, so the conversation waits here until Tap.
    pending = std::move(onComplete);
  }
  Engine::RectTransform& ViewRect() override { return rect; }
  // Finishes the statement on show and returns false when none is waiting, which is what ends the
  // benchmark's loop.
  bool Tap() {
    if (!pending) return false;
    // The callback is taken out and the slot cleared before it runs, because it can display the
    // next statement and fill the slot again. Clearing afterwards would lose that statement and
    // end the conversation early.
    auto next = std::move(pending);
    pending = nullptr;
    next();
    return true;
  }
  std::vector<std::string> transcript;
  std::function<void()> pending;
  Engine::RectTransform rect;
};

// Offers just a player and a state directory. Every object lookup comes back empty.
class World : public IWorld {
 public:
  PlayerCharacter player;
  GameState::GlobalStateDirectory state{{}};
  bool IsLoaded() const override { return true; }
  PlayerCharacter* GetPlayerCharacter() override { return &player; }
  bool CheckGuidIsValid(const std::string&) const override { return false; }
  Engine::DataAsset* GetWorldObject(const Engine::AssetReference&, bool) override { return nullptr; }
  const void* GetAllReferencesOfType(std::type_index) const override { return nullptr; }
  GameState::IStateProvider* GetStateProvider() override { return &state; }
};

// Opening another conversation does nothing, and exits are only counted, so playing never leaves
// this graph.
class Navigation : public Conversations::IConversationNavigation {
 public:
  void OpenConversation(const Conversations::Conversation::AssetReference&, const Character::AssetReference&, bool) override {}
  void ExitConversation() override { ++exits; }
  int exits = 0;
};

void BM_Conversation1000Statements(benchmark::State& state) {
  using namespace Vardune::Conversations;
  const Conversation::AssetReference reference("0123456789abcdef0123456789abcdef");
  auto graph = std::make_unique<Conversation>();
  Engine::Graph::Node* previous = &graph->AddNode<Nodes::EntryNode>();
  for (int i = 0; i < 1000; ++i) {
    auto& statement = graph->AddNode<Nodes::StatementNode>();
    statement.speaker = Nodes::StatementNode::Speaker::PLAYER;
    // Each line carries a tag, so the parser has something to replace in every statement.
    statement.statement = "Line " + std::to_string(i) + " for @PLAYER_NAME@.";
    Connect(*previous, "next", statement, "trigger");
    previous = &statement;
  }
  // Must come before the graph is handed to the loader, since the move leaves this pointer empty.
  // The previous pointer is not used after that either.
  graph->InitNodes();
  Engine::FakeAssetLoader loader;
  loader.Add(reference, std::move(graph));
  World world;
  TagSystem::DynamicTagResolver dynamicTags(world);
  TagSystem::TagParser parser(world.state, dynamicTags);
  Navigation navigation;
  Engine::DiContainer container("conversation");
  ConversationStartParams params;
  params.conversation = reference;

  for (auto _ : state) {
    // View, handler and interpreter are new for each pass, so the transcript starts empty. They
    // are declared in order of use, which destroys the interpreter before the handler and view it
    // was given.
    TapView view;
    EventHandlers::StatementNodeHandler statements(view, params, world);
    ConversationInterpreter interpreter(params, {&statements}, nullptr, world, navigation, parser, container, loader);
    interpreter.Initialize();
    // Tapping goes on until a tap leaves no statement waiting, so the number of statements is not
    // written into the loop.
    while (view.Tap()) {
    }
    benchmark::DoNotOptimize(view.transcript.size());
    // Called while the handler and view still exist, and counted in the measured time.
    interpreter.LateDispose();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Conversation1000Statements)->Unit(benchmark::kMillisecond);

}  // namespace
