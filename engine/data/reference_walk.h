#pragma once
// Every asset reference a record holds, with its JSON pointer, for checking references that were
// read outside the content database's assets (the editor-set values of game.json).
#include <functional>
#include <string>
#include <typeindex>

#include "engine/data/describe.h"

namespace Engine::Data {

// Called for each reference that names an asset (empty ones are skipped); target is typeid(T*)
// of the kind it must name.
using ReferenceFound = std::function<void(const std::string& pointer, const AssetReference& reference, std::type_index target)>;

void ForEachReference(RecordAccess& record, const ReferenceFound& found);

template <class T>
void ForEachReference(T& record, const ReferenceFound& found) {
  Detail::RecordOf<T> access(record);
  ForEachReference(static_cast<RecordAccess&>(access), found);
}

}  // namespace Engine::Data
