/*
 * Builds content records and stands in for the save section and the world. Make creates a record,
 * sends a FieldSetter through its Describe method to fill the fields by name, and then enables it
 * if its type supports that; the setter recurses into nested records and lists. FakeSection keeps
 * what is written as text in memory, and FakeWorld finds objects by GUID through plain pointers,
 * so the test must keep those objects alive.
 */
#pragma once
// Test helpers: set a record's authored fields by their design names through its field
// description, an in-memory save section, and a small world registry.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/data/data_asset.h"
#include "world/content/character.h"
#include "world/content/i_world.h"
#include "world/content/map_objects.h"
#include "world/state/save_section.h"
#include "world/state/state_variable.h"

namespace VarduneTest {

// A value for one field: numbers, flags, texts, a reference by GUID (Ref) or a list of them.
struct Ref {
  Ref(std::string g, std::string s = {}) : guid(std::move(g)), sub(std::move(s)) {}
  std::string guid;
  std::string sub;
};
using FieldValue = std::variant<int, float, bool, std::string, Ref, std::vector<Ref>>;
using FieldValues = std::map<std::string, FieldValue>;

// Writes the values whose names match; "outer.inner" reaches a nested record's field.
class FieldSetter : public Engine::Data::FieldVisitor {
 public:
  explicit FieldSetter(const FieldValues& values, std::string prefix = {}) : _values(values), _prefix(std::move(prefix)) {}

  // A value is used only if it was given with the type the method asks for, otherwise the field
  // keeps its default. A whole number for a Float field must be written as 1.0f: plain 1 is stored
  // as an int and is passed over.
  void Bool(const char* n, bool& v) override { if (auto* x = Get<bool>(n)) v = *x; }
  void Int(const char* n, int32_t& v) override { if (auto* x = Get<int>(n)) v = *x; }
  void Int64(const char* n, int64_t& v) override { if (auto* x = Get<int>(n)) v = *x; }
  void Float(const char* n, float& v) override { if (auto* x = Get<float>(n)) v = *x; }
  void Double(const char* n, double& v) override { if (auto* x = Get<float>(n)) v = *x; }
  void String(const char* n, std::string& v) override { if (auto* x = Get<std::string>(n)) v = *x; }
  void Enum(const char* n, int& v, const Engine::Data::EnumName*, size_t) override { if (auto* x = Get<int>(n)) v = *x; }
  void Vec2(const char*, Engine::Vector2&) override {}
  void Vec3(const char*, Engine::Vector3&) override {}
  void Colour(const char*, Engine::Color&) override {}
  void Reference(const char* n, Engine::AssetReference& v, std::type_index) override {
    // Within a list the field name says nothing about which element is meant, so the element set
    // by List is taken and the name is ignored.
    if (_element) { v = Engine::AssetReference(_element->guid, _element->sub); return; }
    if (auto* x = Get<Ref>(n)) v = Engine::AssetReference(x->guid, x->sub);
  }
  void Record(const char* n, Engine::Data::RecordAccess& r) override {
    // For "_lockVariable.id" the outer record is entered with the prefix "_lockVariable.", and Get
    // then looks up the full name. Deeper nesting adds further parts.
    FieldSetter inner(_values, _prefix + n + ".");
    r.Describe(inner);
  }
  void List(const char* n, Engine::Data::ListAccess& l) override {
    auto* refs = Get<std::vector<Ref>>(n);
    // A list that is not mentioned stays as it is, while an empty one given by name resizes the
    // field to zero.
    if (!refs) return;
    l.Resize(refs->size());
    for (size_t i = 0; i < refs->size(); ++i) {
      FieldSetter element(_values);
      element._element = &(*refs)[i];
      l.VisitElement(element, i);
    }
  }

