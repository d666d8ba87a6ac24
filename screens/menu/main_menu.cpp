/*
 * Runs the main menu: continuing the current game, starting a new one, and loading, restoring or
 * deleting saves. The title panel and the new-game and load panels trade places, one sliding in as
 * the other slides out. Each way into the game ends in LoadGameRoot, which loads the game scene
 * with bindings that carry either a save document or the arguments of a new game, plus the
 * autosave file name. Button handlers live as long as the subscription members that hold them, so
 * clearing a member is how a panel stops listening. Injection has to come before the handlers do
 * their work, since it supplies the scene loader, audio and tweens.
 */
#include "screens/menu/main_menu.h"

#include <cctype>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/ui/ui_tweens.h"
#include "screens/widgets/glyphs.h"
#include "world/navigation/game_starter.h"
#include "world/save/auto_save.h"
#include "world/save/game_reloader.h"
#include "world/save/save_repair.h"
#include "world/save/save_state.h"

namespace Vardune::MainMenu {

namespace {

constexpr float MOVE_DURATION = 0.25f;
constexpr float SMALL_SCALE = 0.25f;
constexpr float DIALOG_FADE_DURATION = 0.2f;
constexpr const char* CONTINUE_FROM_BACKUP_TEXT = "Continue from backup";

// Guards the audio manager alone; callers check the manifest before they take a clip from it.
void Play(Audio::IAudioManager* audio, const Audio::AudioClipReference& clip) {
  if (audio) audio->PlayOneShot(clip, 1);
}

// An empty string counts as blank, as does one of spaces and tabs. The bytes are read as unsigned
// because isspace is undefined for negative char values, which the bytes of accented letters can
// give.
bool IsBlank(const std::string& text) {
  for (unsigned char c : text) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

// The laid-out width when there is one, else the size set on the transform: a rect width of 0 with
// a sizeDelta.x of 640 gives 640. The panels use it as the distance that takes them off to the
// side.
float WidthOf(Engine::SceneObject& o) {
  const Engine::RectTransform& t = o.Transform();
  return t.rect.width > 0 ? t.rect.width : t.sizeDelta.x;
}

void Scale(Engine::TweenManager* tweens, Engine::SceneObject& o, float to) {
  if (tweens) Engine::UI::DOScale(*tweens, o, {to, to, 1}, MOVE_DURATION);
}
void Move(Engine::TweenManager* tweens, Engine::SceneObject& o, Engine::Vector2 to) {
  if (tweens) Engine::UI::DOAnchorPos(*tweens, o, to, MOVE_DURATION);
}

// An absent key reads as an empty string, so the label it feeds is cleared and keeps no older
// text.
std::string MetaText(Document& document, const char* key) {
  const Engine::Config::Setting* s = SaveLoad::SaveState::GetMetaSection(document).FindSetting(key);
  return s ? s->GetValueOrDefault(std::string()) : std::string();
}

void SetText(const Engine::ComponentRef<Engine::UI::Text>& text, std::string value) {
  if (auto* t = text.Get()) t->SetText(std::move(value));
}

// A save is read as far as it goes; one that does not read at all is logged and gives no
// document, and the menu goes on without it.
std::shared_ptr<Document> ReadSave(const std::string& path) {
  SaveLoad::SaveFileRead read = SaveLoad::ReadSaveFile(path);
  if (!read.IsReadable()) Engine::Log::Warning("The save '" + path + "' could not be read (" + read.error + ").");
  return read.document;
}

}  // namespace

// The continue button, the save rows and the new-game panel all start the game here and differ
// only in the bindings they pass.
void LoadGameRoot(Engine::SceneManager& sceneLoader, const GameState::SceneDirectory& directory,
                  Engine::Installer bindings) {
  sceneLoader.Load(directory.gameRootScene, Engine::LoadSceneMode::SINGLE, std::move(bindings));
}

// The installer holds shared pointers, so the document and settings stay alive until it has run,
// even if the menu objects that read the save are gone by then. The autosave settings carry the
// file name the game was opened under.
Engine::Installer SavedGameBindings(std::shared_ptr<Document> document, const std::string& fileName) {
  auto autoSave = std::make_shared<SaveLoad::AutoSave::Settings>(SaveLoad::AutoSave::Settings{fileName});
  return [document, autoSave](Engine::DiContainer& c) {
    c.Bind<Document>().FromInstance(document);
    c.Bind<SaveLoad::AutoSave::Settings>().FromInstance(autoSave);
  };
}

// ---- Continue ----

void ContinueButton::Inject(Engine::SceneManager& sceneLoader, GameState::SceneDirectory& sceneDirectory,
                            Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest,
                            Config::ConfigService& config, Engine::AppInfo& app) {
  _sceneLoader = &sceneLoader;
  _sceneDirectory = &sceneDirectory;
  _audioManager = &audioManager;
  _audioManifest = &audioManifest;
  _app = app;
  // Stays empty when the config has no current game, which skips the read below and leaves the
  // button disabled.
  _fileName.clear();
  if (const auto* misc = config.current.FindSection(SaveLoad::AutoSave::CURRENT_GAME_FILE_NAME_SECTION)) {
    if (const auto* s = misc->FindSetting(SaveLoad::AutoSave::CURRENT_GAME_FILE_NAME_SETTING)) {
      _fileName = s->GetValueOrDefault(std::string());
    }
  }
  _save = SaveLoad::SaveFileReference{_fileName};
  // IsValid also refuses a name that would leave the save folder.
  if (!_fileName.empty() && _save.IsValid(_app)) {
    std::string path = _save.GetFullPath(_app);
    _load = ReadSave(path);
    if (!_load) {
      // Offered, not hidden: the game goes on from the last good save and writes the damaged file aside.
      _load = ReadSave(SaveLoad::BackupPathOf(path));
      // If the backup does not read either, _load stays null and the flag false, so the label is
      // unchanged and the button disabled.
      _fromBackup = _load != nullptr;
    }
  }
  if (auto* label = _label.Get(); label && _fromBackup) label->SetText(CONTINUE_FROM_BACKUP_TEXT);
  SetInteractable(_load != nullptr);
  if (auto* b = _button.Get()) _pressed = b->OnClick.Subscribe([this] { OnPressed(); });
}

void ContinueButton::SetInteractable(bool v) {
  if (auto* b = _button.Get()) b->SetInteractable(v);
}

// Called whenever the title panel comes back, because saves can be deleted from the load panel in
// between. It checks the reference again but goes on using the document read in Inject.
void ContinueButton::ValidateFile() { SetInteractable(_load != nullptr && _save.IsValid(_app)); }

void ContinueButton::OnPressed() {
  if (_audioManifest) Play(_audioManager, _audioManifest->confirm);
  if (!_load || !_sceneLoader || !_sceneDirectory) return;
  // _fileName is the main save's name even when the document came from the backup, so the autosave
  // settings do not point at the backup file.
  LoadGameRoot(*_sceneLoader, *_sceneDirectory, SavedGameBindings(_load, _fileName));
}

// ---- Title panel ----

void MainMenuController::Awake() {
  // Show and Hide use this pointer without a check, so Awake has to run before either.
  _rectTrans = &Object();
  if (auto* b = _newGameButton.Get()) _newGamePressed = b->OnClick.Subscribe([this] { OnNewGamePressed(); });
  if (auto* b = _loadGameButton.Get()) _loadGamePressed = b->OnClick.Subscribe([this] { OnLoadGamePressed(); });
}

// The handlers capture a raw this; dropping the subscriptions keeps the buttons and the load menu
// from calling a destroyed controller.
void MainMenuController::OnDestroy() {
  _newGamePressed = {};
  _loadGamePressed = {};
  _numSavesChanged = {};
}

void MainMenuController::Inject(Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest,
                                Engine::TweenManager& tweens) {
  _audioManager = &audioManager;
  _audioManifest = &audioManifest;
  _tweens = &tweens;
  _audioManager->ChangeBackgroundMusic(_music, 1, false);
  _audioManager->ChangeAmbientTrack({}, 1, false);
  // The load menu may be injected before or after this: take its count now and follow changes.
  if (auto* load = _loadMenu.Get()) {
    OnNumSavesChanged(load->NumSaves());
    _numSavesChanged = load->NumSavesChanged.Subscribe([this](int n) { OnNumSavesChanged(n); });
  } else {
    OnNumSavesChanged(0);
  }
}

void MainMenuController::OnNumSavesChanged(int count) {
  if (auto* b = _loadGameButton.Get()) {
    // With no saves the button stays visible but cannot be pressed.
    b->SetInteractable(count > 0);
    b->Object().SetActive(true);
  }
}

void MainMenuController::OnNewGamePressed() {
  if (_audioManifest) Play(_audioManager, _audioManifest->tap);
  if (auto* menu = _newGameMenu.Get()) menu->Show();
  Hide();
}

void MainMenuController::OnLoadGamePressed() {
  if (_audioManifest) Play(_audioManager, _audioManifest->tap);
  if (auto* menu = _loadMenu.Get()) menu->Show();
  Hide();
}

// Leaves to the left by its own width while shrinking to a quarter: a panel 640 wide goes to x =
// -640 and keeps its y. The new-game and load panels wait on the right, so the two movements read
// as one.
void MainMenuController::Hide() {
  if (auto* f = _fader.Get()) f->FadeOut(false);
  Engine::SceneObject& o = *_rectTrans;
  Move(_tweens, o, {-WidthOf(o), o.Transform().anchoredPosition.y});
  Scale(_tweens, o, SMALL_SCALE);
}

void MainMenuController::Show() {
  if (auto* f = _fader.Get()) f->FadeIn(false);
  Engine::SceneObject& o = *_rectTrans;
  Move(_tweens, o, {0, 0});
  // Set directly, so the growth starts from a quarter whatever scale the panel was left at.
  o.Transform().localScale = {SMALL_SCALE, SMALL_SCALE, 1};
  Scale(_tweens, o, 1);
  if (auto* c = _continueButton.Get()) c->ValidateFile();
}

// ---- Portraits ----

void PortraitButton::SetPortrait(const Engine::AssetReference& reference,
                                 std::function<void(PortraitButton&)> callback) {
  _onPressedCallback = std::move(callback);
  _spriteReference = reference;
  if (auto* image = _image.Get()) image->SetImage(reference);
  if (auto* tap = _button.Get()) {
    // Assigning the member replaces an earlier subscription, so setting a portrait again does not
    // make one tap call back twice.
    _clicked = tap->PointerClick.Subscribe([this] {
      if (_onPressedCallback) _onPressedCallback(*this);
    });
  }
}

// Exactly one of the two frames shows at a time. The stored flag is more than looks:
// NewGameMenu::OnReadyPressed reads it to find the chosen portrait.
void PortraitButton::SetHighlight(bool highlighted) {
  _isHighlighted = highlighted;
  if (auto* f = _highlightedFrame.Get()) f->SetEnabled(highlighted);
  if (auto* f = _unhighlightedFrame.Get()) f->SetEnabled(!highlighted);
}

// ---- New game ----

void NewGameMenu::Inject(GameState::SceneDirectory& sceneDirectory, Engine::SceneManager& sceneLoader,
                         Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest,
                         Engine::TweenManager& tweens, Engine::DiContainer& container, Engine::AppInfo& app) {
  _sceneDirectory = &sceneDirectory;
  _sceneLoader = &sceneLoader;
  _audioManager = &audioManager;
  _audioManifest = &audioManifest;
  _tweens = &tweens;
  _container = &container;
  _app = app;
}

void NewGameMenu::Start() {
  _rectTrans = &Object();
  if (auto* f = _fader.Get()) f->FadeOut(true);
  // Without a parent, template or container the grid stays empty, and the game starts with an
  // empty portrait reference.
  if (_portraitGridParent && _portraitButtonTemplate && _container) {
    for (const Engine::AssetReference& option : _atlassedPortraitOptions) {
      Engine::SceneObject& copy = _container->InstantiatePrefab(_portraitButtonTemplate, *_portraitGridParent);
      PortraitButton* button = copy.GetComponent<PortraitButton>();
      if (!button) continue;
      // The callback captures this panel, and the row of buttons is kept in the order of the
      // options, so the first option is the default choice.
      button->SetPortrait(option, [this](PortraitButton& b) { OnPortraitButtonPressed(b); });
      button->SetHighlight(false);
      _portraitButtons.push_back(button);
    }
  }
  // One portrait is chosen from the start, so the player need not tap any.
  if (!_portraitButtons.empty()) _portraitButtons.front()->SetHighlight(true);
  if (auto* ready = _readyButton.Get()) {
    // Disabled until OnNameChanged sees a name that is not blank.
    ready->SetInteractable(false);
    _readyPressed = ready->OnClick.Subscribe([this] { OnReadyPressed(); });
  }
  if (auto* field = _nameField.Get()) {
    _nameChanged = field->ValueChanged.Subscribe([this](const std::string& text) { OnNameChanged(text); });
  }
}

void NewGameMenu::OnDestroy() {
  _readyPressed = {};
  _nameChanged = {};
  _backPressed = {};
}

void NewGameMenu::OnNameChanged(const std::string& text) {
  // Two spaces keep the button disabled; a space followed by a letter enables it.
  if (auto* ready = _readyButton.Get()) ready->SetInteractable(!IsBlank(text));
}

void NewGameMenu::OnPortraitButtonPressed(PortraitButton& pressed) {
  if (_audioManifest) Play(_audioManager, _audioManifest->tap);
  // Compares addresses, so exactly the pressed button ends up highlighted; pressing the chosen one
  // again leaves it chosen.
  for (PortraitButton* b : _portraitButtons) b->SetHighlight(b == &pressed);
}

void NewGameMenu::OnReadyPressed() {
  using StartArgs = GameState::Initialization::StartNewGame::StartArgs;
  auto* field = _nameField.Get();
  std::string playerName = field ? field->GetText() : std::string();
  // Ready is enabled only for a name that is not blank; a stray call does nothing.
  if (IsBlank(playerName) || !_sceneLoader || !_sceneDirectory) return;
  Engine::AssetReference portrait;
  // The first portrait is the fallback; the loop replaces it with the highlighted one.
  if (!_portraitButtons.empty()) portrait = _portraitButtons.front()->SpriteReference();
  for (PortraitButton* b : _portraitButtons) {
    if (b->IsHighlighted()) {
      portrait = b->SpriteReference();
      break;
    }
  }
  if (_audioManifest) Play(_audioManager, _audioManifest->confirm);
  // The name is passed as typed, with any spaces around it.
  auto args = std::make_shared<StartArgs>(StartArgs{playerName, AtlasedSpriteReference(portrait)});
  // A safe name inside the save folder that takes over no other game's file.
  auto autoSave = std::make_shared<SaveLoad::AutoSave::Settings>(
      SaveLoad::AutoSave::Settings{SaveLoad::SaveFileReference::ForNewGame(playerName, _app)});
  Engine::Installer startBindings = [args, autoSave](Engine::DiContainer& c) {
    c.Bind<StartArgs>().FromInstance(args);
    c.Bind<SaveLoad::AutoSave::Settings>().FromInstance(autoSave);
  };
  // A reload before the first save restarts this same new game.
  auto restart = std::make_shared<SaveLoad::NewGameRestart>();
  // The restart record keeps its own copy of the installer, which shares the same arguments and
  // autosave file name. That installer must not capture restart: the record would then own itself
  // and never be freed.
  restart->startBindings = startBindings;
  LoadGameRoot(*_sceneLoader, *_sceneDirectory, [startBindings, restart](Engine::DiContainer& c) {
    startBindings(c);
    c.Bind<SaveLoad::NewGameRestart>().FromInstance(restart);
  });
}

void NewGameMenu::Show() {
  // Show can be called before Start has set the pointer, so it is looked up here if needed.
  Engine::SceneObject& o = _rectTrans ? *_rectTrans : Object();
  _rectTrans = &o;
  // Starts one panel width to the right and slides to 0: a panel 640 wide travels from x = 640.
  o.Transform().anchoredPosition = {WidthOf(o), 0};
  Move(_tweens, o, {0, 0});
  o.Transform().localScale = {SMALL_SCALE, SMALL_SCALE, 1};
  Scale(_tweens, o, 1);
  if (auto* f = _fader.Get()) f->FadeIn(false);
  // Subscribed on each Show and dropped in Hide, so a tap on the back button while the panel
  // slides out does nothing.
  if (auto* back = _backButton.Get()) _backPressed = back->PointerClick.Subscribe([this] { OnBackPressed(); });
}

void NewGameMenu::OnBackPressed() {
  if (_audioManifest) Play(_audioManager, _audioManifest->cancel);
  if (auto* main = _mainMenu.Get()) main->Show();
  // Comes last because Hide drops _backPressed, the subscription this call arrived through.
  Hide();
}

void NewGameMenu::Hide() {
  Engine::SceneObject& o = _rectTrans ? *_rectTrans : Object();
  Move(_tweens, o, {WidthOf(o), 0});
  Scale(_tweens, o, SMALL_SCALE);
  if (auto* f = _fader.Get()) f->FadeOut(false);
  _backPressed = {};
}

// ---- Save rows ----

void LoadGameButton::Inject(Engine::SceneManager& sceneLoader, GameState::SceneDirectory& sceneDirectory,
                            Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest,
                            Engine::Config::ConverterRegistry* converters) {
  _sceneLoader = &sceneLoader;
  _sceneDirectory = &sceneDirectory;
  _audioManager = &audioManager;
  _audioManifest = &audioManifest;
  _converters = converters;
}

void LoadGameButton::Awake() {
  if (auto* b = _button.Get()) _pressed = b->PointerClick.Subscribe([this] { OnPressed(); });
  if (auto* b = _deleteToggleButton.Get()) _toggled = b->PointerClick.Subscribe([this] { OnDeleteToggled(); });
  // The tick image's enabled state is the delete mark itself, so each row has to start with it
  // off.
  if (auto* tick = _deleteToggleCheckImage.Get()) tick->SetEnabled(false);
}

void LoadGameButton::OnDestroy() {
  _pressed = {};
  _toggled = {};
  _restore = {};
}

bool LoadGameButton::DeleteIsChecked() const {
  auto* tick = _deleteToggleCheckImage.Get();
  // A row without a tick image always counts as unmarked, so DeleteSelected passes it over.
  return tick && tick->Enabled();
}

// Fills the row from a document, or as damaged when config is null. It runs again on the same row
// after a restore, so each branch also sets what the other may have left behind.
void LoadGameButton::SetConfiguration(int /*index*/, std::shared_ptr<Document> config, const std::string& fileName,
                                      bool backupRestorable) {
  _config = std::move(config);
  _fileName = fileName;
  // A backup is offered only for a save that could not be read; a row with a document hides the
  // restore button whatever the caller passes.
  bool restorable = !_config && backupRestorable;
  if (_restoreRoot) _restoreRoot->SetActive(restorable);
  // Dropped first, so a row that has just been restored no longer answers restore taps.
  _restore = {};
  if (auto* b = _restoreButton.Get(); b && restorable)
    _restore = b->PointerClick.Subscribe([this] { RestoreRequested.Raise(*this); });
  if (!_config) {
    // The player's name is stored in the document, so a damaged save goes by its file name without
    // the extension.
    SetText(_playerNameText, Engine::Files::WithoutExtension(fileName));
    SetText(_locationText, DAMAGED_TEXT);
    for (auto* text : {&_timestampText, &_mightText, &_arcaneText, &_ruseText}) SetText(*text, std::string());
    if (_allyRoot) _allyRoot->SetActive(false);
    // An empty reference makes ShowPlayerImage use the default portrait.
    ShowPlayerImage({});
    return;
  }
  Document& d = *_config;
  SetText(_playerNameText, MetaText(d, "PlayerName"));
  SetText(_locationText, MetaText(d, "PlayerLocation"));
  SetText(_timestampText, MetaText(d, "TimeStamp"));
  SetText(_mightText, std::string(UI::Glyphs::MIGHT_TINTED_GLYPH_TAG) + "\n" + MetaText(d, "MightLevel"));
  SetText(_arcaneText, std::string(UI::Glyphs::ARCANE_TINTED_GLYPH_TAG) + "\n" + MetaText(d, "ArcaneLevel"));
  SetText(_ruseText, std::string(UI::Glyphs::RUSE_TINTED_GLYPH_TAG) + "\n" + MetaText(d, "RuseLevel"));

  auto readSprite = [&](const char* key) {
    const Engine::Config::Setting* s = SaveLoad::SaveState::GetMetaSection(d).FindSetting(key);
    // An absent key or no converters gives an empty reference. Its key is not valid, which hides
    // the ally below and gives the player the default portrait.
    if (!s || !_converters) return SpriteReference();
    return s->GetValueOrDefault(*_converters, SpriteReference());
  };
  SpriteReference ally = readSprite("AllyImage");
  if (ally.RuntimeKeyIsValid()) {
    if (_allyRoot) _allyRoot->SetActive(true);
    if (auto* image = _allyImage.Get()) image->SetImage(ally);
  } else if (_allyRoot) {
    _allyRoot->SetActive(false);
  }
  ShowPlayerImage(readSprite("PlayerImage"));
}

void LoadGameButton::ShowPlayerImage(const Engine::AssetReference& image) {
  auto* loader = _playerImage.Get();
  if (!loader) return;
  // The fallback may run after the row is gone. It holds a component reference, which it checks,
  // and a copy of the default image, so it does not need this.
  Engine::ComponentRef<UI::AsyncImageLoader> ref(loader);
  auto fallback = [ref, fallbackImage = _defaultPlayerImage] {
    if (auto* l = ref.Get(); l && fallbackImage.RuntimeKeyIsValid()) l->SetImage(fallbackImage);
  };
  if (!image.RuntimeKeyIsValid()) {
    fallback();
    return;
  }
  loader->SetImage(image, {}, fallback);
}

void LoadGameButton::OnDeleteToggled() {
  // The tick flips before the event is raised, because LoadGameMenu::OnDeleteToggled reads the new
  // state to count up or down.
  if (auto* tick = _deleteToggleCheckImage.Get()) tick->SetEnabled(!tick->Enabled());
  DeleteToggled.Raise(*this);
}

void LoadGameButton::OnPressed() {
  if (_audioManifest) Play(_audioManager, _audioManifest->confirm);
  // A damaged row has no document, so pressing it starts no game.
  if (_sceneLoader && _sceneDirectory && _config) {
    LoadGameRoot(*_sceneLoader, *_sceneDirectory, SavedGameBindings(_config, _fileName));
  }
}

// ---- Delete confirmation ----

void DeleteConfirmationDialog::Inject(Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest,
                                      Engine::TweenManager& tweens) {
  _audioManager = &audioManager;
  _audioManifest = &audioManifest;
  _tweens = &tweens;
}

void DeleteConfirmationDialog::Awake() {
  // Starts closed: canvas off, no input, and alpha 0 so that the first fade in begins from
  // nothing.
  if (auto* c = _canvas.Get()) c->SetEnabled(false);
  if (auto* g = _panelGroup.Get()) {
    g->SetInteractable(false);
    g->SetBlocksTaps(false);
    g->SetAlpha(0);
  }
  if (auto* b = _deleteButton.Get()) _deletePressed = b->OnClick.Subscribe([this] { OnDeletePressed(); });
  if (auto* b = _cancelButton.Get()) _cancelPressed = b->OnClick.Subscribe([this] { Hide(); });
}

void DeleteConfirmationDialog::OnDestroy() {
  _deletePressed = {};
  _cancelPressed = {};
  _bgTapped = {};
  _fade.Kill();
  _shakeSequence.Kill();
}

void DeleteConfirmationDialog::Show(std::function<void()> deleteCallback) {
  _deleteCallback = std::move(deleteCallback);
  // Listened to only while the dialog is open; Hide drops it.
  if (auto* bg = _bgTapReceiver.Get()) _bgTapped = bg->PointerClick.Subscribe([this] { OnBackgroundTapped(); });
  if (auto* c = _canvas.Get()) c->SetEnabled(true);
  auto* g = _panelGroup.Get();
  if (!g) return;
  g->SetInteractable(true);
  g->SetBlocksTaps(true);
  // Stops a closing fade still under way, whose completion would turn the canvas off under the
  // reopened dialog.
  _fade.Kill();
  if (_tweens) _fade = Engine::UI::DOFade(*_tweens, *g, 1, DIALOG_FADE_DURATION);
}

void DeleteConfirmationDialog::Hide() {
  if (_audioManifest) Play(_audioManager, _audioManifest->cancel);
  _deleteCallback = {};
  _bgTapped = {};
  auto* g = _panelGroup.Get();
  if (!g) return;
  // Input stops at once, but the canvas stays on until the fade ends, or the dialog would vanish
  // without fading.
  g->SetInteractable(false);
  g->SetBlocksTaps(false);
  _fade.Kill();
  if (!_tweens) return;
  Engine::ComponentRef<Engine::UI::Canvas> canvas = _canvas;
  _fade = Engine::UI::DOFade(*_tweens, *g, 0, DIALOG_FADE_DURATION);
  _fade.OnComplete([canvas] {
    if (auto* c = canvas.Get()) c->SetEnabled(false);
  });
}

void DeleteConfirmationDialog::OnDeletePressed() {
  if (_audioManifest) Play(_audioManager, _audioManifest->confirm);
  // The callback may be cleared by Hide; run a copy.
  if (auto callback = _deleteCallback) callback();
  Hide();
}

void DeleteConfirmationDialog::OnBackgroundTapped() {
  // One shake at a time. A second one started midway would take the displaced position as its
  // resting place.
  if (_shakeSequence.IsActive() || !_tweens || !_shakeTrans) return;
  if (_audioManifest) Play(_audioManager, _audioManifest->invalidAction);
  Engine::SceneObject* target = _shakeTrans;
  // The tween can outlive the dialog's object, so both lambdas check this shared flag before they
  // touch the target.
  std::shared_ptr<const bool> gone = target->DestroyedFlag();
  Engine::Tween shake = _tweens->Shake<Engine::Vector2>(
      [target, gone] { return *gone ? Engine::Vector2{} : target->Transform().anchoredPosition; },
      [target, gone](Engine::Vector2 p) {
        if (!*gone) target->Transform().anchoredPosition = p;
      },
      _shakeDuration, Engine::Vector2{_shakeStrength, _shakeStrength}, _shakeVibrato, 90, false, true);
  shake.SetTarget(target);
  Engine::Sequence sequence = _tweens->CreateSequence();
  sequence.Append(shake);
  // Kept for the check at the top and so that OnDestroy can stop the shake.
  _shakeSequence = sequence;
}

// ---- Load panel ----

void LoadGameMenu::Inject(Engine::DiContainer& container, Audio::IAudioManager& audioManager,
                          Audio::AudioManifest& audioManifest, Engine::TweenManager& tweens, Engine::AppInfo& app) {
  _audioManager = &audioManager;
  _audioManifest = &audioManifest;
  _tweens = &tweens;
  _app = app;
  _rectTrans = &Object();
  std::string folder = SaveLoad::SaveFileReference::GetSaveFileDirectory(_app);
  // A missing folder lists nothing.
  std::vector<std::string> files = Engine::Files::List(folder, std::string("*") + SaveLoad::SaveFileReference::EXTENSION);
  for (const std::string& path : files) {
    std::shared_ptr<Document> document = ReadSave(path);
    if (!_contentParent || !_buttonTemplate) continue;
    // Made through the container so that the row has its injected services before
    // SetConfiguration, which needs the converters to read sprites.
    Engine::SceneObject& copy = container.InstantiatePrefab(_buttonTemplate, *_contentParent);
    LoadGameButton* row = copy.GetComponent<LoadGameButton>();
    if (!row) continue;
    // The backup is read only when the save itself is not readable. This has to be worked out
    // before the document is moved into the row.
    bool restorable = !document && SaveLoad::ReadSaveFile(SaveLoad::BackupPathOf(path)).IsReadable();
    row->SetConfiguration(0, std::move(document), Engine::Files::FileName(path), restorable);
    _rowSubscriptions.push_back(row->DeleteToggled.Subscribe([this](LoadGameButton& r) { OnDeleteToggled(r); }));
    _rowSubscriptions.push_back(row->RestoreRequested.Subscribe([this](LoadGameButton& r) { OnRestoreRequested(r); }));
    _gameButtons.push_back(row);
  }
  // Counts files, not readable saves: two good saves and a damaged one give 3. A player whose only
  // save is damaged can therefore still open this panel to restore or delete it.
  _numSaves = static_cast<int>(files.size());
  // Reaches a title panel that was injected earlier and saw a count of 0; one injected later asks
  // for NumSaves itself.
  NumSavesChanged.Raise(_numSaves);
  if (auto* d = _deleteButton.Get()) {
    d->SetInteractable(false);
    _deletePressed = d->OnClick.Subscribe([this] { OnDeletePressed(); });
  }
}

void LoadGameMenu::OnDestroy() {
  _rowSubscriptions.clear();
  _backPressed = {};
  _deletePressed = {};
}

void LoadGameMenu::Show() {
  if (auto* f = _fader.Get()) f->FadeIn(false);
  Engine::SceneObject& o = *_rectTrans;
  // Enters from the right like the new-game panel, but without the change of scale.
  o.Transform().anchoredPosition = {WidthOf(o), 0};
  Move(_tweens, o, {0, 0});
  if (auto* back = _backButton.Get()) _backPressed = back->PointerClick.Subscribe([this] { OnBackPressed(); });
}

void LoadGameMenu::OnBackPressed() {
  if (_audioManifest) Play(_audioManager, _audioManifest->cancel);
  if (auto* f = _fader.Get()) f->FadeOut(false);
  Engine::SceneObject& o = *_rectTrans;
  Move(_tweens, o, {WidthOf(o), 0});
  if (auto* main = _mainMenu.Get()) main->Show();
  _backPressed = {};
}

void LoadGameMenu::OnDeleteToggled(LoadGameButton& row) {
  if (_audioManifest) Play(_audioManager, _audioManifest->selectCheckbox);
  // Relies on the row having flipped its tick already. Two rows ticked give 2; clearing one leaves
  // 1 and the button stays enabled, clearing the other gives 0 and disables it.
  _deleteToggleCounter += row.DeleteIsChecked() ? 1 : -1;
  if (auto* d = _deleteButton.Get()) d->SetInteractable(_deleteToggleCounter > 0);
}

void LoadGameMenu::OnDeletePressed() {
  if (_audioManifest) Play(_audioManager, _audioManifest->tap);
  // Nothing is deleted yet: DeleteSelected runs only if the player confirms, and without a dialog
  // it does not run at all.
  if (auto* dialog = _deleteConfirmation.Get()) dialog->Show([this] { DeleteSelected(); });
}

void LoadGameMenu::OnRestoreRequested(LoadGameButton& row) {
  std::string path = Engine::Files::Join(SaveLoad::SaveFileReference::GetSaveFileDirectory(_app), row.FileName());
  std::shared_ptr<Document> document;
  // The restored file is read back from disk, so the row shows what is really there. If either the
  // restore or the read fails, the row stays as it was and still offers its backup.
  if (SaveLoad::RestoreSaveFromBackup(path, Engine::Config::DateTime::Now(), nullptr)) document = ReadSave(path);
  if (!document) {
    if (_audioManifest) Play(_audioManager, _audioManifest->invalidAction);
    return;
  }
  if (_audioManifest) Play(_audioManager, _audioManifest->confirm);
  // With a document the row fills in its details and hides the restore button.
  row.SetConfiguration(0, std::move(document), row.FileName());
}

void LoadGameMenu::DeleteSelected() {
  std::string folder = SaveLoad::SaveFileReference::GetSaveFileDirectory(_app);
  for (LoadGameButton* row : _gameButtons) {
    if (!row->DeleteIsChecked()) continue;
    // The name came from the folder listing, so it is a plain file name there.
    std::string path = Engine::Files::Join(folder, row->FileName());
    // A file that is already gone is no failure. Hidden rows stay in _gameButtons, so a later pass
    // can meet one again.
    if (Engine::Files::Exists(path) && !Engine::Files::Delete(path)) {
      Engine::Log::Warning("Could not delete the save '" + path + "'.");
    }
    row->Hide();
  }
  // The marked rows have just been hidden, so counting starts afresh and the button waits for the
  // next tick.
  _deleteToggleCounter = 0;
  if (auto* d = _deleteButton.Get()) d->SetInteractable(false);
}

}  // namespace Vardune::MainMenu
