/*
 * Fills described records from parsed JSON and reports what does not fit without stopping. The
 * record's Describe calls the Reader's field methods; they fetch their value through Lookup, check
 * its kind and range, and assign it only when it fits. A stack of frames tracks the object or
 * array being read, and _seen tracks which keys were asked for, so ReadObject can report the
 * leftovers as unknown fields. ParseJson and ParseReferenceText turn raw text into the JSON and
 * the references used here.
 */
#include "engine/data/json_reader.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/data/data_asset.h"

namespace Engine::Data {

namespace {

using nlohmann::json;

const char* KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

class Reader final : public FieldVisitor {
 public:
  // Keeps a reference to the context, which must therefore outlive the reader.
  explicit Reader(const ReadContext& context) : _context(context) {
    // Enough for most records, so reading one allocates these once.
    _frames.reserve(8);
    _seen.reserve(32);
  }

  void ReadObject(const json& object, RecordAccess& record, const std::string& pointer,
                  std::span<const std::string_view> reserved) {
    // _base and _root are set once for the whole read: nested records extend the pointer through
    // frames, and their references still name the outermost asset.
    _base = pointer;
    _root = record.AsDataAsset();
    // A reference site points into the record read, which must outlive the read.
    assert((_root || !_context.references) && "references are collected from data assets");
    ReadObject(object, record, reserved);
  }

  void Bool(const char* name, bool& v) override {
    if (const json* j = Lookup(name)) {
      if (j->is_boolean()) {
        v = j->get<bool>();
      } else {
        WrongType(name, "true or false", *j);
      }
    }
  }

  void Int(const char* name, int32_t& v) override {
    // Read into a wider copy first, so a value outside 32 bits is reported instead of cut off, and
    // v keeps its default.
    int64_t wide = v;
    if (ReadInteger(name, wide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())) {
      v = static_cast<int32_t>(wide);
    }
  }

  void Int64(const char* name, int64_t& v) override {
    ReadInteger(name, v, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
  }

  void Float(const char* name, float& v) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_number()) {
      WrongType(name, "a number", *j);
      return;
    }
    double d = j->get<double>();
    // Checked before narrowing: 1e39 fits a double but not a float, so it is reported and v stays
    // unchanged.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      Problem(ChildPointer(name), "number " + j->dump() + " is out of range");
      return;
    }
    v = static_cast<float>(d);
  }

  void Double(const char* name, double& v) override { ReadNumber(name, v); }

  void String(const char* name, std::string& v) override {
    if (const json* j = Lookup(name)) {
      if (j->is_string()) {
        v = j->get_ref<const std::string&>();
      } else {
        WrongType(name, "a string", *j);
      }
    }
  }

