#pragma once
// The main menu as a scene built in code: the title, new-game and load panels and the delete
// confirmation, wired to the menu's components.
#include <string>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "engine/core/runtime.h"
#include "engine/data/describe.h"
#include "world/content/audio_clip_reference.h"

namespace Vardune::MainMenu {

// The menu's editor-set values.
struct MainMenuValues {
  Audio::AudioClipReference _music;
  std::vector<Engine::AssetReference> _atlassedPortraitOptions;
  Engine::AssetReference _titleArt;  // the picture behind the title panel
  std::string _namePlaceholder;  // shown in the empty name field
  Engine::AssetReference _defaultPlayerImage;  // a save row's portrait when its save names none

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("_music", _music);
    v.Field("_atlassedPortraitOptions", _atlassedPortraitOptions);
    v.Field("_titleArt", _titleArt);
    v.Field("_defaultPlayerImage", _defaultPlayerImage);
  }
};

// Registers the scene under sceneName; each load builds a fresh menu.
void RegisterMainMenuScene(Engine::Runtime& runtime, const std::string& sceneName, MainMenuValues values = {});

}  // namespace Vardune::MainMenu
