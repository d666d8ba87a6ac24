#pragma once
// Writes a described record as JSON in the form the reader takes (debug dumps, tools).
#include <nlohmann/json.hpp>

#include "engine/data/describe.h"

namespace Engine::Data {

nlohmann::json DumpFields(RecordAccess& record);

template <class T>
nlohmann::json DumpFields(T& record) {
  Detail::RecordOf<T> access(record);
  return DumpFields(static_cast<RecordAccess&>(access));
}

}  // namespace Engine::Data
