#include "engine/graph/graph_reader.h"

#include <string_view>
#include <unordered_map>

#include "engine/data/json_reader.h"

namespace Engine::Graph {

namespace {

using nlohmann::json;

constexpr std::string_view kNodeKeys[] = {"id", "type", "dynamicInputs", "dynamicOutputs"};

void AddDynamicPorts(const json& entry, const char* key, Node& node, bool output, const std::string& pointer,
                     const Data::ReadContext& context) {
  auto it = entry.find(key);
  if (it == entry.end()) return;
  std::string listPointer = Data::AppendPointer(pointer, key);
  if (!it->is_array()) {
    context.Problem(listPointer, "expected an array of port names");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const json& name = (*it)[i];
    std::string at = Data::AppendPointer(listPointer, std::to_string(i));
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
      context.Problem(at, "expected a port name");
      continue;
    }
    const std::string& text = name.get_ref<const std::string&>();
    NodePort* added = output ? node.AddDynamicOutput(text) : node.AddDynamicInput(text);
    if (!added) context.Problem(at, "the node already has a port \"" + text + "\"");
  }
}

}  // namespace

void ReadGraph(const json& asset, NodeGraph& graph, const Data::TypeRegistry& types, const Data::ReadContext& context) {
  std::unordered_map<std::string, Node*> byId;
  auto nodes = asset.find("nodes");
  if (nodes != asset.end()) {
    if (!nodes->is_array()) {
      context.Problem("/nodes", "expected an array of nodes");
    } else {
      for (size_t i = 0; i < nodes->size(); ++i) {
        const json& entry = (*nodes)[i];
        std::string pointer = "/nodes/" + std::to_string(i);
        if (!entry.is_object()) {
          context.Problem(pointer, "expected a node object");
          continue;
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
          context.Problem(pointer + "/type", "missing node type");
          continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        std::unique_ptr<DataAsset> made = types.Create(typeName);
        auto* node = dynamic_cast<Node*>(made.get());
        if (!node) {
          context.Problem(pointer + "/type", made ? "\"" + typeName + "\" is not a node type"
                                                  : "unknown type \"" + typeName + "\"");
          continue;
        }
        made.release();
        Node& added = graph.AddNode(std::unique_ptr<Node>(node));
        Data::ReadFields(entry, static_cast<DataAsset&>(added), pointer, context, kNodeKeys);
        added.UpdatePorts();
        AddDynamicPorts(entry, "dynamicInputs", added, false, pointer, context);
        AddDynamicPorts(entry, "dynamicOutputs", added, true, pointer, context);
        auto id = entry.find("id");
        if (id == entry.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
          context.Problem(pointer + "/id", "missing node id");
        } else if (!byId.emplace(id->get<std::string>(), &added).second) {
          context.Problem(pointer + "/id", "duplicate node id \"" + id->get<std::string>() + "\"");
        }
      }
    }
  }

  auto connections = asset.find("connections");
  if (connections == asset.end()) return;
  if (!connections->is_array()) {
    context.Problem("/connections", "expected an array of connections");
    return;
  }
  for (size_t i = 0; i < connections->size(); ++i) {
    const json& entry = (*connections)[i];
    std::string pointer = "/connections/" + std::to_string(i);
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
      context.Problem(pointer, "expected [\"fromId.port\", \"toId.port\"]");
      continue;
    }
    NodePort* ends[2] = {nullptr, nullptr};
    for (int e = 0; e < 2; ++e) {
      const std::string& text = entry[e].get_ref<const std::string&>();
      std::string at = pointer + "/" + std::to_string(e);
      auto dot = text.find('.');
      if (dot == std::string::npos) {
        context.Problem(at, "expected \"nodeId.port\", found \"" + text + "\"");
        continue;
      }
      std::string id = text.substr(0, dot);
      std::string port = text.substr(dot + 1);
      auto node = byId.find(id);
      if (node == byId.end()) {
        context.Problem(at, "unknown node \"" + id + "\"");
        continue;
      }
      ends[e] = node->second->GetPort(port);
      if (!ends[e]) context.Problem(at, "node \"" + id + "\" has no port \"" + port + "\"");
    }
    if (!ends[0] || !ends[1]) continue;
    std::string refusal = ends[0]->ConnectionRefusal(*ends[1]);
    if (refusal.empty() && !ends[0]->IsOutput()) refusal = "a connection goes from an output to an input";
    if (!refusal.empty()) {
      context.Problem(pointer, refusal);
      continue;
    }
    ends[0]->Connect(*ends[1]);
  }
}

}  // namespace Engine::Graph
