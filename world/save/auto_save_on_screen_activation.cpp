/*
 * Saves at once when the screen is already active at injection, and otherwise subscribes so that
 * the save waits for activation to complete.
 */
#include "world/save/auto_save_on_screen_activation.h"

namespace Vardune::SaveLoad::Triggers {

void AutoSaveOnScreenActivation::Inject(AutoSave* autoSave) {
  _autoSave = autoSave;
  if (!_screenRoot) return;
  if (_screenRoot->IsScreenActive()) {
    Save();
  } else {
    _activation = _screenRoot->ScreenActivateComplete().Subscribe([this] { Save(); });
  }
}

void AutoSaveOnScreenActivation::Save() {
  if (_autoSave) _autoSave->TriggerSave();
}

}  // namespace Vardune::SaveLoad::Triggers
