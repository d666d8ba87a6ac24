#pragma once
// One problem found in content: the file, the JSON pointer of the offending value and what is
// wrong. Printed as "path: /json/pointer: message".
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/asset_reference.h"

namespace Engine {
class DataAsset;
}

namespace Engine::Data {

struct ContentProblem {
  std::string path;
  std::string pointer;  // empty for the whole document
  std::string message;

  std::string Text() const { return path + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + message; }
};

// A reference read from content, kept for the second loading phase that resolves it. It is a
// view of the reference field inside the record that was read, which must still be there,
// unchanged in shape, when the site is used.
struct ReferenceSite {
  const AssetReference* field;
  std::type_index target;  // typeid(T*) of the record type the reference must name, or typeid(void*)
  DataAsset* record;       // the record read, at JSON pointer `base`
  std::string base;

  const AssetReference& Reference() const { return *field; }
  // The field's JSON pointer. Found again from the record, so it is only spelled out for the
  // few references that have a problem.
  std::string Pointer() const;
};

// Where a reader reports what it finds.
struct ReadContext {
  std::string path;
  std::vector<ContentProblem>* problems = nullptr;
  std::vector<ReferenceSite>* references = nullptr;

  void Problem(std::string pointer, std::string message) const {
    if (problems) problems->push_back({path, std::move(pointer), std::move(message)});
  }
};

// "/a/b" + "c~d" -> "/a/b/c~0d" (JSON pointer escaping).
std::string AppendPointer(std::string_view pointer, std::string_view key);

// A readable name for a C++ type ("float", "Vardune::Location").
std::string TypeDisplayName(std::type_index type);

}  // namespace Engine::Data
