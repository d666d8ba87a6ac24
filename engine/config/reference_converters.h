#pragma once
// The text forms of asset references in documents, as converters the game registers per
// reference kind:
//   a reference        GUID, or GUID:subObjectName; empty for none
//   a list of them     count "-" then each element followed by ";" (" ;" for an absent or invalid
//                      one), e.g. 2-GUID1;GUID2:node; ; empty for an empty list
// Reading a list takes the elements it finds; the count in front sizes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "engine/config/converter_registry.h"

namespace Engine::Config {

namespace ReferenceText {

std::string Format(const AssetReference& reference);
// Blank text is none; the text is taken as read (quotes are not removed).
AssetReference Parse(std::string_view text);

void AppendListElement(std::string& out, const AssetReference& reference);
// Nothing but an empty list when the count in front is not a number.
std::vector<AssetReference> ParseList(std::string_view text);
// The list text is exactly what a list is written as: a count, then that many elements, each a
// reference or blank and each ended by ';' (an empty text is the empty list). ParseList reads
// more than this; a text that is not whole was damaged or edited.
bool ListIsWhole(std::string_view text);

}  // namespace ReferenceText

template <class R>
class ReferenceConverter : public Converter<R> {
 public:
  std::string ToText(const R& value) const override { return ReferenceText::Format(value); }
  std::optional<R> FromText(std::string_view text) const override {
    return Detail::AsReference<R>(ReferenceText::Parse(text));
  }
};

template <class R>
class ReferenceListConverter : public Converter<std::vector<R>> {
 public:
  std::string ToText(const std::vector<R>& value) const override {
    if (value.empty()) return {};
    std::string out = std::to_string(value.size());
    out += '-';
    for (const R& r : value) ReferenceText::AppendListElement(out, r);
    return out;
  }
  std::optional<std::vector<R>> FromText(std::string_view text) const override {
    std::vector<R> out;
    for (const AssetReference& r : ReferenceText::ParseList(text)) out.push_back(Detail::AsReference<R>(r));
    return out;
  }
};

}  // namespace Engine::Config
