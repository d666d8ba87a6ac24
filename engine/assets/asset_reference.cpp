#include "engine/assets/asset_reference.h"

#include <array>

namespace Engine {

bool AssetReference::IsValidGuid(std::string_view text) {
  // Every load checks a GUID: a table lookup per digit, no branches.
  static constexpr auto HEX = [] {
    std::array<bool, 256> table{};
    for (char c : std::string_view("0123456789abcdefABCDEF")) table[static_cast<unsigned char>(c)] = true;
    return table;
  }();
  if (text.size() != 32) return false;
  bool hex = true;
  for (char c : text) hex &= HEX[static_cast<unsigned char>(c)];
  return hex;
}

std::string AssetReference::RuntimeKey() const {
  if (_subObjectName.empty()) return _guid;
  // Built in place: content loading makes one for every sub-object.
  std::string key;
  key.reserve(_guid.size() + _subObjectName.size() + 2);
  key.append(_guid).append(1, '[').append(_subObjectName).append(1, ']');
  return key;
}

AssetReference AssetReference::FromRuntimeKey(std::string_view key) {
  auto open = key.find('[');
  if (open == std::string_view::npos) return AssetReference(std::string(key));
  if (key.empty() || key.back() != ']') return AssetReference();
  return AssetReference(std::string(key.substr(0, open)), std::string(key.substr(open + 1, key.size() - open - 2)));
}

}  // namespace Engine
