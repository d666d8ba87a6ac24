/*
 * Turns names from content or play into setting names the text form can hold, and gives state
 * owners a section to write to and read from. The typed setters format their value and meet in
 * Put; the typed getters meet in Get. Put and Find both pass the name through
 * SaveState::EscapeKey, so a value is found again under the name it was written with.
 */
#include "world/save/save_state.h"

#include "engine/config/value_text.h"
#include "engine/core/log.h"

namespace Vardune::SaveLoad {

namespace {

constexpr char HEX[] = "0123456789ABCDEF";

// The byte is unsigned, so UTF-8 bytes from 0x80 up are not taken for control characters below
// 0x20. A '[' counts at the front alone, and a space at the two ends alone.
bool NeedsEscape(unsigned char c, size_t i, size_t size) {
  if (c == '%' || c == '=' || c == '#' || c == ';' || c == '"' || c == '\\' || c < 0x20 || c == 0x7F) return true;
  if (i == 0 && c == '[') return true;
  return (i == 0 || i + 1 == size) && Engine::Config::Text::IsSpace(static_cast<char>(c));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string SaveState::EscapeKey(std::string_view name) {
  if (name.empty()) return "%";
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    if (NeedsEscape(c, i, name.size())) {
      out += '%';
      // High half first: '=' is 0x3D and becomes "%3D".
      out += HEX[c >> 4];
      out += HEX[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string SaveState::UnescapeKey(std::string_view key) {
  // A lone "%" can stand for the empty name because a real '%' is written as "%25".
  if (key == "%") return {};
  std::string out;
  out.reserve(key.size());
  for (size_t i = 0; i < key.size(); ++i) {
    // Two characters must follow the '%', so a key ending in "%4" keeps both characters as they
    // are.
    if (key[i] == '%' && i + 2 < key.size()) {
      int hi = HexValue(key[i + 1]);
      int lo = HexValue(key[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    // A '%' that starts no escape (a hand-edited or older file) stands for itself.
    out += key[i];
  }
  return out;
}

void ConfigSaveSection::Put(std::string_view name, std::string raw) {
  std::string key = SaveState::EscapeKey(name);
  if (_writes == Writes::APPEND) {
    _section.AddSetting(std::move(key), std::move(raw));
  } else {
    _section.GetSetting(key).SetRawValue(std::move(raw));
  }
}

const Engine::Config::Setting* ConfigSaveSection::Find(std::string_view name) const {
  return static_cast<const Engine::Config::Section&>(_section).FindSetting(SaveState::EscapeKey(name));
}

void ConfigSaveSection::SetInt(std::string_view name, int32_t value) {
  Put(name, Engine::Config::ValueText<int32_t>::Format(value));
}
void ConfigSaveSection::SetByte(std::string_view name, uint8_t value) {
  Put(name, Engine::Config::ValueText<uint8_t>::Format(value));
}
void ConfigSaveSection::SetBool(std::string_view name, bool value) {
  Put(name, Engine::Config::ValueText<bool>::Format(value));
}
void ConfigSaveSection::SetText(std::string_view name, std::string_view value) {
  Put(name, Engine::Config::ValueText<std::string>::Format(value));
}
void ConfigSaveSection::SetTextList(std::string_view name, const std::vector<std::string>& values) {
  Put(name, Engine::Config::ValueText<std::vector<std::string>>::Format(values));
}

template <class T>
T ConfigSaveSection::Get(std::string_view name, const T& fallback) {
  const auto* s = Find(name);
  if (!s) return fallback;
  // An absent or empty setting gives the fallback without a report; text that is there but does
  // not parse is reported first.
  if (_problems && !s->IsEmpty() && !s->TryGetValue<T>())
    _problems("setting '" + s->Name() + "' in section '" + _section.Name() + "' does not read");
  return s->GetValueOrDefault(fallback);
}

uint8_t ConfigSaveSection::GetByteOrDefault(std::string_view name, uint8_t fallback) { return Get(name, fallback); }

bool ConfigSaveSection::GetBoolOrDefault(std::string_view name, bool fallback) { return Get(name, fallback); }

std::vector<std::string> ConfigSaveSection::GetTextList(std::string_view name) {
  return Get(name, std::vector<std::string>{});
}

}  // namespace Vardune::SaveLoad
