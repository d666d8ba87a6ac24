/*
 * Turns a folder of JSON files into an index of typed assets and checks the links between them.
 * Loading has two passes: the first parses and indexes each asset with its named sub-objects and
 * notes where its references sit; the second resolves them, since an asset may refer to one read
 * later. Faults in the content are gathered in _problems instead of stopping the load. Entries own
 * the assets, while _byKey holds plain pointers into them.
 */
#include "engine/assets/content_database.h"

#include "engine/assets/audio_clip.h"
#include "engine/assets/picture_checks.h"
#include "engine/assets/sprite_sheet.h"
#include "engine/core/files.h"
#include "engine/data/json_reader.h"
#include "engine/graph/graph_reader.h"

namespace Engine {

namespace {

using nlohmann::json;

constexpr std::string_view kAssetKeys[] = {"guid", "type"};
constexpr std::string_view kGraphKeys[] = {"guid", "type", "nodes", "connections"};

// Finds the named records nested in an asset and hands each to `found` (record, collector),
// which can ask the collector for the record's pointer: only a problem needs it.
template <class Found>
class SubObjectCollector final : public Data::FieldSkipper {
 public:
  explicit SubObjectCollector(Found found) : _found(std::move(found)) {}

  void Record(const char* name, Data::RecordAccess& record) override {
    _path.push_back(name);
    DataAsset* asset = record.AsDataAsset();
    // Reported before descending, so an outer record claims its name ahead of the records nested
    // in it. Keys carry no path: a record named "gate" is GUID[gate] at whatever depth it sits, so
    // names must be unique across the whole asset.
    if (asset && !asset->Name().empty()) _found(*asset, *this);
    record.Describe(*this);
    _path.pop_back();
  }
  void List(const char* name, Data::ListAccess& list) override {
    _path.push_back(name);
    for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
    _path.pop_back();
  }

  // The pointer of the record being found; the names live while their Describe runs.
  std::string Pointer() const {
    std::string pointer;
    for (std::string_view part : _path) pointer = Data::AppendPointer(pointer, part);
    return pointer;
  }

