/*
 * Fills the quest log and the details of an opened quest. QuestsJournalPanel waits for the world
 * to load, copies its quest references once, and on each UpdateUI filters and sorts them into a
 * buffer that it passes to the list. QuestDetailView turns one quest into a story text and a set
 * of task rows, which it keeps and reuses between quests.
 */
#include "screens/journal/quests_journal_panel.h"

#include <algorithm>

#include "screens/widgets/display_name_order.h"
#include "screens/widgets/glyphs.h"

namespace Vardune::Journal::UI {

// ---- Task rows ----

void QuestTaskView::DisplayTask(const Quests::QuestTask& task) {
  using State = Quests::QuestTask::State;
  State state = task.CurrentState();
  // Only an active task gets full strength; completed and any other state share the dimmer value.
  float alpha = state == State::ACTIVE ? _activeTaskAlpha : _completeOrInactiveTaskAlpha;
  if (auto* text = _taskText.Get()) {
    text->SetText(task.text);
    // Replaces just the alpha and keeps the color from the scene. It is set on every call because
    // a reused row may still be dimmed from its last task.
    text->SetColor(text->GetColor().WithAlpha(alpha));
  }
  if (auto* box = _toggleBackground.Get()) box->SetColor(box->GetColor().WithAlpha(alpha));
  if (auto* tick = _toggleForeground.Get()) {
    tick->SetColor(tick->GetColor().WithAlpha(alpha));
    tick->SetEnabled(state == State::COMPLETE);
  }
  // Undoes an earlier Hide, since a reused row may be inactive.
  if (!Object().ActiveSelf()) Object().SetActive(true);
}

// ---- Quest detail ----

void QuestDetailView::Inject(Engine::TweenManager& tweens, Audio::IAudioManager* audioManager,
                             Audio::AudioManifest* audioManifest, Engine::DiContainer& container) {
  ExpandableListElementDetailView::Inject(tweens, audioManager, audioManifest);
  _container = &container;
}

// Makes a row and adds it to the pool. Returns null without a container or template, or when the
// prefab lacks a QuestTaskView.
QuestTaskView* QuestDetailView::MakeTaskView() {
  if (!_container || !_taskViewTemplate) return nullptr;
  Engine::SceneObject& parent = _taskViewParent ? *_taskViewParent : Object();
  auto* view = _container->InstantiatePrefab(_taskViewTemplate, parent).GetComponent<QuestTaskView>();
  if (view) _taskViews.push_back(view);
  return view;
}

void QuestDetailView::UpdateDetailsDisplay(const Quests::Quest* const& quest) {
  if (!_isInitialized) {
    _isInitialized = true;
    _entriesBuffer.reserve(BUFFER_CAPACITY);
    _tasksBuffer.reserve(BUFFER_CAPACITY);
    _taskViews.reserve(BUFFER_CAPACITY);
    // Makes the first rows in advance and hides them, so most quests need no new ones when opened.
    for (int i = 0; i < INITIAL_TASK_ROWS; ++i) {
      if (QuestTaskView* view = MakeTaskView()) view->Hide();
    }
  }
  _entriesBuffer.clear();
  _tasksBuffer.clear();
  if (quest) {
    quest->AddUnlockedEntriesToBuffer(_entriesBuffer);
    quest->AddUnlockedTasksToBuffer(_tasksBuffer);
  }
  std::string story;
  for (const Quests::QuestEntry* entry : _entriesBuffer) story += entry->text + "\n";
  if (auto* text = _entriesText.Get()) text->SetText(std::move(story));

  // Newest first.
  size_t shown = 0;
  // Testing before decrementing keeps the unsigned index from wrapping: three tasks are visited as
  // 2, 1, 0, and an empty buffer skips the loop.
  for (size_t i = _tasksBuffer.size(); i-- > 0;) {
    // The pool grows only when it runs out. With ten rows and twelve tasks, ten are reused and two
    // are made.
    QuestTaskView* view = shown < _taskViews.size() ? _taskViews[shown] : MakeTaskView();
    if (!view) break;
    view->DisplayTask(*_tasksBuffer[i]);
    ++shown;
  }
  // Hides what the previous quest left over: after twelve tasks, a quest with three hides nine
  // rows.
  for (size_t i = shown; i < _taskViews.size(); ++i) _taskViews[i]->Hide();
}

std::string ExpandableQuestsList::Title(const Quests::Quest& quest) {
  std::string_view glyph = quest.IsComplete() ? Vardune::UI::Glyphs::QUEST_FINISHED_GLYPH_TAG
                                              : Vardune::UI::Glyphs::QUEST_GLYPH_TAG;
  return std::string(glyph) + " " + quest.DisplayName();
}

// ---- Quest log ----

bool QuestsJournalPanel::QuestOrder(const Quests::Quest& a, const Quests::Quest& b) {
  // Each test decides only when the two quests differ, and ties fall through to the next. This
  // keeps the order consistent, as std::sort requires.
  if (a.IsComplete() != b.IsComplete()) return !a.IsComplete();
  if (a.IsMainQuest() != b.IsMainQuest()) return a.IsMainQuest();
  return Vardune::UI::DisplayNameBefore(a.DisplayName(), b.DisplayName());
}

void QuestsJournalPanel::Inject(IWorld& world) { _world = &world; }

void QuestsJournalPanel::Awake() {
  if (!_world) return;
  if (_world->IsLoaded()) {
    TakeQuests();
  } else {
    StartRoutine(WaitForWorld());
  }
}

Engine::Routine QuestsJournalPanel::WaitForWorld() {
  while (!_world->IsLoaded()) co_await Engine::NextFrame{};
  TakeQuests();
}

void QuestsJournalPanel::TakeQuests() {
  const auto* refs = _world->GetAllReferencesOfType<Quests::Quest::AssetReference>();
  // Copied, so later updates do not depend on the world's list; a null list counts as no quests.
  _allQuestRefs = refs ? *refs : std::vector<Quests::Quest::AssetReference>{};
  _questsBuffer.reserve(_allQuestRefs.size());
  UpdateUI();
}

void QuestsJournalPanel::UpdateUI() {
  _questsBuffer.clear();
  if (_world) {
    for (const auto& reference : _allQuestRefs) {
      const auto* quest = _world->GetWorldObject<Quests::Quest>(reference, false);
      // Keeping nulls out here is what lets the sort below dereference every pointer.
      if (quest && quest->IsUnlocked()) _questsBuffer.push_back(quest);
    }
  }
  std::sort(_questsBuffer.begin(), _questsBuffer.end(),
            [](const Quests::Quest* a, const Quests::Quest* b) { return QuestOrder(*a, *b); });
  if (auto* list = _listView.Get()) list->SetElements(_questsBuffer);
}

}  // namespace Vardune::Journal::UI
