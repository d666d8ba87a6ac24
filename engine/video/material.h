#pragma once
// A material's named float parameters ("_MaskInnerRadius"), read by the renderer's effect
// shading. Copying a material gives a private copy; parameters are addressed by name or by the
// id PropertyToId gives for that name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Video {

class Material {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : _shader(std::move(shaderName)) {}

  // The same name always gives the same id, in every run.
  static uint32_t PropertyToId(std::string_view name);

  const std::string& ShaderName() const { return _shader; }
  void SetFloat(std::string_view name, float value);
  void SetFloat(uint32_t id, float value);
  // 0 when the parameter was never set, as shading reads a missing parameter.
  float GetFloat(std::string_view name) const;
  float GetFloat(uint32_t id) const;
  bool HasProperty(std::string_view name) const;
  // Names and values in the order first set.
  std::vector<std::pair<std::string, float>> Floats() const;

 private:
  struct Param {
    uint32_t id;
    std::string name;  // empty when set by id before its name was seen
    float value;
  };
  Param* Find(uint32_t id);
  const Param* Find(uint32_t id) const;

  std::string _shader;
  std::vector<Param> _params;
};

}  // namespace Engine::Video