 private:
  Found _found;
  std::vector<std::string_view> _path;
};

// "maps/north/road.json" gives "maps/north"; a file at the root gives an empty string.
std::string Folder(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// One asset file and what is known of it. Entries are held by pointer, so the addresses stored in
// _byKey stay good while _entries grows.
struct ContentDatabase::Entry {
  std::string path;
  std::string guid;
  std::unique_ptr<DataAsset> asset;
  std::vector<Data::ReferenceSite> references;
  bool resolved = false;
};

void RegisterEngineAssetTypes(Data::TypeRegistry& types) {
  types.Register<SpriteSheet>("SpriteSheet");
  types.Register<SpriteRect>("Sprite");
  types.Register<AudioClip>("AudioClip");
}

ContentDatabase::ContentDatabase(const Data::TypeRegistry& types) : _types(types) {}
// Defined here because destroying the entries needs the complete Entry type.
ContentDatabase::~ContentDatabase() = default;

// False means that root is not a folder. Broken files still give true, so callers must look at the
// problems as well.
bool ContentDatabase::LoadDirectory(const std::string& root) {
  if (!Files::IsDirectory(root)) {
    _problems.push_back({root, "", "not a content folder"});
    return false;
  }
  std::string prefix = root;
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  for (const std::string& full : Files::ListRecursive(root)) {
    // With root "content", "content/maps/a.json" becomes "maps/a.json", the form used for problems
    // and media lookups.
    std::string relative = full.rfind(prefix, 0) == 0 ? full.substr(prefix.size()) : full;
    if (Files::Extension(relative) != ".json") {
      AddFile(relative, full);
      continue;
    }
    if (relative == GAME_VALUES_FILE) continue;
    std::optional<std::string> text = Files::ReadText(full);
    if (!text) {
      _problems.push_back({relative, "", "cannot read the file"});
      continue;
    }
    AddAssetText(relative, *text);
  }
  // Must follow the loop: a reference to a file not yet read would be reported as missing.
  ResolveReferences();
  return true;
}

void ContentDatabase::AddFile(const std::string& relativePath, std::string fullPath) {
  _files[relativePath] = std::move(fullPath);
}

// Reads and indexes one asset but leaves its references unchecked until ResolveReferences runs.
// Parsing or type problems end the reading early, and the entry is then dropped with its asset.
void ContentDatabase::AddAssetText(const std::string& path, std::string_view text) {
  auto entry = std::make_unique<Entry>();
  entry->path = path;
  Data::ReadContext context{path, &_problems, &entry->references};
  std::optional<json> parsed = Data::ParseJson(text, context);
  if (!parsed) return;
  const json& doc = *parsed;
  if (!doc.is_object()) {
    context.Problem("", "expected an asset object");
    return;
  }

  // A bad GUID does not stop the reading, so one run also reports the faults in the asset's type
  // and fields.
  bool indexable = true;
  auto guid = doc.find("guid");
  if (guid == doc.end()) {
    context.Problem("/guid", "missing guid");
    indexable = false;
  } else if (!guid->is_string() || !AssetReference::IsValidGuid(guid->get_ref<const std::string&>())) {
    context.Problem("/guid", guid->dump() + " is not a GUID (32 hex digits)");
    indexable = false;
  } else {
    entry->guid = guid->get<std::string>();
    // The first file read keeps a GUID; a later one with the same GUID is reported and not
    // indexed.
    auto other = _byKey.find(entry->guid);
    if (other != _byKey.end()) {
      context.Problem("/guid", "duplicate GUID " + entry->guid + " (also in " + other->second.entry->path + ")");
      indexable = false;
    }
  }

  auto type = doc.find("type");
  if (type == doc.end() || !type->is_string()) {
    context.Problem("/type", "missing type");
    return;
  }
  const std::string& typeName = type->get_ref<const std::string&>();
  entry->asset = _types.Create(typeName);
  if (!entry->asset) {
    context.Problem("/type", "unknown type \"" + typeName + "\"");
    return;
  }

  DataAsset& asset = *entry->asset;
  if (auto* graph = dynamic_cast<Graph::NodeGraph*>(&asset)) {
    Data::ReadFields(doc, asset, "", context, kGraphKeys);
    Graph::ReadGraph(doc, *graph, _types, context);
  } else {
    Data::ReadFields(doc, asset, "", context, kAssetKeys);
  }
  // Without a name of its own, the asset in "maps/harbor.json" is called "harbor". This comes
  // before CheckContent, which therefore sees the final name.
  if (asset.Name().empty()) asset.SetName(Files::WithoutExtension(Files::FileName(path)));
  asset.CheckContent(context);
  if (!indexable) return;

  asset.SetSourceReference(AssetReference(entry->guid));
  _byKey.emplace(entry->guid, Indexed{&asset, entry.get()});
  SubObjectCollector collector([&](DataAsset& sub, const auto& at) {
    AssetReference key(entry->guid, sub.Name());
    // On a clash the earlier sub-object keeps the key. The later one stays inside its asset but
    // cannot be found by key and gets no source reference here.
    if (!_byKey.emplace(key.RuntimeKey(), Indexed{&sub, entry.get()}).second) {
      context.Problem(at.Pointer() + "/name", "duplicate sub-object name \"" + sub.Name() + "\"");
      return;
    }
    sub.SetSourceReference(std::move(key));
  });
  asset.Describe(collector);
  _entries.push_back(std::move(entry));
}

// May run again after more assets are added: entries already resolved are skipped, including those
// that had problems.
void ContentDatabase::ResolveReferences() {
  for (auto& entry : _entries) {
    if (!entry->resolved) ResolveEntry(*entry);
  }
}

void ContentDatabase::ResolveEntry(Entry& entry) {
  entry.resolved = true;
  Data::ReadContext context{entry.path, &_problems, nullptr};
  for (const auto& site : entry.references) {
    if (auto problem = ReferenceProblem(site.Reference(), site.target)) context.Problem(site.Pointer(), std::move(*problem));
  }
  entry.references.clear();
  entry.references.shrink_to_fit();

  // Without an image field, the picture is named by the sheet's own file: "hero.png.json" stands
  // for "hero.png" in the same folder.
  if (auto* sheet = dynamic_cast<SpriteSheet*>(entry.asset.get())) {
    std::string image = sheet->image;
    if (image.empty()) {
      std::string own = Files::FileName(entry.path);
      image = Files::WithoutExtension(own);
    }
    if (auto file = ResolveMediaPath(entry, "/image", image)) sheet->SetImageFile(*file);
  } else if (auto* clip = dynamic_cast<AudioClip*>(entry.asset.get())) {
    if (clip->path.empty()) {
      context.Problem("/path", "missing path");
    } else if (auto file = ResolveMediaPath(entry, "/path", clip->path)) {
      clip->SetFile(*file);
    }
  }
  // Runs even when some references had problems, so nodes must cope with links that lead nowhere.
  if (auto* graph = dynamic_cast<Graph::NodeGraph*>(entry.asset.get())) graph->InitNodes();
}

// Gives the text of the problem, or nothing when the reference is acceptable. The parent is looked
// up first, so a missing asset and a missing sub-object get different messages.
std::optional<std::string> ContentDatabase::ReferenceProblem(const AssetReference& ref, std::type_index target) const {
  auto found = _byKey.find(ref.AssetGUID());
  if (found == _byKey.end()) return "no asset with GUID " + ref.AssetGUID();
  DataAsset* parent = found->second.asset;
  DataAsset* sub = nullptr;
  if (!ref.SubObjectName().empty()) {
    sub = FindByKey(ref.RuntimeKey());
    if (!sub)
      return "asset " + ref.AssetGUID() + " (" + found->second.entry->path + ") has no sub-object \"" + ref.SubObjectName() + "\"";
  }
  // A sub-object reference is typed by its container (a road reference names a road node).
  std::optional<bool> fits = _types.IsOfKind(*parent, target);
  // The sub-object's own type is tried when its container does not fit, so a reference may be
  // typed by either one.
  if (sub && fits == false) fits = _types.IsOfKind(*sub, target);
  // Just a definite false is a problem; an empty answer from IsOfKind lets the reference pass.
  if (fits != false) return std::nullopt;
  const std::string* typeName = _types.TypeNameOf(*parent);
  return "wrong kind: expected " + _types.KindName(target) + ", found " +
         (typeName ? *typeName : std::string("an unregistered type")) + " " + ref.AssetGUID();
}

// Turns a path written relative to the asset's folder into the full path of a known file. From
// "audio/doors/creak.json", "../door.ogg" is joined to "audio/doors/../door.ogg" and becomes
// "audio/door.ogg", which is then looked up in _files. The disk is not touched.
std::optional<std::string> ContentDatabase::ResolveMediaPath(const Entry& entry, const std::string& pointer,
                                                             const std::string& relative) {
  Data::ReadContext context{entry.path, &_problems, nullptr};
  // Only files inside the content root are reachable: no absolute paths, no climbing out.
  if (!relative.empty() && relative.front() == '/') {
    context.Problem(pointer, "\"" + relative + "\" is not a path inside the content folder");
    return std::nullopt;
  }
  std::vector<std::string> parts;
  std::string joined = Folder(entry.path);
  joined = joined.empty() ? relative : joined + "/" + relative;
  size_t start = 0;
  while (start <= joined.size()) {
    size_t end = joined.find('/', start);
    if (end == std::string::npos) end = joined.size();
    std::string part = joined.substr(start, end - start);
    if (part == "..") {
      // Nothing is left to climb out of: from the folder "audio", "../../x.ogg" uses up "audio" on
      // the first step and is refused on the second.
      if (parts.empty()) {
        context.Problem(pointer, "\"" + relative + "\" is not a path inside the content folder");
        return std::nullopt;
      }
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      // Empty parts and "." are dropped, so "a//./b" and "a/b" reach the same file.
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string normal;
  for (const auto& p : parts) normal += (normal.empty() ? "" : "/") + p;
  auto it = _files.find(normal);
  if (it == _files.end()) {
    context.Problem(pointer, "no file \"" + normal + "\" in the content folder");
    return std::nullopt;
  }
  return it->second;
}

std::vector<std::string> ContentDatabase::ProblemTexts() const {
  std::vector<std::string> out;
  out.reserve(_problems.size());
  for (const auto& p : _problems) out.push_back(p.Text());
  return out;
}

DataAsset* ContentDatabase::Find(const AssetReference& reference) const {
  // A plain asset's key is its GUID.
  return reference.SubObjectName().empty() ? FindByKey(reference.AssetGUID()) : FindByKey(reference.RuntimeKey());
}

// The pointer is not the caller's to delete; the entry owns the asset, also when the key names a
// sub-object.
DataAsset* ContentDatabase::FindByKey(std::string_view runtimeKey) const {
  auto it = _byKey.find(runtimeKey);
  return it == _byKey.end() ? nullptr : it->second.asset;
}

const std::string* ContentDatabase::PathOf(std::string_view guid) const {
  auto it = _byKey.find(guid);
  // Sub-object keys are in the index too, so a key with a bracket is refused explicitly: this
  // answers for whole assets.
  return it == _byKey.end() || guid.find('[') != std::string_view::npos ? nullptr : &it->second.entry->path;
}

// Lists indexed assets in the order they were read, without their sub-objects.
std::vector<DataAsset*> ContentDatabase::Assets() const {
  std::vector<DataAsset*> out;
  out.reserve(_entries.size());
  for (const auto& e : _entries) out.push_back(e->asset.get());
  return out;
}

std::optional<std::string> ContentDatabase::FilePath(std::string_view relativePath) const {
  auto it = _files.find(relativePath);
  if (it == _files.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> CheckContent(const std::string& dir, const Data::TypeRegistry& types) {
  ContentDatabase database(types);
  // The result can be ignored, since a missing folder is recorded as a problem and so appears in
  // the texts.
  database.LoadDirectory(dir);
  std::vector<std::string> texts = database.ProblemTexts();
  for (const auto& p : CheckPictures(database, dir)) texts.push_back(p.Text());
  return texts;
}

}  // namespace Engine
