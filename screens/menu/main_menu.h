/*
 * Declares the components behind the menu's panels, which are wired from two sides: public
 * underscore fields take references to scene objects, and Inject hands over services that are kept
 * as raw pointers, null until then and not owned. The controller and the two sub-menus refer to
 * one another, so a panel can hand control to the next and get it back. Rows and portraits are
 * made from prefab fields and report to their menu by passing themselves to an event or callback.
 */
#pragma once
// The main menu: a title panel, a new-game panel (name and portrait) and a load panel (one row
// per save, with deletion). Every way into a game loads the game root as the only scene and hands
// its context the records the start-up reads.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "engine/config/converter_registry.h"
#include "engine/config/document.h"
#include "engine/core/app_info.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/framework/tap_receiver.h"
#include "screens/widgets/async_image_loader.h"
#include "screens/widgets/panel_fader.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/navigation/scene_directory.h"
#include "world/save/config_service.h"
#include "world/save/save_file_reference.h"

namespace Vardune::MainMenu {

using Engine::Config::Document;
using PanelFader = Copperloom::Utilities::UI::PanelFader;

// Loads the game root as the only scene; bindings run first in its context.
void LoadGameRoot(Engine::SceneManager& sceneLoader, const GameState::SceneDirectory& directory,
                  Engine::Installer bindings);
// The hand-over of a saved game: its parsed document and the file it auto-saves to.
Engine::Installer SavedGameBindings(std::shared_ptr<Document> document, const std::string& fileName);

// MainMenuController points at both menus and both point back at it, so they have to be named
// before it; an incomplete type is enough for the fields.
class LoadGameMenu;
class NewGameMenu;

// Keeps a parsed save, its file name and whether it came from the backup between injection and the
// press. This copy does not follow the disk, which is why ValidateFile exists.
class ContinueButton final : public Engine::Component {
 public:
  Engine::ComponentRef<Engine::UI::Button> _button;
  Engine::ComponentRef<Engine::UI::Text> _label;  // says when the game goes on from the backup

  void Inject(Engine::SceneManager& sceneLoader, GameState::SceneDirectory& sceneDirectory,
              Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest,
              Config::ConfigService& config, Engine::AppInfo& app);
  // The file may have gone since injection (deleted in the load panel).
  void ValidateFile();

 protected:
  // Dropping the subscription here keeps the press handler from reaching a destroyed component.
  void OnDestroy() override { _pressed = {}; }

 private:
  void OnPressed();
  void SetInteractable(bool v);

  // Shared rather than owned outright, because SavedGameBindings takes a share as well: the
  // document has to outlive this component once the game root replaces the menu scene.
  std::shared_ptr<Document> _load;
  bool _fromBackup = false;
  SaveLoad::SaveFileReference _save;
  std::string _fileName;
  Engine::SceneManager* _sceneLoader = nullptr;
  GameState::SceneDirectory* _sceneDirectory = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  // Kept by value, while the services above are borrowed pointers whose owners must outlive this
  // component.
  Engine::AppInfo _app;
  Engine::Subscription _pressed;
};

// Sits on the title panel and leads to the other two: it holds a reference to each menu, and each
// menu holds one back for the return.
class MainMenuController final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Button> _newGameButton;
  Engine::ComponentRef<Engine::UI::Button> _loadGameButton;
  Engine::ComponentRef<PanelFader> _fader;
  Engine::ComponentRef<ContinueButton> _continueButton;
  Audio::AudioClipReference _music;
  Engine::ComponentRef<LoadGameMenu> _loadMenu;
  Engine::ComponentRef<NewGameMenu> _newGameMenu;

  void Inject(Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest, Engine::TweenManager& tweens);
  void Show();
  void Hide();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnNumSavesChanged(int count);
  void OnNewGamePressed();
  void OnLoadGamePressed();

  Engine::SceneObject* _rectTrans = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::Subscription _newGamePressed, _loadGamePressed, _numSavesChanged;
};

