#pragma once
// Small text helpers of the console dumps. Kept in headers: the installers of the world and the
// battle scene bind the tools, and those libraries sit below this one in the link order.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/data/describe.h"

namespace Vardune::DevTools {

// Characters, not bytes, so that names with accents keep the columns straight.
inline size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// Left-aligned in a column of width characters; longer texts are not cut.
inline std::string PadRight(std::string_view text, size_t width) {
  std::string out(text);
  size_t count = CharacterCount(text);
  if (count < width) out.append(width - count, ' ');
  return out;
}

// A heading's underline: one asterisk per character.
inline std::string Underline(std::string_view heading) { return std::string(CharacterCount(heading), '*'); }

// An enumeration value by its member name; the number when it has none.
template <class E>
std::string MemberName(E value) {
  for (const auto& member : Engine::Data::EnumNames<E>::values)
    if (member.value == static_cast<int>(value)) return std::string(member.name);
  return std::to_string(static_cast<int>(value));
}

}  // namespace Vardune::DevTools
