/*
 * Walks a described record and hands each reference that has an asset GUID to a callback. Record
 * and List push their pointer while their contents are visited, so Reference can append its name
 * to the innermost one.
 */
#include "engine/data/reference_walk.h"

#include <vector>

#include "engine/data/content_problem.h"

namespace Engine::Data {

namespace {

class ReferenceWalker final : public FieldSkipper {
 public:
  explicit ReferenceWalker(const ReferenceFound& found) : _found(found) {}

  void Reference(const char* name, AssetReference& v, std::type_index target) override {
    if (!v.AssetGUID().empty()) _found(AppendPointer(_pointers.back(), name), v, target);
  }
  void Record(const char* name, RecordAccess& record) override {
    _pointers.push_back(AppendPointer(_pointers.back(), name));
    record.Describe(*this);
    _pointers.pop_back();
  }
  void List(const char* name, ListAccess& list) override {
    _pointers.push_back(AppendPointer(_pointers.back(), name));
    for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
    _pointers.pop_back();
  }

 private:
  const ReferenceFound& _found;
  // Starts with the empty pointer of the record itself, so back() is valid for top-level fields.
  std::vector<std::string> _pointers{std::string()};
};

}  // namespace

void ForEachReference(RecordAccess& record, const ReferenceFound& found) {
  ReferenceWalker walker(found);
  record.Describe(walker);
}

}  // namespace Engine::Data
