/*
 * Holds float parameters in a short list keyed by a hash of the name and searched from the front.
 * Access by name hashes first and then uses the same search as access by id, so both reach the
 * same entry.
 */
#include "engine/video/material.h"

namespace Engine::Video {

uint32_t Material::PropertyToId(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a: stable across runs and builds
  // Bytes are taken as unsigned, so names beyond ASCII hash alike whether or not plain char is
  // signed.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

Material::Param* Material::Find(uint32_t id) {
  // The pointer returned is good only until the next push_back, which may move the entries.
  for (auto& p : _params)
    if (p.id == id) return &p;
  return nullptr;
}
const Material::Param* Material::Find(uint32_t id) const {
  for (auto& p : _params)
    if (p.id == id) return &p;
  return nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
  uint32_t id = PropertyToId(name);
  if (Param* p = Find(id)) {
    p->value = value;
    // An entry first made by id learns its name here, so Floats can list it by name from then on.
    if (p->name.empty()) p->name = std::string(name);
    return;
  }
  _params.push_back({id, std::string(name), value});
}

void Material::SetFloat(uint32_t id, float value) {
  if (Param* p = Find(id)) {
    p->value = value;
    return;
  }
  _params.push_back({id, std::string(), value});
}

float Material::GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
float Material::GetFloat(uint32_t id) const {
  const Param* p = Find(id);
  return p ? p->value : 0.0f;
}
bool Material::HasProperty(std::string_view name) const { return Find(PropertyToId(name)) != nullptr; }

std::vector<std::pair<std::string, float>> Material::Floats() const {
  std::vector<std::pair<std::string, float>> out;
  for (auto& p : _params) out.emplace_back(p.name, p.value);
  return out;
}

}  // namespace Engine::Video
