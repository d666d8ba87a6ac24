#include "engine/config/section_mapper.h"

#include "engine/config/reference_converters.h"

#include <cstring>

#include "engine/core/log.h"

namespace Engine::Config {

namespace {

using TextList = std::vector<std::string>;

// Visits nothing but unsupported kinds; the helpers below override what they handle.
class ElementVisitor : public Data::FieldVisitor {
 public:
  void Bool(const char*, bool&) override { Unsupported(); }
  void Int(const char*, int32_t&) override { Unsupported(); }
  void Int64(const char*, int64_t&) override { Unsupported(); }
  void Float(const char*, float&) override { Unsupported(); }
  void Double(const char*, double&) override { Unsupported(); }
  void String(const char*, std::string&) override { Unsupported(); }
  void Enum(const char*, int&, const Data::EnumName*, size_t) override { Unsupported(); }
  void Vec2(const char*, Vector2&) override { Unsupported(); }
  void Vec3(const char*, Vector3&) override { Unsupported(); }
  void Colour(const char*, Color&) override { Unsupported(); }
  void Reference(const char*, AssetReference&, std::type_index) override { Unsupported(); }
  void Record(const char*, Data::RecordAccess&) override { Unsupported(); }
  void List(const char*, Data::ListAccess&) override { Unsupported(); }

 protected:
  virtual void Unsupported() {}
};

enum class ElementKind { NONE, TEXTUAL, REFERENCE, UNSUPPORTED };

class KindProbe final : public ElementVisitor {
 public:
  ElementKind kind = ElementKind::NONE;
  std::type_index target = std::type_index(typeid(void*));

  void Bool(const char*, bool&) override { kind = ElementKind::TEXTUAL; }
  void Int(const char*, int32_t&) override { kind = ElementKind::TEXTUAL; }
  void Int64(const char*, int64_t&) override { kind = ElementKind::TEXTUAL; }
  void Float(const char*, float&) override { kind = ElementKind::TEXTUAL; }
  void Double(const char*, double&) override { kind = ElementKind::TEXTUAL; }
  void String(const char*, std::string&) override { kind = ElementKind::TEXTUAL; }
  void Enum(const char*, int&, const Data::EnumName*, size_t) override { kind = ElementKind::TEXTUAL; }
  void Reference(const char*, AssetReference&, std::type_index t) override {
    kind = ElementKind::REFERENCE;
    target = t;
  }

 protected:
  void Unsupported() override { kind = ElementKind::UNSUPPORTED; }
};

ElementKind ProbeElements(Data::ListAccess& list, std::type_index& target) {
  KindProbe probe;
  if (list.Size() > 0) {
    list.VisitElement(probe, 0);
  } else {
    list.Resize(1);
    list.VisitElement(probe, 0);
    list.Resize(0);
  }
  target = probe.target;
  return probe.kind;
}

std::string EnumText(int value, const Data::EnumName* names, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (names[i].value == value) return std::string(names[i].name);
  }
  return std::to_string(value);
}

std::optional<int> EnumFromText(std::string_view text, const Data::EnumName* names, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (names[i].name == text) return names[i].value;
  }
  // A number is taken only when it is one of the members.
  auto number = ValueText<int32_t>::Parse(text);
  for (size_t i = 0; number && i < count; ++i) {
    if (names[i].value == *number) return number;
  }
  return std::nullopt;
}

// The text of one list element (the text itself for texts).
class ElementToText final : public ElementVisitor {
 public:
  std::string text;

  void Bool(const char*, bool& v) override { text = ValueText<bool>::Format(v); }
  void Int(const char*, int32_t& v) override { text = ValueText<int32_t>::Format(v); }
  void Int64(const char*, int64_t& v) override { text = ValueText<int64_t>::Format(v); }
  void Float(const char*, float& v) override { text = ValueText<float>::Format(v); }
  void Double(const char*, double& v) override { text = ValueText<double>::Format(v); }
  void String(const char*, std::string& v) override { text = v; }
  void Enum(const char*, int& v, const Data::EnumName* names, size_t count) override {
    text = EnumText(v, names, count);
  }
};

class ElementFromText final : public ElementVisitor {
 public:
  explicit ElementFromText(std::string_view t) : _text(t) {}
  bool ok = true;

  void Bool(const char*, bool& v) override { Assign(ValueText<bool>::Parse(_text), v); }
  void Int(const char*, int32_t& v) override { Assign(ValueText<int32_t>::Parse(_text), v); }
  void Int64(const char*, int64_t& v) override { Assign(ValueText<int64_t>::Parse(_text), v); }
  void Float(const char*, float& v) override { Assign(ValueText<float>::Parse(_text), v); }
  void Double(const char*, double& v) override { Assign(ValueText<double>::Parse(_text), v); }
  void String(const char*, std::string& v) override { v = std::string(_text); }
  void Enum(const char*, int& v, const Data::EnumName* names, size_t count) override {
    Assign(EnumFromText(_text, names, count), v);
  }