  void Enum(const char* name, int& value, const EnumName* names, size_t count) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_string()) {
      const std::string& text = j->get_ref<const std::string&>();
      for (size_t i = 0; i < count; ++i) {
        if (names[i].name == text) {
          value = names[i].value;
          return;
        }
      }
      Problem(ChildPointer(name), "unknown value \"" + text + "\"" + Choices(names, count));
    } else if (j->is_number_integer()) {
      // Small non-negative numbers parse as unsigned; anything beyond int range matches nothing.
      int64_t n = -1;
      if (!j->is_number_unsigned() || j->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)) n = j->get<int64_t>();
      for (size_t i = 0; i < count; ++i) {
        // A number is accepted only when an entry has that value; it is not a way around the list
        // of names.
        if (names[i].value == n) {
          value = names[i].value;
          return;
        }
      }
      Problem(ChildPointer(name), "unknown value " + j->dump() + Choices(names, count));
    } else {
      WrongType(name, "a name or number", *j);
    }
  }

  void Vec2(const char* name, Vector2& v) override {
    float* parts[] = {&v.x, &v.y};
    ReadVector(name, parts, {"x", "y"}, 2);
  }

  void Vec3(const char* name, Vector3& v) override {
    float* parts[] = {&v.x, &v.y, &v.z};
    // Only x and y are required in the array form: [1, 2] sets those two and z keeps its default.
    ReadVector(name, parts, {"x", "y", "z"}, 2);
  }

  void Colour(const char* name, Color& v) override {
    float* parts[] = {&v.r, &v.g, &v.b, &v.a};
    // Alpha may be left out of the array form and then keeps the record's value.
    ReadVector(name, parts, {"r", "g", "b", "a"}, 3);
  }

  void Reference(const char* name, AssetReference& v, std::type_index targetType) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_null()) {
      // An explicit null clears a default reference, while an absent key returned above and keeps
      // it.
      v = AssetReference();
      return;
    }
    if (!j->is_string()) {
      WrongType(name, "an asset reference text", *j);
      return;
    }
    const std::string& text = j->get_ref<const std::string&>();
    std::optional<AssetReference> parsed = ParseReferenceText(text);
    if (!parsed) {
      Problem(ChildPointer(name), "\"" + text + "\" is not an asset reference (32 hex digits, optionally [sub-object])");
      return;
    }
    v = std::move(*parsed);
    // Empty references are valid but have nothing to resolve, so no site is recorded. A site holds
    // the address of v itself, along with the pointer of the whole record rather than of this
    // field.
    if (!v.AssetGUID().empty() && _context.references) {
      _context.references->push_back(ReferenceSite{&v, targetType, _root, _base});
    }
  }

  void Record(const char* name, RecordAccess& record) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_object()) {
      WrongType(name, "an object", *j);
      return;
    }
    // Lookup has already added this record's own key to _seen, so the start lies after it. If the
    // parent has read two keys, this one included, seenStart is 2 and the nested keys go in from
    // index 2.
    _frames.push_back(Frame{j, name, _seen.size()});
    ReadObject(*j, record, {});
    _frames.pop_back();
  }

  void List(const char* name, ListAccess& list) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_array()) {
      WrongType(name, "an array", *j);
      return;
    }
    // The list gets its full size before any element is visited. Reference stores addresses of
    // fields inside elements, and growing the list during the loop could move them.
    list.Resize(j->size());
    _frames.push_back(Frame{j, name, _seen.size()});
    for (size_t i = 0; i < j->size(); ++i) list.VisitElement(*this, i);
    _frames.pop_back();
  }

 private:
  // One object or array being read. Pointers are only spelled out when a problem needs one.
  struct Frame {
    const json* node;
    std::string_view key;  // lives as long as the Describe call that pushed the frame
    size_t seenStart;      // this object's keys read so far are _seen[seenStart..]
  };

  void ReadObject(const json& object, RecordAccess& record, std::span<const std::string_view> reserved) {
    // Record pushes the frame for a nested object and has checked its kind; only the outermost
    // call finds the stack empty and must do both itself.
    bool top = _frames.empty();
    if (top) {
      if (!object.is_object()) {
        Problem(_base, std::string("expected an object, found ") + KindOf(object));
        return;
      }
      _frames.push_back(Frame{&object, {}, 0});
    }
    if (DataAsset* asset = record.AsDataAsset()) {
      // Going through Lookup also marks "name" as seen, so it is not reported as unknown below.
      // This holds for nested records that are data assets too.
      if (const json* nameValue = Lookup("name")) {
        if (nameValue->is_string()) {
          asset->SetName(nameValue->get<std::string>());
        } else {
          WrongType("name", "a string", *nameValue);
        }
      }
    }
    record.Describe(*this);
    // Nested records have popped their frames and trimmed _seen by now, so everything from start
    // on belongs to this object.
    size_t start = _frames.back().seenStart;
    for (auto it = object.begin(); it != object.end(); ++it) {
      const std::string& key = it.key();
      // Keys are compared by address, not by text: Lookup stored pointers to the key strings
      // inside this same JSON object, and the loop visits those same strings. Reserved keys come
      // from the caller and are compared by text.
      bool known = std::find(_seen.begin() + static_cast<std::ptrdiff_t>(start), _seen.end(), &key) != _seen.end() ||
                   std::find(reserved.begin(), reserved.end(), key) != reserved.end();
      if (!known) Problem(AppendPointer(FramePointer(), key), "unknown field \"" + key + "\"");
    }
    // Drops this object's keys so the parent's entries are last again.
    _seen.resize(start);
    if (top) _frames.pop_back();
  }

  std::string FramePointer() const {
    std::string pointer = _base;
    // Starts at 1 because the first frame is the record itself, whose place _base already gives.
    // With frames for the record, "stops" and "2", the result is _base followed by those two keys.
    for (size_t i = 1; i < _frames.size(); ++i) pointer = AppendPointer(pointer, _frames[i].key);
    return pointer;
  }

  // The value for a field of the current object (or element of the current array), or null
  // when it is absent.
  const json* Lookup(const char* name) {
    Frame& frame = _frames.back();
    if (frame.node->is_array()) {
      size_t index = 0;
      std::string_view text(name);
      // In an array the name is the element's index as text, so "2" picks the third element. Text
      // that is no number, or an index past the end, counts as absent.
      auto result = std::from_chars(text.data(), text.data() + text.size(), index);
      if (result.ec != std::errc() || index >= frame.node->size()) return nullptr;
      return &(*frame.node)[index];
    }
    // As a string_view, so the keys compared against need no strlen each.
    auto it = frame.node->find(std::string_view(name));
    if (it == frame.node->end()) return nullptr;
    // Marked as seen before the caller checks the kind, so a field with a wrong value gives one
    // problem and is not also called unknown. The pointer stays valid because the JSON is not
    // changed during the read.
    _seen.push_back(&it.key());
    return &*it;
  }

  std::string ChildPointer(const char* name) const { return AppendPointer(FramePointer(), name); }

  void Problem(std::string pointer, std::string message) { _context.Problem(std::move(pointer), std::move(message)); }

  void WrongType(const char* name, const char* expected, const json& found) {
    Problem(ChildPointer(name), std::string("expected ") + expected + ", found " + KindOf(found));
  }

  static std::string Choices(const EnumName* names, size_t count) {
    std::string text = " (one of";
    for (size_t i = 0; i < count; ++i) text += (i ? ", " : " ") + std::string(names[i].name);
    return text + ")";
  }

  // Returns true only when v was assigned. An absent key returns false without a problem; every
  // other failure reports one and leaves v alone.
  bool ReadInteger(const char* name, int64_t& v, int64_t lo, int64_t hi) {
    const json* j = Lookup(name);
    if (!j) return false;
    if (j->is_number_unsigned()) {
      uint64_t u = j->get<uint64_t>();
      // Compared as unsigned, since a value above the int64_t maximum would turn negative if cast
      // first. For an int32_t field, 3000000000 exceeds 2147483647 and drops through to the range
      // problem at the end.
      if (u <= static_cast<uint64_t>(hi)) {
        v = static_cast<int64_t>(u);
        return true;
      }
    } else if (j->is_number_integer()) {
      int64_t n = j->get<int64_t>();
      if (n >= lo && n <= hi) {
        v = n;
        return true;
      }
    } else if (j->is_number_float()) {
      double d = j->get<double>();
      // Whole numbers written with a fraction or exponent are accepted: 3.0 gives 3, while 3.5 is
      // reported as not an integer.
      if (std::floor(d) == d && d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) {
        v = static_cast<int64_t>(d);
        return true;
      }
      Problem(ChildPointer(name), "expected an integer, found " + j->dump());
      return false;
    } else {
      WrongType(name, "an integer", *j);
      return false;
    }
    Problem(ChildPointer(name), "integer " + j->dump() + " is out of range");
    return false;
  }

  bool ReadNumber(const char* name, double& v) {
    const json* j = Lookup(name);
    if (!j) return false;
    if (!j->is_number()) {
      WrongType(name, "a number", *j);
      return false;
    }
    v = j->get<double>();
    return true;
  }

  // Vectors and colours: {"x": 1, "y": 2} or [1, 2]; trailing parts may be left out down to
  // `required`.
  void ReadVector(const char* name, std::span<float*> parts, std::initializer_list<const char*> keys, size_t required) {
    const json* j = Lookup(name);
    if (!j) return;
    // Spelled out only for a problem: most vectors have none.
    auto pointer = [&] { return ChildPointer(name); };
    if (j->is_array()) {
      if (j->size() < required || j->size() > parts.size()) {
        Problem(pointer(), "expected " + std::to_string(required) + " to " + std::to_string(parts.size()) + " numbers");
        return;
      }
      for (size_t i = 0; i < j->size(); ++i) {
        if (!(*j)[i].is_number()) {
          // A bad element does not stop the others: [1, "a", 3] sets the first and third part and
          // reports the second.
          Problem(AppendPointer(pointer(), std::to_string(i)), std::string("expected a number, found ") + KindOf((*j)[i]));
          continue;
        }
        *parts[i] = ClampedFloat((*j)[i].get<double>());
      }
    } else if (j->is_object()) {
      size_t i = 0;
      for (const char* key : keys) {
        auto it = j->find(std::string_view(key));
        if (it != j->end()) {
          if (it->is_number()) {
            *parts[i] = ClampedFloat(it->get<double>());
          } else {
            Problem(AppendPointer(pointer(), key), std::string("expected a number, found ") + KindOf(*it));
          }
        }
        // Advances for absent keys too, so parts[i] stays paired with its key.
        ++i;
      }
      for (auto it = j->begin(); it != j->end(); ++it) {
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
          Problem(AppendPointer(pointer(), it.key()), "unknown field \"" + it.key() + "\"");
        }
      }
    } else {
      WrongType(name, "an object or array of numbers", *j);
    }
  }

  // Vector parts beyond the float range are limited to the largest float without a problem, unlike
  // a single Float field: 1e39 becomes the float maximum.
  static float ClampedFloat(double d) {
    double limit = static_cast<double>(std::numeric_limits<float>::max());
    return static_cast<float>(std::clamp(d, -limit, limit));
  }

  const ReadContext& _context;
  std::string _base;
  DataAsset* _root = nullptr;
  std::vector<Frame> _frames;
  // Addresses of key strings inside the JSON being read, grouped by open object with the innermost
  // last.
  std::vector<const std::string*> _seen;
};

}  // namespace

