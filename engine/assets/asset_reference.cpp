#include "engine/assets/asset_reference.h"

namespace Engine {

bool AssetReference::IsValidGuid(std::string_view text) {
  if (text.size() != 32) return false;
  // Branch-free per digit: every load checks a GUID.
  bool hex = true;
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    hex &= static_cast<unsigned char>(u - '0') < 10 || static_cast<unsigned char>((u | 0x20) - 'a') < 6;
  }
  return hex;
}

AssetReference AssetReference::FromRuntimeKey(std::string_view key) {
  auto open = key.find('[');
  if (open == std::string_view::npos) return AssetReference(std::string(key));
  if (key.empty() || key.back() != ']') return AssetReference();
  return AssetReference(std::string(key.substr(0, open)), std::string(key.substr(open + 1, key.size() - open - 2)));
}

}  // namespace Engine