 protected:
  void Unsupported() override { ok = false; }

 private:
  template <class T, class U>
  void Assign(const std::optional<T>& parsed, U& out) {
    if (parsed) {
      out = *parsed;
    } else {
      ok = false;
    }
  }
  std::string_view _text;
};

class ReferenceCollector final : public ElementVisitor {
 public:
  std::vector<AssetReference> references;
  void Reference(const char*, AssetReference& v, std::type_index) override { references.push_back(v); }
};

class ReferenceAssigner final : public ElementVisitor {
 public:
  explicit ReferenceAssigner(const AssetReference& r) : _r(r) {}
  void Reference(const char*, AssetReference& v, std::type_index) override { v = _r; }

 private:
  const AssetReference& _r;
};

std::string FloatsText(std::initializer_list<float> values) {
  TextList parts;
  for (float f : values) parts.push_back(ValueText<float>::Format(f));
  return ValueText<TextList>::Format(parts);
}

// Exactly n floats from a "{a,b,...}" list.
bool FloatsFromText(std::string_view raw, float* out, size_t n) {
  auto parts = ValueText<TextList>::Parse(raw);
  if (!parts || parts->size() != n) return false;
  float values[4];
  for (size_t i = 0; i < n; ++i) {
    auto f = ValueText<float>::Parse((*parts)[i]);
    if (!f) return false;
    values[i] = *f;
  }
  std::memcpy(out, values, n * sizeof(float));
  return true;
}

void NoReferenceConverter(const char* name, std::type_index target, bool list) {
  Log::Error(std::string("Config field '") + name + "': no converter is registered for " +
             (list ? "lists of references to '" : "references to '") + TypeName(target) + "'.");
}

}  // namespace

// ---- writing ----

void SectionWriter::Bool(const char* name, bool& v) { _section[name].SetValue(v); }
void SectionWriter::Int(const char* name, int32_t& v) { _section[name].SetValue(v); }
void SectionWriter::Int64(const char* name, int64_t& v) { _section[name].SetValue(v); }
void SectionWriter::Float(const char* name, float& v) { _section[name].SetValue(v); }
void SectionWriter::Double(const char* name, double& v) { _section[name].SetValue(v); }
void SectionWriter::String(const char* name, std::string& v) { _section[name].SetValue(v); }

void SectionWriter::Enum(const char* name, int& value, const Data::EnumName* names, size_t count) {
  _section[name].SetRawValue(EnumText(value, names, count));
}

void SectionWriter::Vec2(const char* name, Vector2& v) { _section[name].SetRawValue(FloatsText({v.x, v.y})); }
void SectionWriter::Vec3(const char* name, Vector3& v) { _section[name].SetRawValue(FloatsText({v.x, v.y, v.z})); }
void SectionWriter::Colour(const char* name, Color& v) {
  _section[name].SetRawValue(FloatsText({v.r, v.g, v.b, v.a}));
}

void SectionWriter::Reference(const char* name, AssetReference& v, std::type_index targetType) {
  const Detail::ReferenceCodec* codec = _converters.FindReference(targetType);
  if (!codec) {
    NoReferenceConverter(name, targetType, false);
    return;
  }
  _section[name].SetRawValue(codec->ToText(v));
}

void SectionWriter::Record(const char* name, Data::RecordAccess&) {
  Log::Warning(std::string("Config field '") + name + "' is a nested record, which a section cannot hold; skipped.");
}

void SectionWriter::List(const char* name, Data::ListAccess& list) {
  std::type_index target(typeid(void*));
  ElementKind kind = ProbeElements(list, target);
  if (kind == ElementKind::REFERENCE) {
    const Detail::ReferenceListCodec* codec = _converters.FindReferenceList(target);
    if (!codec) {
      NoReferenceConverter(name, target, true);
      return;
    }
    ReferenceCollector collector;
    for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(collector, i);
    _section[name].SetRawValue(codec->ToText(collector.references));
  } else if (kind == ElementKind::TEXTUAL) {
    TextList texts;
    texts.reserve(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) {
      ElementToText element;
      list.VisitElement(element, i);
      texts.push_back(std::move(element.text));
    }
    _section[name].SetRawValue(ValueText<TextList>::Format(texts));
  } else {
    Log::Warning(std::string("Config field '") + name + "' is a list of a kind a section cannot hold; skipped.");
  }
}

// ---- reading ----

void SectionReader::Failed(const Setting& s, std::string_view kind) {
  _allRead = false;
  Log::Warning("Config setting '" + s.Name() + "' in section '" + _section.Name() + "' is not a valid " +
               std::string(kind) + "; the field keeps its value.");
}

