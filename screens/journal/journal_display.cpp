/*
 * Runs the journal screen: a quest-log tab, one tab and entry list per category, and the detail
 * view of an entry. JournalDisplay needs Inject before Awake, because Awake builds a page for each
 * injected category and then fills the pages, at once or when the world has loaded. Tabs only
 * report taps; JournalDisplay decides which panel or list is active and tells every tab whether it
 * is selected. A category tab loads its own asset and takes no taps until that has arrived. The
 * detail view starts a linked tutorial through a record shared with the tutorial player.
 */
#include "screens/journal/journal_display.h"

namespace Vardune::Journal::UI {

// ---- Category tabs ----

void JournalCategoryButton::Awake() {
  if (auto* tap = Object().GetComponent<Vardune::UI::TapReceiver>())
    _click = tap->PointerClick.Subscribe([this] { OnClicked(); });
}

// The category pointer comes from the load handle, so it is cleared before the handle is released.
void JournalCategoryButton::OnDestroy() {
  _click = {};
  _categoryInstance = nullptr;
  _loadOpHandle.Release();
}

void JournalCategoryButton::OnClicked() {
  if (_isInteractable) Pressed.Raise(*this);
}

// Puts the tab back to its unloaded state before anything else, so a tab that is given another
// category can't be tapped or shown with the old one while the new one loads.
void JournalCategoryButton::SetCategory(const JournalCategory::AssetReference& category) {
  if (auto* bg = _bgImage.Get()) bg->SetColor(_deactivatedColor);
  _isInteractable = false;
  _categoryReference = category;
  _categoryInstance = nullptr;
  _loadOpHandle.Release();
  // A category that never loads leaves its tab grey and untappable.
  if (!_loader || !category.RuntimeKeyIsValid()) return;
  _loadOpHandle = _loader->LoadAssetAsync<JournalCategory>(category);
  // The load can finish after the tab is destroyed; the flag is captured by value so the callback
  // can tell without touching this.
  auto gone = DestroyedFlag();
  _loadOpHandle.Completed([this, gone](Engine::AssetHandle<JournalCategory> handle) {
    if (!*gone) OnLoaded(handle);
  });
}

// A failed load arrives here with a null result and leaves the tab as SetCategory set it.
void JournalCategoryButton::OnLoaded(Engine::AssetHandle<JournalCategory> handle) {
  const JournalCategory* category = handle.Result();
  if (!category) return;
  _categoryInstance = category;
  if (auto* text = _text.Get()) text->SetText(category->displayName);
  _isInteractable = true;
  if (auto* bg = _bgImage.Get()) bg->SetColor(_normalColor);
}

void JournalCategoryButton::SetIsSelected(bool selected) {
  auto* bg = _bgImage.Get();
  if (!bg) return;
  if (selected) {
    bg->SetColor(_selectedColor);
  } else {
    // Each press deselects all the other tabs, including those whose category has not loaded; they
    // have to stay grey and not look tappable.
    bg->SetColor(_categoryInstance ? _normalColor : _deactivatedColor);
  }
}

// ---- Quest-log tab ----

void QuestLogCategoryButton::Awake() {
  if (auto* tap = Object().GetComponent<Vardune::UI::TapReceiver>())
    _click = tap->PointerClick.Subscribe([this] { PointerClick.Raise(*this); });
}

void QuestLogCategoryButton::SetIsSelected(bool selected) {
  _selected = selected;
  if (auto* image = _image.Get()) image->SetColor(selected ? _selectedColor : _normalColor);
}

// ---- Entry detail ----

void JournalEntryDetailDisplay::Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager,
                                       Audio::AudioManifest* audioManifest, Tutorials::TutorialStartArgs* tutorialArgs,
                                       GameState::SceneDirectory* sceneDirectory, Engine::SceneManager* sceneLoader) {
  ExpandableListElementDetailView::Inject(tweens, audioManager, audioManifest);
  _tutorialArgs = tutorialArgs;
  _sceneDirectory = sceneDirectory;
  _sceneLoader = sceneLoader;
}

// Subscribes once and looks up the callback at the time of the tap, so UpdateDetailsDisplay can
// swap or clear it for each entry without subscribing again.
void JournalEntryDetailDisplay::Start() {
  if (auto* button = _tutorialButton.Get())
    _click = button->PointerClick.Subscribe([this] {
      if (_tutorialButtonCallback) _tutorialButtonCallback();
    });
}

