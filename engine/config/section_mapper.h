#pragma once
// Whole sections to and from a record's described fields, one setting per field under the
// field's name, in field order:
//
//   Engine::Config::WriteRecord(doc["Loadout0"], loadout, converters);
//   Engine::Config::ReadRecord(doc["Loadout0"], loadout, converters);
//
// Field kinds and their settings: flags, integers, floats and texts as their built-in kinds;
// enumerations by member name (read by name or number); vectors and colours as "{x,y}" lists;
// references and lists of references through the converters registered for the record type
// they point at; other lists as "{a,b}" lists of their elements. Nested records are skipped.
#include "engine/config/converter_registry.h"
#include "engine/config/document.h"
#include "engine/data/describe.h"

namespace Engine::Config {

class SectionWriter final : public Data::FieldVisitor {
 public:
  SectionWriter(Section& section, const ConverterRegistry& converters) : _section(section), _converters(converters) {}

  void Bool(const char* name, bool& v) override;
  void Int(const char* name, int32_t& v) override;
  void Int64(const char* name, int64_t& v) override;
  void Float(const char* name, float& v) override;
  void Double(const char* name, double& v) override;
  void String(const char* name, std::string& v) override;
  void Enum(const char* name, int& value, const Data::EnumName* names, size_t count) override;
  void Vec2(const char* name, Vector2& v) override;
  void Vec3(const char* name, Vector3& v) override;
  void Colour(const char* name, Color& v) override;
  void Reference(const char* name, AssetReference& v, std::type_index targetType) override;
  void Record(const char* name, Data::RecordAccess& record) override;
  void List(const char* name, Data::ListAccess& list) override;

 private:
  Section& _section;
  const ConverterRegistry& _converters;
};

// A field whose setting is missing keeps its value, and so does one whose setting is empty
// unless the empty text means something for its kind (an empty text, none, an empty list).
// A setting that does not read as its field's kind is logged and leaves the field as it was.
class SectionReader final : public Data::FieldVisitor {
 public:
  SectionReader(const Section& section, const ConverterRegistry& converters)
      : _section(section), _converters(converters) {}

  // False once any present setting failed to read.
  bool AllRead() const { return _allRead; }

  void Bool(const char* name, bool& v) override;
  void Int(const char* name, int32_t& v) override;
  void Int64(const char* name, int64_t& v) override;
  void Float(const char* name, float& v) override;
  void Double(const char* name, double& v) override;
  void String(const char* name, std::string& v) override;
  void Enum(const char* name, int& value, const Data::EnumName* names, size_t count) override;
  void Vec2(const char* name, Vector2& v) override;
  void Vec3(const char* name, Vector3& v) override;
  void Colour(const char* name, Color& v) override;
  void Reference(const char* name, AssetReference& v, std::type_index targetType) override;
  void Record(const char* name, Data::RecordAccess& record) override;
  void List(const char* name, Data::ListAccess& list) override;

 private:
  template <class T>
  void ReadScalar(const char* name, T& v);
  void Failed(const Setting& s, std::string_view kind);

  const Section& _section;
  const ConverterRegistry& _converters;
  bool _allRead = true;
};

template <class R>
void WriteRecord(Section& section, R& record, const ConverterRegistry& converters) {
  SectionWriter writer(section, converters);
  record.Describe(writer);
}

// True when every setting present was read.
template <class R>
bool ReadRecord(const Section& section, R& record, const ConverterRegistry& converters) {
  SectionReader reader(section, converters);
  record.Describe(reader);
  return reader.AllRead();
}

}  // namespace Engine::Config
