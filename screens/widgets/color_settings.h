#pragma once
// The shared tints of the three attributes, consumables, buffs and debuffs, bound once in the
// game root.
#include <memory>

#include "engine/core/math.h"
#include "engine/data/describe.h"
#include "engine/di/container.h"

namespace Vardune::UI {

struct ColorSettings {
  Engine::Color mightTint;
  Engine::Color arcaneTint;
  Engine::Color ruseTint;
  Engine::Color consumableTint;
  Engine::Color buffTint;
  Engine::Color debuffTint;

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("mightTint", mightTint);
    v.Field("arcaneTint", arcaneTint);
    v.Field("ruseTint", ruseTint);
    v.Field("consumableTint", consumableTint);
    v.Field("buffTint", buffTint);
    v.Field("debuffTint", debuffTint);
  }
};

class ColorSettingsInstaller {
 public:
  ColorSettings _colors;

  void Describe(Engine::Data::FieldVisitor& v) { v.Field("_colors", _colors); }

  // Every reader gets this one instance.
  void InstallBindings(Engine::DiContainer& container) const {
    container.Bind<ColorSettings>().FromInstance(std::make_shared<ColorSettings>(_colors));
  }
};

}  // namespace Vardune::UI
