/*
 * Declares the quest log panel, its expandable list and the views for an opened quest. The panel
 * holds the quest references and a sorted buffer of unlocked quests, the list supplies their
 * titles, and the detail view shows one quest with a pool of QuestTaskView rows. The panel needs
 * its world before Awake, which does nothing without one.
 */
#pragma once
// The journal's quest log: unlocked quests (open before finished, main before side, then by
// name), each opening to its story so far and its tasks, newest first.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/di/container.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "screens/widgets/expandable_list.h"
#include "world/content/i_world.h"
#include "world/content/quest.h"

namespace Vardune::Journal::UI {

class QuestTaskView final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<Engine::UI::Text> _taskText;
  Engine::ComponentRef<Engine::UI::Image> _toggleBackground;
  Engine::ComponentRef<Engine::UI::Image> _toggleForeground;
  float _activeTaskAlpha = 1;
  float _completeOrInactiveTaskAlpha = 0.7f;

  void DisplayTask(const Quests::QuestTask& task);
  void Hide() { Object().SetActive(false); }
};

class QuestDetailView final : public Vardune::UI::ExpandableListElementDetailView<const Quests::Quest*> {
 public:
  // Room reserved up front for the buffers and the row pool, not a limit: a quest with 30 tasks
  // still shows them all.
  static constexpr size_t BUFFER_CAPACITY = 25;
  static constexpr int INITIAL_TASK_ROWS = 10;

  // Editor-set. Task rows go under _taskViewParent (the view's own object when unset).
  Engine::ComponentRef<Engine::UI::Text> _entriesText;
  Engine::Prefab _taskViewTemplate;
  Engine::SceneObject* _taskViewParent = nullptr;

  // Passes the first three services to the base view and keeps the container, without which no
  // task rows can be made.
  void Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager, Audio::AudioManifest* audioManifest,
              Engine::DiContainer& container);

  // Includes hidden rows, so its size is not the number of tasks shown.
  const std::vector<QuestTaskView*>& TaskViews() const { return _taskViews; }
  void UpdateDetailsDisplay(const Quests::Quest* const& quest) override;

 private:
  QuestTaskView* MakeTaskView();

  Engine::DiContainer* _container = nullptr;
  std::vector<QuestTaskView*> _taskViews;
  std::vector<const Quests::QuestEntry*> _entriesBuffer;
  std::vector<const Quests::QuestTask*> _tasksBuffer;
  // Makes the reserving and the first rows happen once, on the first update, by which time Inject
  // must have run.
  bool _isInitialized = false;
};

class ExpandableQuestsList final : public Vardune::UI::ExpandableList<const Quests::Quest*, QuestDetailView> {
 public:
  static std::string Title(const Quests::Quest& quest);

 protected:
  // A null quest gives an empty title.
  std::string GetElementTitle(const Quests::Quest* const& quest, int) override { return quest ? Title(*quest) : ""; }
};

class QuestsJournalPanel final : public Engine::Component {
 public:
  // Editor-set.
  Engine::ComponentRef<ExpandableQuestsList> _listView;

  // True when a comes before b in the log.
  static bool QuestOrder(const Quests::Quest& a, const Quests::Quest& b);

  void Inject(IWorld& world);
  // Rereads the unlocked state of the quests already taken, but does not fetch new references from
  // the world.
  void UpdateUI();
  void Refresh() { UpdateUI(); }
  // The live buffer: the next UpdateUI clears and refills it, so copy it to keep a snapshot.
  const std::vector<const Quests::Quest*>& Quests() const { return _questsBuffer; }

 protected:
  void Awake() override;

 private:
  Engine::Routine WaitForWorld();
  void TakeQuests();

  std::vector<Quests::Quest::AssetReference> _allQuestRefs;
  std::vector<const Quests::Quest*> _questsBuffer;
  IWorld* _world = nullptr;
};

}  // namespace Vardune::Journal::UI
