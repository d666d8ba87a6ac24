#include "engine/assets/asset_reference.h"

namespace Engine {

bool AssetReference::IsValidGuid(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

AssetReference AssetReference::FromRuntimeKey(std::string_view key) {
  auto open = key.find('[');
  if (open == std::string_view::npos) return AssetReference(std::string(key));
  if (key.empty() || key.back() != ']') return AssetReference();
  return AssetReference(std::string(key.substr(0, open)), std::string(key.substr(open + 1, key.size() - open - 2)));
}

}  // namespace Engine
