// Every node type the game registers is used by the bundled content, and tests/content_coverage.md
// lists which content files use it. A new node type with no content, or a table that no longer
// matches the content, fails here; VARDUNE_UPDATE_COVERAGE=1 rewrites the table from the content.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devtools/starters/debug_scenes.h"
#include "engine/core/runtime.h"
#include "engine/data/type_registry.h"
#include "engine/graph/node.h"
#include "engine/services/engine_services.h"
#include "game/game_boot.h"

namespace {

namespace fs = std::filesystem;

struct Use {
  std::set<std::string> graphKinds;  // the asset types whose graphs hold the node
  std::vector<std::string> files;
};

// Node type name -> where the content uses it. Only graph assets ("nodes" with typed entries) count.
std::map<std::string, Use> NodeUses(const fs::path& content) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(content))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::map<std::string, Use> uses;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array()) continue;
    const std::string kind = doc.value("type", std::string());
    const std::string rel = fs::relative(file, content).generic_string();
    for (const auto& node : doc["nodes"]) {
      if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) continue;
      Use& use = uses[node["type"].get<std::string>()];
      use.graphKinds.insert(kind);
      if (use.files.empty() || use.files.back() != rel) use.files.push_back(rel);
    }
  }
  return uses;
}

// The registry answers by name only, so the names come from the game's registrations in its
// sources; each is then confirmed with the registry the game builds, and kept when it makes a node.
std::vector<std::string> RegisteredNodeTypes(const Engine::Data::TypeRegistry& types) {
  std::set<std::string> names;
  for (const char* folder : {"world", "screens", "narrative", "battles", "devtools", "game"}) {
    for (const auto& e : fs::recursive_directory_iterator(fs::path(VARDUNE_SOURCE_DIR) / folder)) {
      if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      // Each ".Register<Type>("Name")": the name is the first quoted text after the type.
      for (size_t at = source.find(".Register<"); at != std::string::npos; at = source.find(".Register<", at + 1)) {
        const size_t open = source.find(">(\"", at);
        const size_t close = open == std::string::npos ? open : source.find('"', open + 3);
        if (close != std::string::npos && source.find(';', at) > close) names.insert(source.substr(open + 3, close - open - 3));
      }
    }
  }
  std::vector<std::string> nodes;
  for (const std::string& name : names) {
    auto made = types.Create(name);
    if (dynamic_cast<Engine::Graph::Node*>(made.get())) nodes.push_back(name);
  }
  return nodes;
}

std::string Table(const std::vector<std::string>& nodeTypes, const std::map<std::string, Use>& uses) {
  std::ostringstream out;
  out << "# Node types in the bundled content\n\n"
      << "Every node type the game registers, the kinds of graph that hold it in `content/` and the files\n"
      << "that use it (the first three, with the count of the rest). The effect kinds are their nodes: each\n"
      << "effect action node makes one kind of lasting effect or buff. Kept by\n"
      << "`tests/world/content_coverage_test.cpp`; `VARDUNE_UPDATE_COVERAGE=1` rewrites it.\n\n"
      << "| node type | graphs | content files |\n|---|---|---|\n";
  for (const std::string& type : nodeTypes) {
    auto it = uses.find(type);
    out << "| `" << type << "` | ";
    if (it == uses.end()) {
      out << "| **none** |\n";
      continue;
    }
    std::string kinds;
    for (const std::string& k : it->second.graphKinds) kinds += (kinds.empty() ? "" : ", ") + k;
    out << kinds << " | ";
    const auto& files = it->second.files;
    for (size_t i = 0; i < files.size() && i < 3; ++i) out << (i ? ", " : "") << "`" << files[i] << "`";
    if (files.size() > 3) out << " and " << files.size() - 3 << " more";
    out << " |\n";
  }
  return out.str();
}

TEST(ContentCoverage, EveryRegisteredNodeTypeIsUsedByTheBundledContentAndTheTableSaysWhere) {
  Engine::Runtime runtime;
  Engine::EngineServices services{runtime};
  const fs::path content = fs::path(VARDUNE_SOURCE_DIR) / "content";
  runtime.GetAppInfo().contentPath = content.string();
  Vardune::Boot::RegisterGame(runtime);
  Vardune::Tests::RegisterDebugSceneTypes(services.Types());

  const std::vector<std::string> nodeTypes = RegisteredNodeTypes(services.Types());
  ASSERT_FALSE(nodeTypes.empty());
  const auto uses = NodeUses(content);
  for (const std::string& type : nodeTypes) EXPECT_TRUE(uses.count(type)) << type << " is used by no bundled content";
  // A node the content names must be one the game registers; the content check says the same in place.
  for (const auto& [type, use] : uses)
    EXPECT_TRUE(std::find(nodeTypes.begin(), nodeTypes.end(), type) != nodeTypes.end()) << type << " in " << use.files[0];

  const std::string table = Table(nodeTypes, uses);
  const fs::path committed = fs::path(VARDUNE_SOURCE_DIR) / "tests" / "content_coverage.md";
  if (std::getenv("VARDUNE_UPDATE_COVERAGE")) std::ofstream(committed) << table;
  std::ifstream in(committed);
  std::stringstream was;
  was << in.rdbuf();
  EXPECT_EQ(was.str(), table) << "tests/content_coverage.md is out of date; rerun with VARDUNE_UPDATE_COVERAGE=1";
}

}  // namespace