// One selectable picture in the new-game grid. It knows its own highlight but not its neighbours,
// so any rule across the portraits has to live in NewGameMenu, which holds the whole list.
class PortraitButton final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Image> _unhighlightedFrame;
  Engine::ComponentRef<Engine::UI::Image> _highlightedFrame;
  Engine::ComponentRef<UI::TapReceiver> _button;
  Engine::ComponentRef<UI::AsyncImageLoader> _image;

  // The callback receives the pressed button itself, so one handler, such as
  // NewGameMenu::OnPortraitButtonPressed, can serve the whole grid.
  void SetPortrait(const Engine::AssetReference& reference, std::function<void(PortraitButton&)> callback);
  void SetHighlight(bool highlighted);
  const Engine::AssetReference& SpriteReference() const { return _spriteReference; }
  bool IsHighlighted() const { return _isHighlighted; }

 protected:
  void OnDestroy() override { _clicked = {}; }

 private:
  std::function<void(PortraitButton&)> _onPressedCallback;
  Engine::AssetReference _spriteReference;
  bool _isHighlighted = false;
  Engine::Subscription _clicked;
};

// Gathers the two choices a new game needs, the text in _nameField and the highlighted entry of
// _portraitButtons. Neither is stored in a field of its own, so the controls themselves are the
// state.
class NewGameMenu final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<PanelFader> _fader;
  Engine::ComponentRef<MainMenuController> _mainMenu;
  Engine::ComponentRef<UI::TapReceiver> _backButton;
  Engine::ComponentRef<Engine::UI::InputField> _nameField;
  Engine::SceneObject* _portraitGridParent = nullptr;
  Engine::Prefab _portraitButtonTemplate;  // its root carries a PortraitButton
  Engine::ComponentRef<Engine::UI::Button> _readyButton;
  std::vector<Engine::AssetReference> _atlassedPortraitOptions;

  void Inject(GameState::SceneDirectory& sceneDirectory, Engine::SceneManager& sceneLoader,
              Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest, Engine::TweenManager& tweens,
              Engine::DiContainer& container, Engine::AppInfo& app);
  void Show();
  void Hide();
  const std::vector<PortraitButton*>& PortraitButtons() const { return _portraitButtons; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnNameChanged(const std::string& text);
  void OnPortraitButtonPressed(PortraitButton& pressed);
  void OnReadyPressed();
  void OnBackPressed();

  GameState::SceneDirectory* _sceneDirectory = nullptr;
  Engine::SceneManager* _sceneLoader = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  // Kept past Inject, unlike in LoadGameMenu, so objects made later, for example in Start, can
  // still be injected.
  Engine::DiContainer* _container = nullptr;
  Engine::AppInfo _app;
  Engine::SceneObject* _rectTrans = nullptr;
  std::vector<PortraitButton*> _portraitButtons;
  Engine::Subscription _readyPressed, _nameChanged, _backPressed;
};

// One row of the load list. For a damaged save there is no document to show, and the file name is
// then what identifies the row.
class LoadGameButton final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _playerNameText;
  Engine::ComponentRef<Engine::UI::Text> _locationText;
  Engine::ComponentRef<Engine::UI::Text> _timestampText;
  Engine::ComponentRef<Engine::UI::Text> _mightText;
  Engine::ComponentRef<Engine::UI::Text> _arcaneText;
  Engine::ComponentRef<Engine::UI::Text> _ruseText;
  Engine::SceneObject* _allyRoot = nullptr;
  Engine::ComponentRef<UI::AsyncImageLoader> _allyImage;
  Engine::ComponentRef<UI::AsyncImageLoader> _playerImage;
  // Shown for a save that names no portrait, or one that does not load.
  Engine::AssetReference _defaultPlayerImage;
  Engine::ComponentRef<UI::TapReceiver> _deleteToggleButton;
  Engine::ComponentRef<Engine::UI::Image> _deleteToggleCheckImage;
  Engine::ComponentRef<UI::TapReceiver> _button;
  Engine::SceneObject* _restoreRoot = nullptr;  // shown on a damaged row whose save has a backup
  Engine::ComponentRef<UI::TapReceiver> _restoreButton;

  void Inject(Engine::SceneManager& sceneLoader, GameState::SceneDirectory& sceneDirectory,
              Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest,
              Engine::Config::ConverterRegistry* converters);
  // A row without a document (its file did not read) shows its file name marked as damaged and
  // starts nothing; it offers its backup when there is one that reads.
  void SetConfiguration(int index, std::shared_ptr<Document> config, const std::string& fileName,
                        bool backupRestorable = false);
  // Deactivates the row instead of destroying it, so pointers to it, such as those in
  // LoadGameMenu::_gameButtons, stay valid.
  void Hide() { Object().SetActive(false); }
  bool DeleteIsChecked() const;
  const std::string& FileName() const { return _fileName; }

  // Both events pass the row, whose FileName and DeleteIsChecked tell a listener what it needs
  // without a lookup by index.
  Engine::Event<LoadGameButton&> DeleteToggled;
  Engine::Event<LoadGameButton&> RestoreRequested;

  static constexpr const char* DAMAGED_TEXT = "Damaged: this save cannot be read";

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnPressed();
  void OnDeleteToggled();
  void ShowPlayerImage(const Engine::AssetReference& image);

  Engine::SceneManager* _sceneLoader = nullptr;
  GameState::SceneDirectory* _sceneDirectory = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::Config::ConverterRegistry* _converters = nullptr;
  // Null for a damaged row, so code that reads it has to check first. Shared so that a started
  // game can keep the document after the row is gone.
  std::shared_ptr<Document> _config;
  std::string _fileName;
  Engine::Subscription _pressed, _toggled, _restore;
};

