/*
 * Tracks a quest's progress: which entries and tasks are unlocked, what state each task is in, and
 * how that goes to and from a save section. OnEnable builds _idToIndex from the authored lists,
 * and FindEntry and FindTask go through it, so unlocking, task states and reading a save depend on
 * OnEnable having run. OnEnable also clears the unlocked lists, so a save has to be read after it.
 * Unlocking a task and setting its state are separate steps.
 */
#include "world/content/quest.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/content_problem.h"
#include "world/state/state_variable.h"

namespace Vardune::Quests {

namespace {
// A sub-asset's name travels with its fields inside the quest's asset.
void DescribeName(Engine::DataAsset& asset, Engine::Data::FieldVisitor& v) {
  std::string name = asset.Name();
  v.Field("name", name);
  // The visitor filled a copy, so the name has to be put back into the asset.
  asset.SetName(name);
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}
}  // namespace

void QuestEntry::Describe(Engine::Data::FieldVisitor& v) {
  DescribeName(*this, v);
  v.Field("text", text);
}

void QuestTask::Describe(Engine::Data::FieldVisitor& v) {
  DescribeName(*this, v);
  v.Field("text", text);
}

// Compares the exact text, so "IsComplete" is a save key while "isComplete" is not.
bool Quest::IsSaveSectionKey(const std::string& id) {
  return std::find(SAVE_SECTION_KEYS.begin(), SAVE_SECTION_KEYS.end(), id) != SAVE_SECTION_KEYS.end();
}

// Reports a reserved task id with its place in the data: the third task gives "/_tasks/2/name".
// Entry ids are not checked, because they are saved as list items and not as keys.
void Quest::CheckContent(const Engine::Data::ReadContext& context) const {
  for (size_t i = 0; i < _tasks.size(); ++i)
    if (IsSaveSectionKey(_tasks[i].Name()))
      context.Problem("/_tasks/" + std::to_string(i) + "/name",
                      "task id \"" + _tasks[i].Name() + "\" is one of the quest's own save keys");
}

void Quest::OnEnable() {
  if (GameState::IsBlank(_questDisplayName)) _questDisplayName = Name();
  _unlockedEntries = {};
  _unlockedTasks = {};
  _allEntryIDs = {};
  _allTaskIDs = {};
  _idToIndex = {};
  _idToIndex.reserve(_entries.size() + _tasks.size());
  auto warnIfTaken = [this](const std::string& id) {
    if (_idToIndex.count(id))
      Engine::Log::Warning("Quest \"" + Name() + "\" uses the id \"" + id + "\" more than once; the last one counts.");
  };
  // Entries go in before tasks, so an id used by both ends up with the task's position. With entry
  // "a" at 0 and task "a" at 2, "a" maps to 2; FindEntry then looks at entry 2 and rejects it
  // unless that one is also named "a".
  for (size_t i = 0; i < _entries.size(); ++i) {
    warnIfTaken(_entries[i].Name());
    _idToIndex[_entries[i].Name()] = static_cast<int32_t>(i);
    _allEntryIDs.push_back(_entries[i].Name());
  }
  for (size_t i = 0; i < _tasks.size(); ++i) {
    // Comes before the check below, so a task that is left out is reset too.
    _tasks[i].SetCurrentState(QuestTask::State::INACTIVE);
    // Its state would overwrite the quest's own setting of that name in the save.
    if (IsSaveSectionKey(_tasks[i].Name())) {
      Engine::Log::Error("Quest \"" + Name() + "\": the task id \"" + _tasks[i].Name() +
                         "\" is one of the quest's own save keys; the task is left out.");
      // Adds nothing to the map or the id list for this task. Later tasks keep their true
      // positions, since i still counts this one.
      continue;
    }
    warnIfTaken(_tasks[i].Name());
    _idToIndex[_tasks[i].Name()] = static_cast<int32_t>(i);
    _allTaskIDs.push_back(_tasks[i].Name());
  }
}

// The shared map does not record the kind, so the position is checked against the list it
// is used for: an entry id used as a task (or one beyond the list) finds nothing.
const QuestEntry* Quest::FindEntry(const std::string& id) const {
  auto it = _idToIndex.find(id);
  if (it == _idToIndex.end() || it->second < 0 || static_cast<size_t>(it->second) >= _entries.size()) return nullptr;
  const QuestEntry& entry = _entries[it->second];
  return entry.Name() == id ? &entry : nullptr;
}

const QuestTask* Quest::FindTask(const std::string& id) const {
  auto it = _idToIndex.find(id);
  if (it == _idToIndex.end() || it->second < 0 || static_cast<size_t>(it->second) >= _tasks.size()) return nullptr;
  const QuestTask& task = _tasks[it->second];
  return task.Name() == id ? &task : nullptr;
}

QuestTask* Quest::FindTask(const std::string& id) {
  // The cast to const picks the const overload; without it this would call itself without end.
  // Removing const from the result is allowed because this quest is not const.
  return const_cast<QuestTask*>(static_cast<const Quest*>(this)->FindTask(id));
}

bool Quest::GetEntryIsUnlocked(const std::string& entryID) const { return Contains(_unlockedEntries, entryID); }

bool Quest::GetTaskIsUnlocked(const std::string& taskID) const { return Contains(_unlockedTasks, taskID); }

QuestTask::State Quest::GetTaskState(const std::string& taskID) const {
  const QuestTask* task = FindTask(taskID);
  return task ? task->CurrentState() : QuestTask::State::INACTIVE;
}

bool Quest::GetHasActiveTasks() const {
  // Goes through the unlocked ids, so a task that is ACTIVE but still locked does not count.
  for (const std::string& id : _unlockedTasks)
    if (const QuestTask* task = FindTask(id); task && task->CurrentState() == QuestTask::State::ACTIVE) return true;
  return false;
}

// The pointers lead into _entries, so they hold only while that vector is unchanged. The buffer is
// not cleared first.
void Quest::AddUnlockedEntriesToBuffer(std::vector<const QuestEntry*>& buffer) const {
  for (const std::string& id : _unlockedEntries)
    if (const QuestEntry* entry = FindEntry(id)) buffer.push_back(entry);
}

void Quest::AddUnlockedTasksToBuffer(std::vector<const QuestTask*>& buffer) const {
  for (const std::string& id : _unlockedTasks)
    if (const QuestTask* task = FindTask(id)) buffer.push_back(task);
}

bool Quest::UnlockEntry(const std::string& entryID) {
  // Refuses unknown ids and repeats, so false means that nothing changed and the list gains no
  // duplicate here.
  if (!FindEntry(entryID) || GetEntryIsUnlocked(entryID)) return false;
  _unlockedEntries.push_back(entryID);
  return true;
}

// A task just unlocked keeps the state it had, which is INACTIVE after enabling, until
// SetTaskState changes it.
bool Quest::UnlockTask(const std::string& taskID) {
  if (!FindTask(taskID) || GetTaskIsUnlocked(taskID)) return false;
  _unlockedTasks.push_back(taskID);
  return true;
}

void Quest::SetTaskState(const std::string& taskID, QuestTask::State state) {
  // An unknown id is ignored without a message.
  if (QuestTask* task = FindTask(taskID)) task->SetCurrentState(state);
}

// Writes states for unlocked tasks only, each as one byte under the task's own id: an ACTIVE task
// is stored as 1.
void Quest::WriteDataToSection(SaveLoad::ISaveSection& section) const {
  section.SetTextList("UnlockedEntries", _unlockedEntries);
  section.SetTextList("UnlockedTasks", _unlockedTasks);
  section.SetBool("IsComplete", _isComplete);
  // An id a damaged save listed may be one of the keys above; it has no state to keep.
  for (const std::string& id : _unlockedTasks)
    if (!IsSaveSectionKey(id)) section.SetByte(id, static_cast<uint8_t>(GetTaskState(id)));
}

void Quest::ReadDataFromSection(SaveLoad::ISaveSection& section) {
  _unlockedEntries = section.GetTextList("UnlockedEntries");
  _unlockedTasks = section.GetTextList("UnlockedTasks");
  for (const std::string& id : _unlockedTasks) {
    if (IsSaveSectionKey(id)) continue;  // a damaged save: that key holds the quest's own value
    // A missing byte reads as 0, which is INACTIVE.
    uint8_t saved = section.GetByteOrDefault(id, 0);
    // Checked before the cast, so no number outside the enum reaches a task: 2 passes as COMPLETE,
    // while 3 is reported and becomes 0.
    if (saved > static_cast<uint8_t>(QuestTask::State::COMPLETE)) {
      Engine::Log::Warning("Quest \"" + Name() + "\": the saved state " + std::to_string(saved) + " of task \"" + id +
                           "\" is no task state; the task is inactive.");
      saved = 0;
    }
    // An id the quest does not know has no effect here but stays in _unlockedTasks, so the next
    // save lists it again with state 0.
    SetTaskState(id, static_cast<QuestTask::State>(saved));
  }
  _isComplete = section.GetBoolOrDefault("IsComplete", false);
}

}  // namespace Vardune::Quests