void JournalEntryDetailDisplay::UpdateDetailsDisplay(const JournalEntry* const& entry) {
  if (auto* body = _bodyText.Get()) body->SetText(entry ? entry->body : "");
  // Hidden first and shown again from the image callback, so the previous entry's picture doesn't
  // stand beside the new text while the new one loads.
  if (_imageRectObject) _imageRectObject->SetActive(false);
  if (entry && entry->entryImage.RuntimeKeyIsValid()) {
    if (auto* image = _image.Get()) {
      Engine::SceneObject* area = _imageRectObject;
      // The area may be destroyed before the image arrives, so the callback carries its flag.
      std::shared_ptr<const bool> gone = area ? area->DestroyedFlag() : nullptr;
      image->SetImage(entry->entryImage, [area, gone] {
        if (area && !*gone) area->SetActive(true);
      });
    }
  }
  if (entry && entry->linkedTutorial.RuntimeKeyIsValid()) {
    if (_tutorialButtonObject) _tutorialButtonObject->SetActive(true);
    // Copied, so the callback does not depend on the entry when the tap comes.
    TutorialReference tutorial = entry->linkedTutorial;
    _tutorialButtonCallback = [this, tutorial] {
      if (!_tutorialArgs || !_sceneDirectory || !_sceneLoader) return;
      // One player at a time: a second tap lands while the first is loading or showing. The
      // journal stays live, so the button plays again once the player has gone.
      const std::string& playerScene = _sceneDirectory->tutorialPlayerScene;
      // The unfinished load covers the time before the scene can be found, and FindLoaded the time
      // after it.
      if ((_tutorialLoad && !_tutorialLoad->isDone) || _sceneLoader->FindLoaded(playerScene)) return;
      // The one shared record, filled in place: the player reads it when its scene loads.
      _tutorialArgs->tutorialToShow = tutorial;
      // The record is shared, so a callback left by an earlier use has to be cleared or it would
      // still be there for this tutorial.
      _tutorialArgs->tutorialCompleteCallback = nullptr;
      _tutorialLoad = _sceneLoader->Load(playerScene, Engine::LoadSceneMode::ADDITIVE);
    };
  } else {
    if (_tutorialButtonObject) _tutorialButtonObject->SetActive(false);
    _tutorialButtonCallback = nullptr;
  }
}

// ---- Journal ----

void JournalDisplay::Inject(IWorld& world, std::vector<JournalCategory::AssetReference*> categories,
                            Copperloom::Utilities::IDeveloperConsole* console, Engine::DiContainer& container,
                            Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest) {
  _world = &world;
  _console = console;
  _container = &container;
  _audioManager = audioManager;
  _audioManifest = audioManifest;
  // Cleared first so a repeated Inject doesn't add the categories twice; null references are
  // skipped, and the rest are copied.
  _categories.clear();
  for (const auto* category : categories)
    if (category) _categories.push_back(*category);
  if (_console)
    _refreshCommand = _console->RegisterCommand(REFRESH_COMMAND, std::string(REFRESH_KEY), [this] { RefreshJournal(); });
}

