#pragma once
// The editor-set values of the game's installers, read from the content root's game.json.
#include <memory>
#include <string>
#include <vector>

#include "world/audio/audio_installer.h"
#include "world/installers/world_installer.h"
#include "world/navigation/game_starter.h"

namespace Vardune::Boot {

struct GameValues {
  GameState::SceneDirectoryInstaller sceneDirectory;
  Installer::WorldInstaller worldInstaller;
  Installer::JournalInstaller journalInstaller;
  Shops::NonSellableItemsInstaller nonSellableItemsInstaller;
  GameState::Initialization::GameStarter gameStarter;
  Audio::Installer::AudioInstaller audioInstaller;
  // Until the main menu hands them in, a new game starts with these.
  std::string defaultPlayerName;

  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("sceneDirectory", sceneDirectory);
    v.Field("worldInstaller", worldInstaller);
    v.Field("journalInstaller", journalInstaller);
    v.Field("nonSellableItemsInstaller", nonSellableItemsInstaller);
    v.Field("gameStarter", gameStarter);
    v.Field("audioInstaller", audioInstaller);
    v.Field("defaultPlayerName", defaultPlayerName);
  }

  // Missing file: code defaults. Every problem is logged as an error.
  static std::shared_ptr<GameValues> Read(const std::string& contentRoot);
};

}  // namespace Vardune::Boot
