/*
 * Gathers the settings of the game's installers and scenes in one struct that can be described
 * field by field to a visitor. Read produces it from the content root, and the game root's
 * installers then share it read-only through a shared pointer to const.
 */
#pragma once
// The editor-set values of the game's installers, read from the content root's game.json.
#include <memory>
#include <string>
#include <vector>

#include "battles/ui/battle_scene.h"
#include "engine/data/content_problem.h"
#include "narrative/conversations/conversation_installer.h"
#include "screens/episode/episode_complete_scene.h"
#include "screens/menu/main_menu_scene.h"
#include "screens/widgets/color_settings.h"
#include "world/audio/audio_installer.h"
#include "world/installers/world_installer.h"
#include "world/navigation/game_starter.h"

namespace Vardune::Boot {

// Installers called through the shared const pointer need const binding methods, as the game root
// does for most of the members here.
struct GameValues {
  GameState::SceneDirectoryInstaller sceneDirectory;
  // Bound by the step from GameStartSteps; a caller that passes its own world step decides for
  // itself whether this one is used.
  Installer::WorldInstaller worldInstaller;
  Journal::JournalInstaller journalInstaller;
  // Installed by the game root unless the steps turn inventory off.
  Inventory::Installers::InventorySystemInstaller inventoryInstaller;
  Spinners::Installer::SpinnerSettingsInstaller spinnerSettingsInstaller;
  Shops::NonSellableItemsInstaller nonSellableItemsInstaller;
  GameState::Initialization::GameStarter gameStarter;
  Audio::Installer::AudioInstaller audioInstaller;
  UI::ColorSettingsInstaller colorSettingsInstaller;
  MainMenu::MainMenuValues mainMenu;
  Battles::UI::BattleSceneValues battleScene;
  Conversations::Installers::ConversationInstaller conversationInstaller;
  UI::EpisodeCompleteValues episodeComplete;
  // Offered in the new-game menu's empty name field.
  std::string defaultPlayerName;

  // Pairs each member with its key in the data. The key is a separate string, so renaming a member
  // leaves existing content readable as long as the string stays. A new member needs a line here
  // too, or the visitor doesn't see it and it keeps its code default.
  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("sceneDirectory", sceneDirectory);
    v.Field("worldInstaller", worldInstaller);
    v.Field("journalInstaller", journalInstaller);
    v.Field("inventoryInstaller", inventoryInstaller);
    v.Field("spinnerSettingsInstaller", spinnerSettingsInstaller);
    v.Field("nonSellableItemsInstaller", nonSellableItemsInstaller);
    v.Field("gameStarter", gameStarter);
    v.Field("audioInstaller", audioInstaller);
    v.Field("colorSettingsInstaller", colorSettingsInstaller);
    v.Field("mainMenu", mainMenu);
    v.Field("battleScene", battleScene);
    v.Field("conversationInstaller", conversationInstaller);
    v.Field("episodeComplete", episodeComplete);
    v.Field("defaultPlayerName", defaultPlayerName);
  }

  // Missing file: code defaults. Every problem is logged as an error.
  static std::shared_ptr<GameValues> Read(const std::string& contentRoot);
  // The same, with the problems handed back instead of logged.
  static std::shared_ptr<GameValues> Read(const std::string& contentRoot, std::vector<Engine::Data::ContentProblem>& problems);
};

}  // namespace Vardune::Boot
