#pragma once
// The slice of a save-document section that state owners write and read themselves. The save
// code adapts the configuration library's section to it; values use that library's converters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vardune::SaveLoad {

class ISaveSection {
 public:
  virtual ~ISaveSection() = default;

  virtual void SetInt(std::string_view name, int32_t value) = 0;
  virtual void SetByte(std::string_view name, uint8_t value) = 0;
  virtual void SetBool(std::string_view name, bool value) = 0;
  virtual void SetText(std::string_view name, std::string_view value) = 0;
  virtual void SetTextList(std::string_view name, const std::vector<std::string>& values) = 0;

  // Readers give the default for an empty or missing setting and for one that does not parse.
  virtual uint8_t GetByteOrDefault(std::string_view name, uint8_t fallback) = 0;
  virtual bool GetBoolOrDefault(std::string_view name, bool fallback) = 0;
  // Empty for an empty or missing setting.
  virtual std::vector<std::string> GetTextList(std::string_view name) = 0;
};

}  // namespace Vardune::SaveLoad
