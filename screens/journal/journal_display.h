/*
 * Declares the tabs, entry lists and controlling component of the journal overlay. Both kinds of
 * tab button raise an event that carries the button itself, so one handler can serve many category
 * tabs, and JournalDisplay::OnCategoryPressed takes just that argument. JournalDisplay ties a
 * category's reference, tab, list and entries together in a JournalPage, and a map leads from a
 * string key to the page's index. Services arrive through Inject, while the public component
 * fields are filled in by the code that builds the scene.
 */
#pragma once
// The journal overlay: a quest-log tab and one tab per journal category, each category page an
// expandable list of its unlocked entries.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "narrative/tutorials/tutorial_start_args.h"
#include "screens/framework/tap_receiver.h"
#include "screens/journal/quests_journal_panel.h"
#include "screens/widgets/async_image_loader.h"
#include "screens/widgets/expandable_list.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/console/developer_console.h"
#include "world/content/i_world.h"
#include "world/content/journal.h"
#include "world/navigation/scene_directory.h"

namespace Vardune::Journal::UI {

class JournalCategoryButton final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _text;
  Engine::ComponentRef<Engine::UI::Image> _bgImage;
  Engine::Color _normalColor = Engine::Color::White();
  Engine::Color _selectedColor = Engine::Color::White();
  Engine::Color _deactivatedColor = {0.5f, 0.5f, 0.5f, 1};

  // Raised on a tap only while the category has loaded.
  Engine::Event<JournalCategoryButton&> Pressed;

  // Keeps a plain pointer and takes no ownership, so the loader has to outlive the button.
  void Inject(Engine::IAssetLoader* loader) { _loader = loader; }
  void SetCategory(const JournalCategory::AssetReference& category);
  void SetIsSelected(bool selected);
  const JournalCategory::AssetReference& GetCategory() const { return _categoryReference; }
  bool IsInteractable() const { return _isInteractable; }
  void OnClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLoaded(Engine::AssetHandle<JournalCategory> handle);

  Engine::IAssetLoader* _loader = nullptr;
  JournalCategory::AssetReference _categoryReference;
  const JournalCategory* _categoryInstance = nullptr;
  Engine::AssetHandle<JournalCategory> _loadOpHandle;
  // Starts false, so a new tab reports itself as not interactable until this is set.
  bool _isInteractable = false;
  Engine::Subscription _click;
};

class QuestLogCategoryButton final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Image> _image;
  Engine::Color _normalColor = Engine::Color::White();
  Engine::Color _selectedColor = Engine::Color::White();

  Engine::Event<QuestLogCategoryButton&> PointerClick;

  void SetIsSelected(bool selected);
  bool IsSelected() const { return _selected; }

 protected:
  void Awake() override;
  // Swaps in an empty subscription, so the button lets go of its tap source here and does not wait
  // for its own destructor.
  void OnDestroy() override { _click = {}; }

 private:
  bool _selected = false;
  Engine::Subscription _click;
};

class JournalEntryDetailDisplay final : public Vardune::UI::ExpandableListElementDetailView<const JournalEntry*> {
 public:
  // Editor-set.
  Engine::SceneObject* _imageRectObject = nullptr;
  Engine::ComponentRef<Vardune::UI::AsyncImageLoader> _image;
  Engine::ComponentRef<Engine::UI::Text> _bodyText;
  Engine::ComponentRef<Vardune::UI::TapReceiver> _tutorialButton;
  // The object that carries _tutorialButton, held apart from it so the button can be switched on
  // or off as a whole. The list template builds it inactive, like the picture behind
  // _imageRectObject.
  Engine::SceneObject* _tutorialButtonObject = nullptr;

  // Declaring this hides the three-argument Inject of the base view by name, so a call on this
  // type has to pass all six services.
  void Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest,
              Tutorials::TutorialStartArgs* tutorialArgs, GameState::SceneDirectory* sceneDirectory,
              Engine::SceneManager* sceneLoader);

 protected:
  void UpdateDetailsDisplay(const JournalEntry* const& entry) override;
  void Start() override;
  void OnDestroy() override { _click = {}; }

 private:
  Tutorials::TutorialStartArgs* _tutorialArgs = nullptr;
  GameState::SceneDirectory* _sceneDirectory = nullptr;
  Engine::SceneManager* _sceneLoader = nullptr;
  std::function<void()> _tutorialButtonCallback;
  // Shared ownership: the load operation stays alive at least as long as this view holds it.
  std::shared_ptr<Engine::SceneLoadOperation> _tutorialLoad;
  Engine::Subscription _click;
};

class ExpandableJournalList final : public Vardune::UI::ExpandableList<const JournalEntry*, JournalEntryDetailDisplay> {
 protected:
  // A null entry gives an empty title instead of a dereference, and the row's index plays no part
  // in the text.
  std::string GetElementTitle(const JournalEntry* const& entry, int) override { return entry ? entry->title : ""; }
};

class JournalDisplay final : public Engine::Component {
 public:
  static constexpr const char* REFRESH_COMMAND = "refresh-journal";
  static constexpr const char* REFRESH_KEY = "R";

  // Binds one category to its tab and list. The button, list and entry pointers do not own what
  // they point to, and the first two are null until assigned, so check them on a page that is only
  // partly filled.
  struct JournalPage {
    JournalCategory::AssetReference categoryReference;
    JournalCategoryButton* tabButton = nullptr;
    ExpandableJournalList* listView = nullptr;
    std::vector<const JournalEntry*> entries;
  };

  // Editor-set. The template is the first category tab; the others are made from the prefab
  // beside it.
  Engine::ComponentRef<JournalCategoryButton> _categoryButtonTemplate;
  Engine::Prefab _categoryButtonPrefab;
  Engine::ComponentRef<QuestLogCategoryButton> _questCategoryButton;
  Engine::Prefab _journalListTemplate;
  Engine::ComponentRef<QuestsJournalPanel> _questPanel;

  void Inject(IWorld& world, std::vector<JournalCategory::AssetReference*> categories,
              Copperloom::Utilities::IDeveloperConsole* console, Engine::DiContainer& container,
              Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest);

  void LoadAllEntries();
  void RefreshJournal();
  void OnQuestLogButtonClicked();
  void OnCategoryPressed(JournalCategoryButton& tab);

  // Gives out the live vector, not a copy. References to single pages go stale when the vector
  // reallocates.
  const std::vector<JournalPage>& Pages() const { return _pages; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Routine WaitForWorld();
  void PlayTabSound();

  std::vector<JournalPage> _pages;
  // Holds indexes and not pointers, because an index still finds its page after _pages grows and
  // moves its elements. A value of 1 means _pages[1], so erasing or reordering pages would call
  // for rebuilding this map.
  std::unordered_map<std::string, size_t> _categoryGUIDtoPageIndex;
  IWorld* _world = nullptr;
  Copperloom::Utilities::IDeveloperConsole* _console = nullptr;
  Engine::DiContainer* _container = nullptr;
  Audio::IAudioManager* _audioManager = nullptr;
  Audio::AudioManifest* _audioManifest = nullptr;
  // Held by value, although Inject receives pointers to the references.
  std::vector<JournalCategory::AssetReference> _categories;
  // Empty at construction, so a display that never registered the command has nothing to release.
  std::optional<Copperloom::Utilities::ConsoleRegistration> _refreshCommand;
  Engine::SubscriptionSet _tabs;
};

}  // namespace Vardune::Journal::UI
