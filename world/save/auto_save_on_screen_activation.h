#pragma once
// Placed on screens that should save: saves once the screen has finished opening.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "world/save/auto_save.h"
#include "world/save/saved_objects.h"

namespace Vardune::SaveLoad::Triggers {

class AutoSaveOnScreenActivation : public Engine::Component {
 public:
  // Editor-set: the screen's root.
  void SetScreenRoot(IActivatableScreen* screenRoot) { _screenRoot = screenRoot; }
  void Inject(AutoSave* autoSave);

 protected:
  void OnDestroy() override { _activation.Reset(); }

 private:
  void Save();

  IActivatableScreen* _screenRoot = nullptr;
  AutoSave* _autoSave = nullptr;
  Engine::Subscription _activation;
};

}  // namespace Vardune::SaveLoad::Triggers