// The tabs are made once every part of the screen has its services.
void JournalDisplay::Awake() {
  if (auto* questTab = _questCategoryButton.Get()) {
    _tabs += questTab->PointerClick.Subscribe([this](QuestLogCategoryButton&) { OnQuestLogButtonClicked(); });
    questTab->SetIsSelected(true);
  }
  // The template serves as the first category's tab and the others are made from the prefab under
  // the same parent: three categories give the template plus two new tabs, each with its own new
  // list.
  JournalCategoryButton* first = _categoryButtonTemplate.Get();
  // With no categories there is nothing for the template tab to show.
  if (first && _categories.empty()) first->Object().SetActive(false);
  QuestsJournalPanel* questPanel = _questPanel.Get();
  Engine::SceneObject* listParent = questPanel ? questPanel->Object().Parent() : nullptr;
  for (size_t i = 0; i < _categories.size(); ++i) {
    JournalCategoryButton* tab = first;
    if (i > 0) {
      Engine::SceneObject* tabParent = first ? first->Object().Parent() : nullptr;
      tab = tabParent && _categoryButtonPrefab
                ? _container->InstantiatePrefab(_categoryButtonPrefab, *tabParent).GetComponent<JournalCategoryButton>()
                : nullptr;
    }
    ExpandableJournalList* list =
        listParent && _journalListTemplate
            ? _container->InstantiatePrefab(_journalListTemplate, *listParent).GetComponent<ExpandableJournalList>()
            : nullptr;
    // A category without a tab or a list gets no page, so the loops over _pages can use both
    // pointers without a null test.
    if (!tab || !list) continue;
    tab->SetCategory(_categories[i]);
    _tabs += tab->Pressed.Subscribe([this](JournalCategoryButton& pressed) { OnCategoryPressed(pressed); });
    // Lists start inactive because the quest log is the tab selected at the start.
    list->Object().SetActive(false);
    JournalPage page;
    page.categoryReference = _categories[i];
    page.tabButton = tab;
    page.listView = list;
    page.entries.reserve(100);
    // Taken before the push, so the size is the index the page is about to get. It counts pages,
    // not categories: if the second of three is skipped, the third maps to 1.
    _categoryGUIDtoPageIndex[_categories[i].AssetGUID()] = _pages.size();
    _pages.push_back(std::move(page));
  }
  if (_world->IsLoaded()) {
    LoadAllEntries();
  } else {
    StartRoutine(WaitForWorld());
  }
}

void JournalDisplay::OnDestroy() {
  _tabs.Clear();
  // The command's callback holds this, so it must be unregistered before the display goes away.
  if (_console && _refreshCommand) _console->UnregisterCommand(*_refreshCommand);
  _refreshCommand.reset();
}

Engine::Routine JournalDisplay::WaitForWorld() {
  while (!_world->IsLoaded()) co_await Engine::NextFrame{};
  LoadAllEntries();
}

// Rebuilds every page from the world, so it can be run again at any time after loading. Locked
// entries are left out, and so are entries whose category has no page. Lists that end up empty are
// set too, which removes what they showed before.
void JournalDisplay::LoadAllEntries() {
  for (JournalPage& page : _pages) page.entries.clear();
  if (const auto* refs = _world->GetAllReferencesOfType<JournalEntry::AssetReference>()) {
    for (const auto& reference : *refs) {
      const auto* entry = _world->GetWorldObject<JournalEntry>(reference, false);
      if (!entry || !entry->IsUnlocked()) continue;
      auto page = _categoryGUIDtoPageIndex.find(entry->category.AssetGUID());
      if (page != _categoryGUIDtoPageIndex.end()) _pages[page->second].entries.push_back(entry);
    }
  }
  for (JournalPage& page : _pages) page.listView->SetElements(page.entries);
}

void JournalDisplay::RefreshJournal() {
  LoadAllEntries();
  if (auto* panel = _questPanel.Get()) panel->UpdateUI();
}

void JournalDisplay::PlayTabSound() {
  if (_audioManager && _audioManifest) _audioManager->PlayOneShot(_audioManifest->tabChanged, 1);
}

void JournalDisplay::OnQuestLogButtonClicked() {
  QuestsJournalPanel* panel = _questPanel.Get();
  // A tap on the quest log while it is already open does nothing and plays no sound.
  if (panel && panel->Object().ActiveSelf()) return;
  PlayTabSound();
  if (panel) panel->Object().SetActive(true);
  if (auto* questTab = _questCategoryButton.Get()) questTab->SetIsSelected(true);
  for (JournalPage& page : _pages) {
    page.tabButton->SetIsSelected(false);
    page.listView->Object().SetActive(false);
  }
}

// Goes through all the pages and activates the one whose tab is the pressed object, which also
// hides whichever list was open. Pressing the open category again plays the sound and sets the
// same state once more.
void JournalDisplay::OnCategoryPressed(JournalCategoryButton& tab) {
  QuestsJournalPanel* panel = _questPanel.Get();
  if (panel && panel->Object().ActiveSelf()) panel->Object().SetActive(false);
  if (auto* questTab = _questCategoryButton.Get()) questTab->SetIsSelected(false);
  PlayTabSound();
  for (JournalPage& page : _pages) {
    bool pressed = page.tabButton == &tab;
    page.listView->Object().SetActive(pressed);
    page.tabButton->SetIsSelected(pressed);
  }
}

}  // namespace Vardune::Journal::UI
