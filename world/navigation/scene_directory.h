/*
 * Keeps one scene name per screen in plain strings and presents them to a field visitor under
 * fixed keys. The navigation hub holds the object by reference and hands the chosen name to the
 * scene loader, so a name must be filled in before a switch to its screen is carried out.
 */
#pragma once
// The names of the game's scenes, set in the game's values.
#include <string>

#include "engine/data/describe.h"

namespace Vardune::GameState {

struct SceneDirectory {
  std::string gameRootScene;
  std::string battleScene;
  std::string conversationScene;
  std::string locationScene;
  std::string explorationScene;
  std::string overlandScene;
  std::string mainMenuScene;
  std::string journalScene;
  std::string partyScene;
  std::string runePickerScene;
  std::string specialPickerScene;
  std::string consumablePickerScene;
  std::string weaponPickerScene;
  std::string armorPickerScene;
  std::string allyPickerScene;
  std::string fadeToBlackScene;
  std::string tutorialPlayerScene;
  std::string episodeOneCompleteScene;

  // Keys are tied to members by hand, so a new scene needs a member above and a line here. A
  // member without a line never reaches the visitor and stays an empty string unless other code
  // sets it.
  void Describe(Engine::Data::FieldVisitor& v) {
    v.Field("gameRootScene", gameRootScene);
    v.Field("battleScene", battleScene);
    v.Field("conversationScene", conversationScene);
    v.Field("locationScene", locationScene);
    v.Field("explorationScene", explorationScene);
    v.Field("overlandScene", overlandScene);
    v.Field("mainMenuScene", mainMenuScene);
    v.Field("journalScene", journalScene);
    v.Field("partyScene", partyScene);
    v.Field("runePickerScene", runePickerScene);
    v.Field("specialPickerScene", specialPickerScene);
    v.Field("consumablePickerScene", consumablePickerScene);
    v.Field("weaponPickerScene", weaponPickerScene);
    v.Field("armorPickerScene", armorPickerScene);
    v.Field("allyPickerScene", allyPickerScene);
    v.Field("fadeToBlackScene", fadeToBlackScene);
    v.Field("tutorialPlayerScene", tutorialPlayerScene);
    v.Field("episodeOneCompleteScene", episodeOneCompleteScene);
  }
};

}  // namespace Vardune::GameState
