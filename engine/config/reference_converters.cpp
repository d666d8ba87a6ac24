/*
 * Converts asset references to and from text, singly as guid or guid:subobject, and in lists as a
 * count, a '-' and elements that each end in ';'. ParseList takes what it can from a list, while
 * ListIsWhole tells whether the text is complete, so a caller that cares about lost elements needs
 * both.
 */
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
  // "g:s:x" gives the GUID g and the sub-object s.
  return AssetReference(std::string(text.substr(0, colon)), std::string(rest.substr(0, rest.find(':'))));
}

void AppendListElement(std::string& out, const AssetReference& reference) {
  if (!reference.RuntimeKeyIsValid()) {
    // The blank element keeps the number of pieces equal to the count that ListIsWhole compares;
    // ParseList passes over it.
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
  // The count must read as a number, but its value is not used: "5-a;b;" still gives two
  // references.
  if (!ValueText<int32_t>::Parse(text.substr(0, cut))) return out;
  while (cut != std::string_view::npos) {
    text.remove_prefix(cut + 1);
    cut = text.find_first_of("-;");
    std::string_view piece = text.substr(0, cut);
    // The text after the last ';' is empty and ends up here, as do blank elements, so the result
    // can be shorter than the count.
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

bool ListIsWhole(std::string_view text) {
  while (!text.empty() && text.front() == '"') text.remove_prefix(1);
  while (!text.empty() && text.back() == '"') text.remove_suffix(1);
  if (IsBlank(text)) return true;
  size_t dash = text.find('-');
  if (dash == std::string_view::npos) return false;
  auto count = ValueText<int32_t>::Parse(text.substr(0, dash));
  if (!count || *count < 0) return false;
  std::string_view rest = text.substr(dash + 1);
  int64_t pieces = 0;
  while (!rest.empty()) {
    size_t semicolon = rest.find(';');
    // Each element needs its ';', so a list cut off in the middle, such as "2-a;b", is not whole.
    if (semicolon == std::string_view::npos) return false;
    std::string_view piece = rest.substr(0, semicolon);
    if (!IsBlank(piece) && (piece.find('-') != std::string_view::npos || !Parse(piece).RuntimeKeyIsValid())) return false;
    ++pieces;
    rest.remove_prefix(semicolon + 1);
  }
  // Blank pieces count too: "2-a; ;" is whole, "3-a;b;" is not, and "0-" is a whole empty list.
  return pieces == *count;
}

}  // namespace Engine::Config::ReferenceText
