#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Content texts say where a number goes with "{0}"; a text without one is left as written.
inline std::string FillPlaceholder(std::string_view pattern, int64_t value) {
  std::string text(pattern);
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

}  // namespace Engine
