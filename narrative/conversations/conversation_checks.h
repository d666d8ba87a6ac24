#pragma once
// Content checks of conversation graphs beyond what loading finds: prompts whose response
// texts and IDs differ in number, repeated response IDs or switch cases, and cycles of nodes
// that continue at once without waiting for the player (running one exhausts the stack).
#include <string>
#include <vector>

#include "engine/assets/content_database.h"
#include "engine/data/content_problem.h"
#include "engine/graph/node_graph.h"

namespace Vardune::Conversations {

// Problems of one graph as (JSON pointer, message).
std::vector<Engine::Data::ContentProblem> CheckConversationGraph(const Engine::Graph::NodeGraph& graph,
                                                                 const std::string& path);

// The problems of every graph in the database, as "path: /json/pointer: message".
std::vector<std::string> CheckConversationGraphs(const Engine::ContentDatabase& database);

}  // namespace Vardune::Conversations