 private:
  template <class T>
  const T* Get(const char* n) const {
    auto it = _values.find(_prefix + n);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
  }
  const FieldValues& _values;
  std::string _prefix;
  const Ref* _element = nullptr;
};

// Builds a record from authored values and enables it as loading would.
template <class T>
std::unique_ptr<T> Make(const FieldValues& values, const std::string& name = "Asset") {
  auto record = std::make_unique<T>();
  record->SetName(name);
  FieldSetter setter(values);
  record->Describe(setter);
  // Comes after the fields are filled, since OnEnable may work from them.
  if constexpr (std::is_base_of_v<Vardune::IEnableable, T>) record->OnEnable();
  return record;
}

inline std::string Guid(int n) {
  std::string digits = std::to_string(n);
  // Pads to 32 digits: Guid(60) is 30 zeros followed by 60.
  return std::string(32 - digits.size(), '0') + digits;
}

class FakeSection : public Vardune::SaveLoad::ISaveSection {
 public:
  std::vector<std::pair<std::string, std::string>> settings;  // in write order

  void SetInt(std::string_view n, int32_t v) override { Put(n, std::to_string(v)); }
  void SetByte(std::string_view n, uint8_t v) override { Put(n, std::to_string(v)); }
  void SetBool(std::string_view n, bool v) override { Put(n, v ? "True" : "False"); }
  void SetText(std::string_view n, std::string_view v) override { Put(n, std::string(v)); }
  // The list is kept twice: as text such as "{a,b}" in settings for checks on the output, and
  // unjoined for GetTextList, which thus need not split text that may itself hold commas.
  void SetTextList(std::string_view n, const std::vector<std::string>& v) override {
    std::string joined = "{";
    for (size_t i = 0; i < v.size(); ++i) joined += (i ? "," : "") + v[i];
    Put(n, joined + "}");
    _lists[std::string(n)] = v;
  }
  uint8_t GetByteOrDefault(std::string_view n, uint8_t fallback) override {
    const std::string* s = Find(n);
    return s && !s->empty() ? static_cast<uint8_t>(std::stoi(*s)) : fallback;
  }
  bool GetBoolOrDefault(std::string_view n, bool fallback) override {
    const std::string* s = Find(n);
    return s && !s->empty() ? *s == "True" : fallback;
  }
  std::vector<std::string> GetTextList(std::string_view n) override {
    auto it = _lists.find(std::string(n));
    return it == _lists.end() ? std::vector<std::string>{} : it->second;
  }
  const std::string* Find(std::string_view n) const {
    for (auto& [k, v] : settings)
      if (k == n) return &v;
    return nullptr;
  }

 private:
  void Put(std::string_view n, std::string v) {
    // Writing a name again replaces its text in place, so the entry keeps the position of its
    // first write.
    for (auto& [k, old] : settings)
      if (k == n) { old = std::move(v); return; }
    settings.emplace_back(std::string(n), std::move(v));
  }
  std::map<std::string, std::vector<std::string>> _lists;
};

class FakeWorld : public Vardune::IWorld {
 public:
  std::map<std::string, Engine::DataAsset*> objects;
  Vardune::PlayerCharacter* player = nullptr;
  Vardune::GameState::IStateProvider* state = nullptr;
  std::vector<Vardune::World::Overland::Map::AssetReference> maps;  // listed only when not empty

  void Add(const std::string& guid, Engine::DataAsset& object) { objects[guid] = &object; }

  bool IsLoaded() const override { return true; }
  Vardune::PlayerCharacter* GetPlayerCharacter() override { return player; }
  bool CheckGuidIsValid(const std::string& guid) const override { return objects.count(guid) != 0; }
  // Only the GUID counts: the sub-object part is not looked at, so a reference to a road node
  // yields the whole road.
  Engine::DataAsset* GetWorldObject(const Engine::AssetReference& r, bool) override {
    auto it = objects.find(r.AssetGUID());
    return it == objects.end() ? nullptr : it->second;
  }
  // The result is an untyped pointer to the vector of references, so it is only handed out when
  // the requested type is the vector's element type.
  const void* GetAllReferencesOfType(std::type_index t) const override {
    if (t == typeid(Vardune::World::Overland::Map::AssetReference) && !maps.empty()) return &maps;
    return nullptr;
  }
  Vardune::GameState::IStateProvider* GetStateProvider() override { return state; }
  using Vardune::IWorld::GetWorldObject;
};

}  // namespace VarduneTest
