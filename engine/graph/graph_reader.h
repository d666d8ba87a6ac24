#pragma once
// Reads the nodes and connections of a graph asset:
//   "nodes": [{"id": "n1", "type": "Add", "name": "sum", ...fields}]   (authoring order)
//   "connections": [["n1.result", "n2.a"]]                               (output, then input)
// Nodes may list extra ports by name in "dynamicInputs" and "dynamicOutputs". Problems go to
// the context at their JSON pointers; references in node fields are collected for resolving.
#include <nlohmann/json.hpp>

#include "engine/data/content_problem.h"
#include "engine/data/type_registry.h"
#include "engine/graph/node_graph.h"

namespace Engine::Graph {

void ReadGraph(const nlohmann::json& asset, NodeGraph& graph, const Data::TypeRegistry& types,
               const Data::ReadContext& context);

}  // namespace Engine::Graph
