/*
 * Finds the JSON pointer of a reference field from its address, and makes C++ type names readable
 * for messages. ReferenceSite::Pointer runs the record's Describe again with a FieldLocator, which
 * tracks the enclosing names and compares addresses until one matches.
 */
#include "engine/data/content_problem.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/data/data_asset.h"

namespace Engine::Data {

// Escapes in a single pass, so an added tilde is not escaped again: key "a/b" becomes "a~1b" and
// "~1" becomes "~01".
std::string AppendPointer(std::string_view pointer, std::string_view key) {
  std::string out(pointer);
  out.reserve(pointer.size() + key.size() + 1);
  out += '/';
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// Walks a record as the reader did and spells out the pointer of the field at an address.
class FieldLocator final : public FieldVisitor {
 public:
  FieldLocator(const void* field, std::string base) : _field(field), _base(std::move(base)) {}

  // The base pointer when the record no longer has the field.
  std::string Result() { return _found ? std::move(_pointer) : _base; }

  void Bool(const char* name, bool& v) override { Check(name, &v); }
  void Int(const char* name, int32_t& v) override { Check(name, &v); }
  void Int64(const char* name, int64_t& v) override { Check(name, &v); }
  void Float(const char* name, float& v) override { Check(name, &v); }
  void Double(const char* name, double& v) override { Check(name, &v); }
  void String(const char* name, std::string& v) override { Check(name, &v); }
  void Enum(const char* name, int& v, const EnumName*, size_t) override { Check(name, &v); }
  void Vec2(const char* name, Vector2& v) override { Check(name, &v); }
  void Vec3(const char* name, Vector3& v) override { Check(name, &v); }
  void Colour(const char* name, Color& v) override { Check(name, &v); }
  void Reference(const char* name, AssetReference& v, std::type_index) override { Check(name, &v); }
  // A nested record is not compared itself; it may share its address with its first field. Its
  // name only joins the path while its fields are visited.
  void Record(const char* name, RecordAccess& record) override {
    if (_found) return;
    _path.push_back(name);
    record.Describe(*this);
    _path.pop_back();
  }
  void List(const char* name, ListAccess& list) override {
    if (_found) return;
    _path.push_back(name);
    // Elements are visited as fields named by index. For a reference "target" in the third record
    // of "roads", the path holds "roads" and "2", giving base + "/roads/2/target".
    for (size_t i = 0; i < list.Size() && !_found; ++i) list.VisitElement(*this, i);
    _path.pop_back();
  }

 private:
  void Check(const char* name, const void* at) {
    if (_found || at != _field) return;
    _found = true;
    _pointer = _base;
    for (std::string_view part : _path) _pointer = AppendPointer(_pointer, part);
    _pointer = AppendPointer(_pointer, name);
  }

  const void* _field;
  std::string _base;
  std::vector<std::string_view> _path;  // names live while their Describe runs
  bool _found = false;
  std::string _pointer;
};

}  // namespace

std::string ReferenceSite::Pointer() const {
  FieldLocator locator(field, base);
  // Matching is by address, so this must be the same record object the reference was read into,
  // with its lists not reallocated since.
  if (record) record->Describe(locator);
  return locator.Result();
}

std::string TypeDisplayName(std::type_index type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // If demangling fails, the raw type name is used.
  std::string text = status == 0 && name ? std::string(name.get()) : std::string(type.name());
  // Only a plain string is shortened; a string inside another type, such as a vector of them,
  // keeps the long spelling.
  if (text == "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >") return "std::string";
  return text;
}

}  // namespace Engine::Data