void ReadFields(const nlohmann::json& object, RecordAccess& record, const std::string& pointer, const ReadContext& context,
                std::span<const std::string_view> reserved) {
  Reader reader(context);
  reader.ReadObject(object, record, pointer, reserved);
}

std::optional<nlohmann::json> ParseJson(std::string_view text, const ReadContext& context) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // Line and column of the byte where parsing stopped.
    size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        // Columns count bytes, so a character of several UTF-8 bytes advances by more than one.
        ++column;
      }
    }
    std::string what = e.what();
    // Keep the parser's reason, without its own prefix and position.
    auto colon = what.find(": ");
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    context.Problem("", "syntax error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                            reason);
  } catch (const std::exception& e) {
    // Not every failure is a parse_error: a number too large for a double, such as 1e999, throws
    // the library's out_of_range instead.
    context.Problem("", std::string("unreadable JSON: ") + e.what());
  }
  return std::nullopt;
}

std::optional<AssetReference> ParseReferenceText(std::string_view text) {
  // Empty text is a successful result holding an empty reference, which callers must tell apart
  // from nullopt.
  if (text.empty()) return AssetReference();
  AssetReference ref;
  auto colon = text.find(':');
  // The bracket is tested first, so a colon inside "GUID[a:b]" does not split the text. Without
  // brackets the first colon splits, and "GUID:a:b" has the sub-object "a:b".
  if (text.find('[') != std::string_view::npos) {
    ref = AssetReference::FromRuntimeKey(text);
  } else if (colon != std::string_view::npos) {
    ref = AssetReference(std::string(text.substr(0, colon)), std::string(text.substr(colon + 1)));
  } else {
    ref = AssetReference(std::string(text));
  }
  if (!ref.RuntimeKeyIsValid()) return std::nullopt;
  return ref;
}

}  // namespace Engine::Data
