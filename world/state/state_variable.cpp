/*
 * Keeps story variables and text tags in insertion order, each with a hash index for lookup by
 * name. Defaults seed the variables, lookups add missing ones, and the write methods replay both
 * stores into a save section in that order.
 */
#include "world/state/state_variable.h"

#include <cctype>

#include "engine/core/log.h"

namespace Vardune::GameState {

std::string& TagMap::operator[](const std::string& name) {
  // The index holds positions, not pointers, because a growing vector moves its entries. For the
  // same reason, a returned reference may dangle once another new name is added.
  auto it = _index.find(name);
  if (it != _index.end()) return _entries[it->second].second;
  _index.emplace(name, _entries.size());
  _entries.emplace_back(name, std::string());
  return _entries.back().second;
}

const std::string* TagMap::Find(const std::string& name) const {
  auto it = _index.find(name);
  return it == _index.end() ? nullptr : &_entries[it->second].second;
}

bool IsBlank(const std::string& text) {
  // Unsigned, since isspace is undefined for negative char values. Empty text counts as blank.
  for (unsigned char c : text)
    if (!std::isspace(c)) return false;
  return true;
}

StateDirectory::StateDirectory(const std::vector<StateVariable*>& defaults) {
  _state.reserve(500);
  _tags.Reserve(500);
  for (const StateVariable* d : defaults) {
    if (!d) continue;
    if (_state.count(d->id)) {
      // Each default id is meant to appear once; the later value wins.
      Engine::Log::Warning("Default state variable \"" + d->id + "\" is listed more than once.");
      // Defaults a=1, b=2, a=3 leave a=3 still ahead of b.
      _state[d->id]->value = d->value;
      continue;
    }
    _variables.push_back(StateVariable{d->id, d->value});
    _state.emplace(d->id, &_variables.back());
  }
}

StateVariable& StateDirectory::GetStateVariable(const std::string& id) {
  if (IsBlank(id)) {
    // All blank ids share this one variable, so each such call also zeroes what earlier callers
    // still reference.
    _unstored = StateVariable{};
    return _unstored;
  }
  auto it = _state.find(id);
  if (it != _state.end()) return *it->second;
  _variables.push_back(StateVariable{id, 0});
  _state.emplace(id, &_variables.back());
  return _variables.back();
}

void StateDirectory::WriteStateToSection(SaveLoad::ISaveSection& section) const {
  for (const StateVariable& v : _variables) section.SetInt(v.id, v.value);
}

void StateDirectory::WriteTagsToSection(SaveLoad::ISaveSection& section) const {
  for (const auto& [name, text] : _tags) section.SetText(name, text);
}

bool StateDirectory::TryResolveTag(const std::string& tag, std::string& value) const {
  const std::string* found = _tags.Find(tag);
  // A miss leaves value untouched; a tag stored with empty text still counts as found.
  if (!found) return false;
  value = *found;
  return true;
}

// References handed out earlier for stored variables dangle after this.
void StateDirectory::Clear() {
  _state.clear();
  _variables.clear();
}

}  // namespace Vardune::GameState