template <class T>
void SectionReader::ReadScalar(const char* name, T& v) {
  const Setting* s = _section.FindSetting(name);
  if (!s || s->IsEmpty()) return;
  auto parsed = ValueText<T>::Parse(s->RawValue());
  if (parsed) {
    v = *parsed;
  } else {
    Failed(*s, ValueText<T>::KIND);
  }
}

void SectionReader::Bool(const char* name, bool& v) { ReadScalar(name, v); }
void SectionReader::Int(const char* name, int32_t& v) { ReadScalar(name, v); }
void SectionReader::Int64(const char* name, int64_t& v) { ReadScalar(name, v); }
void SectionReader::Float(const char* name, float& v) { ReadScalar(name, v); }
void SectionReader::Double(const char* name, double& v) { ReadScalar(name, v); }

void SectionReader::String(const char* name, std::string& v) {
  const Setting* s = _section.FindSetting(name);
  if (!s) return;
  auto parsed = ValueText<std::string>::Parse(s->RawValue());
  if (parsed) {
    v = std::move(*parsed);
  } else {
    Failed(*s, ValueText<std::string>::KIND);
  }
}

void SectionReader::Enum(const char* name, int& value, const Data::EnumName* names, size_t count) {
  const Setting* s = _section.FindSetting(name);
  if (!s || s->IsEmpty()) return;
  auto parsed = EnumFromText(Text::Unquote(s->RawValue()), names, count);
  if (parsed) {
    value = *parsed;
  } else {
    Failed(*s, "member of its enumeration");
  }
}

void SectionReader::Vec2(const char* name, Vector2& v) {
  const Setting* s = _section.FindSetting(name);
  if (!s || s->IsEmpty()) return;
  float f[2];
  if (!FloatsFromText(s->RawValue(), f, 2)) return Failed(*s, "list of two floats");
  v = {f[0], f[1]};
}

void SectionReader::Vec3(const char* name, Vector3& v) {
  const Setting* s = _section.FindSetting(name);
  if (!s || s->IsEmpty()) return;
  float f[3];
  if (!FloatsFromText(s->RawValue(), f, 3)) return Failed(*s, "list of three floats");
  v = {f[0], f[1], f[2]};
}

void SectionReader::Colour(const char* name, Color& v) {
  const Setting* s = _section.FindSetting(name);
  if (!s || s->IsEmpty()) return;
  float f[4];
  if (!FloatsFromText(s->RawValue(), f, 4)) return Failed(*s, "list of four floats");
  v = {f[0], f[1], f[2], f[3]};
}

void SectionReader::Reference(const char* name, AssetReference& v, std::type_index targetType) {
  const Setting* s = _section.FindSetting(name);
  if (!s) return;
  const Detail::ReferenceCodec* codec = _converters.FindReference(targetType);
  if (!codec) {
    _allRead = false;
    NoReferenceConverter(name, targetType, false);
    return;
  }
  auto parsed = codec->FromText(s->RawValue());
  if (parsed) {
    v = std::move(*parsed);
  } else {
    Failed(*s, "reference");
  }
}

void SectionReader::Record(const char* name, Data::RecordAccess&) {
  Log::Warning(std::string("Config field '") + name + "' is a nested record, which a section cannot hold; skipped.");
}

void SectionReader::List(const char* name, Data::ListAccess& list) {
  const Setting* s = _section.FindSetting(name);
  if (!s) return;
  std::type_index target(typeid(void*));
  ElementKind kind = ProbeElements(list, target);
  if (kind == ElementKind::REFERENCE) {
    const Detail::ReferenceListCodec* codec = _converters.FindReferenceList(target);
    if (!codec) {
      _allRead = false;
      NoReferenceConverter(name, target, true);
      return;
    }
    auto parsed = codec->FromText(s->RawValue());
    if (!parsed) return Failed(*s, "list of references");
    // What reads is kept; a list whose count or elements do not add up is still reported.
    if (!ReferenceText::ListIsWhole(s->RawValue())) Failed(*s, "whole list of references");
    list.Resize(parsed->size());
    for (size_t i = 0; i < parsed->size(); ++i) {
      ReferenceAssigner assign((*parsed)[i]);
      list.VisitElement(assign, i);
    }
  } else if (kind == ElementKind::TEXTUAL) {
    // The elements found size the list; nothing in the text is taken as a count.
    auto texts = ValueText<TextList>::Parse(s->RawValue());
    if (!texts) return Failed(*s, "list");
    list.Resize(texts->size());
    bool allElements = true;
    for (size_t i = 0; i < texts->size(); ++i) {
      ElementFromText element((*texts)[i]);
      list.VisitElement(element, i);
      allElements = allElements && element.ok;
    }
    if (!allElements) Failed(*s, "list of its element kind");
  } else {
    Log::Warning(std::string("Config field '") + name + "' is a list of a kind a section cannot hold; skipped.");
  }
}

}  // namespace Engine::Config
