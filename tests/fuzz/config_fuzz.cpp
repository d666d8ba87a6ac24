// Fuzz entry for the configuration text parser. Besides not crashing, it checks two promises:
// whatever parses is written back as a text that parses again, and any bytes stored as a text
// value (or as list elements) read back exactly.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/config/document.h"
#include "engine/config/reference_converters.h"
#include "engine/config/section_mapper.h"
#include "engine/core/log.h"

namespace {

// A record with single values, lists and asset references, so that ReadRecord runs its different
// conversions on fuzzed sections. A field is only exercised if Describe names it.
struct Probe {
  Engine::AssetReference single;
  std::vector<Engine::AssetReference> many;
  int32_t count = 0;
  float amount = 0;
  bool flag = false;
  std::string text;
  std::vector<std::string> texts;
  std::vector<int32_t> numbers;
  Engine::Color tint;

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("single", single);
    v.Field("many", many);
    v.Field("count", count);
    v.Field("amount", amount);
    v.Field("flag", flag);
    v.Field("text", text);
    v.Field("texts", texts);
    v.Field("numbers", numbers);
    v.Field("tint", tint);
  }
};

const Engine::Config::ConverterRegistry& Converters() {
  // Built on the first call and deliberately not deleted, so it stays valid until the process
  // exits.
  static Engine::Config::ConverterRegistry* registry = [] {
    auto* r = new Engine::Config::ConverterRegistry();
    using Ref = Engine::AssetReference;
    r->Register<Ref>(std::make_unique<Engine::Config::ReferenceConverter<Ref>>());
    r->Register<std::vector<Ref>>(std::make_unique<Engine::Config::ReferenceListConverter<Ref>>());
    // Malformed input is the normal case here, and logging it would slow the run and flood the
    // output.
    Engine::Log::SetDefaultSinkEnabled(false);
    return r;
  }();
  return *registry;
}

void ReadEverySetting(const Engine::Config::Document& doc) {
  using namespace Engine::Config;
  for (const Section& section : doc.Sections()) {
    // Each setting is read as several types whatever its text looks like, since a conversion that
    // doesn't fit must fail without crashing.
    for (const Setting& s : section.Settings()) {
      (void)s.TryGetValue<int32_t>();
      (void)s.TryGetValue<uint8_t>();
      (void)s.TryGetValue<float>();
      (void)s.TryGetValue<bool>();
      (void)s.TryGetValue<DateTime>();
      (void)s.TryGetValue<std::string>();
      (void)s.TryGetValue<std::vector<std::string>>();
      (void)ReferenceText::ParseList(s.RawValue());
    }
    Probe probe;
    ReadRecord(section, probe, Converters());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Engine::Config;
  // Called before the first parse because building the registry also turns the log output off.
  const auto& converters = Converters();
  (void)converters;
  std::string_view input(reinterpret_cast<const char*>(data), size);

  ReadResult read = Document::Read(input);
  if (read) {
    ReadEverySetting(*read.document);
    // Asks only that the written text parses again, not that it equals the input.
    if (!Document::Read(read.document->ToText())) std::abort();
  } else if (read.error.line < 1) {
    // A refused input must name the line of the error, counted from 1.
    std::abort();
  }

  std::vector<std::string> elements;
  size_t start = 0;
  // Runs one step past the last byte to emit the final element. "a\x01b" gives "a" and "b", a
  // trailing \x01 adds an empty element, and empty input gives a list of one empty string. The end
  // test comes first, so input[i] isn't read out of range.
  for (size_t i = 0; i <= input.size(); ++i) {
    if (i == input.size() || input[i] == '\x01') {
      elements.emplace_back(input.substr(start, i - start));
      start = i + 1;
    }
  }
  Document doc;
  doc["S"]["text"].SetValue(std::string(input));
  doc["S"]["list"].SetValue(elements);
  ReadResult back = Document::Read(doc.ToText());
  if (!back) std::abort();
  const Section& s = back.document->GetSection("S");
  if (s.FindSetting("text")->TryGetValue<std::string>() != std::string(input)) std::abort();
  if (s.FindSetting("list")->TryGetValue<std::vector<std::string>>() != elements) std::abort();
  return 0;
}
