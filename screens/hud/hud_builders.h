#pragma once
// Builds the HUD of a screen in one call: the world screens' menu bar (journal, party, home with
// its quit dialog, music switch) and the overlays' close button. Call while building the scene;
// the buttons are injected with the rest of the scene.
#include "engine/core/scene_object.h"
#include "screens/hud/music_mute_toggle_button.h"
#include "screens/hud/navigation_buttons.h"
#include "screens/hud/quit_game_dialog.h"

namespace Vardune::UI::Hud {

struct MenuBar {
  Engine::SceneObject* bar = nullptr;  // "MenuBar": the strip of buttons, top right
  GameState::UI::OpenJournalButton* journal = nullptr;      // "MenuBar/Journal"
  GameState::UI::OpenPartyButton* party = nullptr;          // "MenuBar/Party"
  MainMenu::HomeButton* home = nullptr;                     // "MenuBar/Home"
  Audio::UI::MusicMuteToggleButton* music = nullptr;        // "MenuBar/Music"
  QuitGameDialog* quitDialog = nullptr;                     // "QuitDialog", over the whole screen
};

// screen is a full-screen object of the scene, usually its root canvas; the bar and the dialog
// become its children. disableMenuAccess makes the party button refuse (it shakes instead).
MenuBar BuildMenuBar(Engine::SceneObject& screen, bool disableMenuAccess = false);

// "Close", in the top-right corner of parent.
GameState::UI::CloseOverlayButton& BuildCloseOverlayButton(Engine::SceneObject& parent);

}  // namespace Vardune::UI::Hud