// Asks before a deletion and knows nothing of saves: the work arrives as a callback in Show, and
// whoever calls Show decides what it does.
class DeleteConfirmationDialog final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<UI::TapReceiver> _bgTapReceiver;
  Engine::ComponentRef<Engine::UI::Button> _deleteButton;
  Engine::ComponentRef<Engine::UI::Button> _cancelButton;
  Engine::ComponentRef<Engine::UI::Canvas> _canvas;
  Engine::ComponentRef<Engine::UI::PanelGroup> _panelGroup;
  Engine::SceneObject* _shakeTrans = nullptr;
  // In the scene built by BuildDialog this duration and the vibrato apply as they stand here,
  // while the strength is replaced with 12.
  float _shakeDuration = 0.2f;
  float _shakeStrength = 0.2f;
  int _shakeVibrato = 20;

  void Inject(Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest, Engine::TweenManager& tweens);
  void Show(std::function<void()> deleteCallback);
  void Hide();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnDeletePressed();
  void OnBackgroundTapped();

  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  // Holds the action between Show and the press of the delete button. It is empty before the first
  // Show, and calling an empty std::function throws.
  std::function<void()> _deleteCallback;
  Engine::Tween _shakeSequence;
  Engine::Tween _fade;
  Engine::Subscription _deletePressed, _cancelPressed, _bgTapped;
};

// Lists the saves as rows. The container reaches Inject but has no field here, so whatever needs
// it must happen during that call.
class LoadGameMenu final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<PanelFader> _fader;
  Engine::SceneObject* _contentParent = nullptr;
  Engine::Prefab _buttonTemplate;  // its root carries a LoadGameButton
  Engine::ComponentRef<UI::TapReceiver> _backButton;
  Engine::ComponentRef<MainMenuController> _mainMenu;
  Engine::ComponentRef<Engine::UI::Button> _deleteButton;
  Engine::ComponentRef<DeleteConfirmationDialog> _deleteConfirmation;

  void Inject(Engine::DiContainer& container, Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest,
              Engine::TweenManager& tweens, Engine::AppInfo& app);
  void Show();
  // Deletes the files of the ticked rows and hides those rows.
  void DeleteSelected();
  // Counted apart from _gameButtons, because deleted rows are hidden and can remain in that list:
  // with five rows and two deleted, the list may still hold five while the count is three.
  int NumSaves() const { return _numSaves; }
  const std::vector<LoadGameButton*>& GameButtons() const { return _gameButtons; }

  Engine::Event<int> NumSavesChanged;

 protected:
  void OnDestroy() override;

 private:
  void OnBackPressed();
  void OnDeleteToggled(LoadGameButton& row);
  void OnDeletePressed();
  void OnRestoreRequested(LoadGameButton& row);

  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  Engine::TweenManager* _tweens = nullptr;
  Engine::AppInfo _app;
  std::vector<LoadGameButton*> _gameButtons;
  Engine::SceneObject* _rectTrans = nullptr;
  int _deleteToggleCounter = 0;
  int _numSaves = 0;
  std::vector<Engine::Subscription> _rowSubscriptions;
  Engine::Subscription _backPressed, _deletePressed;
};

}  // namespace Vardune::MainMenu
