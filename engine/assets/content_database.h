#pragma once
// The content database: every asset under the content root, indexed by GUID and by run-time
// key. One JSON file holds one asset:
//   {"guid": "<32 hex digits>", "type": "Location", "name": "Harbour", ...fields}
// Named records nested inside an asset (road nodes in a road) are its sub-objects, found as
// "GUID[name]". Graph assets also hold "nodes" and "connections". Other files (PNG, sounds,
// videos) are indexed by their path relative to the root.
//
// Loading is two-phase: parse every file, then resolve references. Problems never stop a
// load; each is kept as "path: /json/pointer: message".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/data/content_problem.h"
#include "engine/data/data_asset.h"
#include "engine/data/type_registry.h"

namespace Engine {

// Registers the engine's own asset types: "SpriteSheet", "Sprite", "AudioClip".
void RegisterEngineAssetTypes(Data::TypeRegistry& types);

class ContentDatabase {
 public:
  // The root's editor-set values file, which is no asset.
  static constexpr std::string_view GAME_VALUES_FILE = "game.json";

  explicit ContentDatabase(const Data::TypeRegistry& types);
  ~ContentDatabase();
  ContentDatabase(const ContentDatabase&) = delete;
  ContentDatabase& operator=(const ContentDatabase&) = delete;

  // Both phases over every file below root. False when root is no folder.
  bool LoadDirectory(const std::string& root);

  // Phase one, a file at a time. path is relative to the content root (also used in problems).
  void AddAssetText(const std::string& path, std::string_view text);
  void AddFile(const std::string& relativePath, std::string fullPath);
  // Phase two: checks every reference read so far, finds the files of sprite sheets and
  // sounds, and calls Init on the nodes of graphs.
  void ResolveReferences();

  const std::vector<Data::ContentProblem>& Problems() const { return _problems; }
  std::vector<std::string> ProblemTexts() const;

  // The asset or sub-object a reference names, or null.
  DataAsset* Find(const AssetReference& reference) const;
  DataAsset* FindByKey(std::string_view runtimeKey) const;
  template <class T>
  T* Find(const AssetReference& reference) const {
    return dynamic_cast<T*>(Find(reference));
  }
  // What is wrong with a reference that must name a record of the kind typeid(T*) gives, or
  // nothing when it names one (or the kind is not registered). For references read outside the
  // assets, such as the editor-set values.
  std::optional<std::string> ReferenceProblem(const AssetReference& reference, std::type_index target) const;
  // The file an asset was read from (relative path), or null.
  const std::string* PathOf(std::string_view guid) const;
  // Top-level assets in load order.
  std::vector<DataAsset*> Assets() const;
  size_t AssetCount() const { return _entries.size(); }
  // Full path of an indexed non-JSON file by its path relative to the root.
  std::optional<std::string> FilePath(std::string_view relativePath) const;

 private:
  struct Entry;
  void ResolveEntry(Entry& entry);
  std::optional<std::string> ResolveMediaPath(const Entry& entry, const std::string& pointer, const std::string& relative);

  const Data::TypeRegistry& _types;
  std::vector<std::unique_ptr<Entry>> _entries;
  struct Indexed {
    DataAsset* asset;
    Entry* entry;  // the file the asset or sub-object came from
  };
  // Looked up by string_view, so a lookup builds no key. Deliberately not noexcept: the
  // standard library then keeps each key's hash in its node, so a lookup skips the other keys
  // of its bucket by hash instead of hashing each of them again.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  template <class V>
  using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;
  // Run-time keys: "GUID" for assets, "GUID[name]" for their sub-objects.
  KeyMap<Indexed> _byKey;
  KeyMap<std::string> _files;
  std::vector<Data::ContentProblem> _problems;
};

// What `vardune --check-content DIR` prints: every problem of the content under dir, empty
// when the content is sound.
std::vector<std::string> CheckContent(const std::string& dir, const Data::TypeRegistry& types);

}  // namespace Engine
