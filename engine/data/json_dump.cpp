/*
 * Builds JSON from a described record by visiting its fields. Dump makes a new object the current
 * target, the record's Describe calls back with its fields, and Put stores each value in the
 * target on top of the _targets stack. Nested records and lists are built as separate values first
 * and then put into their parent. DumpAsset runs the same walk and merges the result with the
 * asset's guid and type.
 */
#include "engine/data/json_dump.h"

#include <vector>

#include "engine/data/data_asset.h"

namespace Engine::Data {

namespace {

using nlohmann::json;

class Dumper final : public FieldVisitor {
 public:
  json Dump(RecordAccess& record) {
    json out = json::object();
    _targets.push_back(&out);
    // An empty name is left out, so reading the dump back leaves the asset's name as it was.
    if (DataAsset* asset = record.AsDataAsset(); asset && !asset->Name().empty()) out["name"] = asset->Name();
    record.Describe(*this);
    _targets.pop_back();
    return out;
  }

  void Bool(const char* name, bool& v) override { Put(name, v); }
  void Int(const char* name, int32_t& v) override { Put(name, v); }
  void Int64(const char* name, int64_t& v) override { Put(name, v); }
  void Float(const char* name, float& v) override { Put(name, v); }
  void Double(const char* name, double& v) override { Put(name, v); }
  void String(const char* name, std::string& v) override { Put(name, v); }
  void Enum(const char* name, int& value, const EnumName* names, size_t count) override {
    for (size_t i = 0; i < count; ++i) {
      // The first entry wins when two names share a value; a value without an entry is written as
      // a plain number below.
      if (names[i].value == value) {
        Put(name, std::string(names[i].name));
        return;
      }
    }
    Put(name, value);
  }
  void Vec2(const char* name, Vector2& v) override { Put(name, json{{"x", v.x}, {"y", v.y}}); }
  void Vec3(const char* name, Vector3& v) override { Put(name, json{{"x", v.x}, {"y", v.y}, {"z", v.z}}); }
  void Colour(const char* name, Color& v) override { Put(name, json{{"r", v.r}, {"g", v.g}, {"b", v.b}, {"a", v.a}}); }
  void Reference(const char* name, AssetReference& v, std::type_index) override {
    // The reader turns null back into an empty reference.
    Put(name, v.AssetGUID().empty() && v.SubObjectName().empty() ? json() : json(v.RuntimeKey()));
  }
  // Dump has popped its own target before Put runs, so the finished object lands in the parent.
  void Record(const char* name, RecordAccess& record) override { Put(name, Dump(record)); }
  void List(const char* name, ListAccess& list) override {
    json items = json::array();
    _targets.push_back(&items);
    for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
    _targets.pop_back();
    Put(name, std::move(items));
  }

 private:
  template <class V>
  void Put(const char* name, V&& value) {
    json& target = *_targets.back();
    // Elements arrive in index order, so an array ignores the name and appends.
    if (target.is_array()) {
      target.push_back(std::forward<V>(value));
    } else {
      target[name] = std::forward<V>(value);
    }
  }

  std::vector<json*> _targets;
};

}  // namespace

nlohmann::json DumpFields(RecordAccess& record) {
  Dumper dumper;
  return dumper.Dump(record);
}

nlohmann::json DumpAsset(DataAsset& asset, const TypeRegistry& types) {
  json out = json::object();
  out["guid"] = asset.SourceReference().AssetGUID();
  if (const std::string* type = types.TypeNameOf(asset)) out["type"] = *type;
  json fields = DumpFields(asset);
  for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
  return out;
}

}  // namespace Engine::Data
