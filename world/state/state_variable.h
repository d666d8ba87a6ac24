#pragma once
// Story progress: named integer variables and named text tags, one global directory per game
// and a fresh transient one per conversation.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/describe.h"
#include "engine/di/deps.h"
#include "world/state/save_section.h"

namespace Vardune::GameState {

struct StateVariable {
  std::string id;
  int32_t value = 0;

  bool BooleanValue() const { return value != 0; }
  // True keeps a non-zero value as it is (5 stays 5); false always stores 0.
  void SetBooleanValue(bool on) {
    if (!on) value = 0;
    else if (value == 0) value = 1;
  }
};

// Tag name to text, iterated in the order names were first stored; names match exactly.
class TagMap {
 public:
  std::string& operator[](const std::string& name);
  const std::string* Find(const std::string& name) const;
  bool Contains(const std::string& name) const { return _index.count(name) != 0; }
  size_t Size() const { return _entries.size(); }
  void Reserve(size_t n) { _entries.reserve(n); _index.reserve(n); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  std::vector<std::pair<std::string, std::string>> _entries;
  std::unordered_map<std::string, size_t> _index;
};

class IStateProvider {
 public:
  virtual ~IStateProvider() = default;
  virtual TagMap& Tags() = 0;
  virtual StateVariable& GetStateVariable(const std::string& id) = 0;
  virtual void WriteStateToSection(SaveLoad::ISaveSection& section) const = 0;
  virtual void WriteTagsToSection(SaveLoad::ISaveSection& section) const = 0;
};

}  // namespace Vardune::GameState

namespace Vardune::Conversations::TagSystem {
class ITagResolver {
 public:
  virtual ~ITagResolver() = default;
  virtual bool TryResolveTag(const std::string& tag, std::string& value) const = 0;
};
}  // namespace Vardune::Conversations::TagSystem

namespace Vardune::GameState {

class StateDirectory : public IStateProvider, public Conversations::TagSystem::ITagResolver {
 public:
  StateDirectory(const StateDirectory&) = delete;
  StateDirectory& operator=(const StateDirectory&) = delete;

  TagMap& Tags() override { return _tags; }
  const TagMap& Tags() const { return _tags; }
  void SetTags(TagMap tags) { _tags = std::move(tags); }
  // A blank id gives a scratch variable that is never stored; an unknown id is stored with 0.
  StateVariable& GetStateVariable(const std::string& id) override;
  void WriteStateToSection(SaveLoad::ISaveSection& section) const override;
  void WriteTagsToSection(SaveLoad::ISaveSection& section) const override;
  bool TryResolveTag(const std::string& tag, std::string& value) const override;
  // Drops every variable; tags stay.
  void Clear();

  // Variables in the order they were first stored.
  const std::deque<StateVariable>& Variables() const { return _variables; }

 protected:
  explicit StateDirectory(const std::vector<StateVariable*>& defaults = {});

 private:
  // A deque keeps the variables where they are, so callers' references stay good.
  std::deque<StateVariable> _variables;
  std::unordered_map<std::string, StateVariable*> _state;
  TagMap _tags;
  StateVariable _unstored;
};

class GlobalStateDirectory : public StateDirectory {
 public:
  using Dependencies = Engine::Deps<std::vector<StateVariable*>>;
  explicit GlobalStateDirectory(const std::vector<StateVariable*>& defaults) : StateDirectory(defaults) {}
};

class TransientStateDirectory : public StateDirectory {
 public:
  using Dependencies = Engine::Deps<>;
  TransientStateDirectory() = default;
};

bool IsBlank(const std::string& text);

// Editor handles naming a variable of the global or of the local directory.
struct GlobalStateVariableReference {
  std::string id;
  GlobalStateVariableReference() = default;
  explicit GlobalStateVariableReference(std::string id_) : id(std::move(id_)) {}
  bool IsValid() const { return !IsBlank(id); }
  void Describe(Engine::Data::FieldVisitor& v) { v.Field("id", id); }
};

struct LocalStateVariableReference {
  std::string id;
  LocalStateVariableReference() = default;
  explicit LocalStateVariableReference(std::string id_) : id(std::move(id_)) {}
  bool IsValid() const { return !IsBlank(id); }
  void Describe(Engine::Data::FieldVisitor& v) { v.Field("id", id); }
};

}  // namespace Vardune::GameState
