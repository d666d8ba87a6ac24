#include "engine/config/reference_converters.h"

#include "engine/config/value_text.h"

namespace Engine::Config::ReferenceText {

namespace {

bool IsBlank(std::string_view s) { return Text::Trim(s).empty(); }

}  // namespace

std::string Format(const AssetReference& reference) {
  if (reference.SubObjectName().empty()) return reference.AssetGUID();
  return reference.AssetGUID() + ":" + reference.SubObjectName();
}

AssetReference Parse(std::string_view text) {
  if (IsBlank(text)) return AssetReference();
  auto colon = text.find(':');
  if (colon == std::string_view::npos) return AssetReference(std::string(text));
  // Pieces after a second ':' are ignored.
  std::string_view rest = text.substr(colon + 1);
  return AssetReference(std::string(text.substr(0, colon)), std::string(rest.substr(0, rest.find(':'))));
}

void AppendListElement(std::string& out, const AssetReference& reference) {
  if (!reference.RuntimeKeyIsValid()) {
    out += " ;";
    return;
  }
  out += reference.AssetGUID();
  if (!IsBlank(reference.SubObjectName())) {
    out += ':';
    out += reference.SubObjectName();
  }
  out += ';';
}

std::vector<AssetReference> ParseList(std::string_view text) {
  std::vector<AssetReference> out;
  while (!text.empty() && text.front() == '"') text.remove_prefix(1);
  while (!text.empty() && text.back() == '"') text.remove_suffix(1);
  size_t cut = text.find_first_of("-;");
  if (!ValueText<int32_t>::Parse(text.substr(0, cut))) return out;
  while (cut != std::string_view::npos) {
    text.remove_prefix(cut + 1);
    cut = text.find_first_of("-;");
    std::string_view piece = text.substr(0, cut);
    if (IsBlank(piece)) continue;
    auto colon = piece.find(':');
    if (colon == std::string_view::npos) {
      out.emplace_back(std::string(piece));
    } else {
      out.emplace_back(std::string(piece.substr(0, colon)), std::string(piece.substr(colon + 1)));
    }
  }
  return out;
}

}  // namespace Engine::Config::ReferenceText
