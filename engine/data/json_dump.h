#pragma once
// Writes a described record as JSON in the form the reader takes (debug dumps, tools).
#include <nlohmann/json.hpp>

#include "engine/data/describe.h"
#include "engine/data/type_registry.h"

namespace Engine::Data {

nlohmann::json DumpFields(RecordAccess& record);

template <class T>
nlohmann::json DumpFields(T& record) {
  Detail::RecordOf<T> access(record);
  return DumpFields(static_cast<RecordAccess&>(access));
}

// A whole asset as a content file holds it: "guid", "type" (when registered), "name", fields.
nlohmann::json DumpAsset(DataAsset& asset, const TypeRegistry& types);

}  // namespace Engine::Data
