#pragma once
// Quests: journal entries that tell the story of a quest and tasks with a state, unlocked by
// conversations and saved per quest.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/content/world_object.h"
#include "world/state/save_section.h"

namespace Vardune::Quests {

// Entries and tasks are sub-assets of their quest; each one's id is its asset name.
class QuestEntry : public Engine::DataAssetOf<QuestEntry> {
 public:
  std::string text;
  void Describe(Engine::Data::FieldVisitor& v) override;
};

class QuestTask : public Engine::DataAssetOf<QuestTask> {
 public:
  enum class State : uint8_t { INACTIVE = 0, ACTIVE = 1, COMPLETE = 2 };

  std::string text;
  State CurrentState() const { return _currentState; }
  void SetCurrentState(State state) { _currentState = state; }
  void Describe(Engine::Data::FieldVisitor& v) override;

 private:
  State _currentState = State::INACTIVE;
};

class Quest : public Engine::DataAssetOf<Quest, WorldObject>, public ReferenceableRecord, public IEnableable {
 public:
  using AssetReference = TypedReference<Quest>;

  // The keys of the quest's save section besides its tasks' states, which are stored under the
  // task ids: so no task may take one of these ids.
  static constexpr std::array<const char*, 4> SAVE_SECTION_KEYS{"DisplayName", "UnlockedEntries", "UnlockedTasks",
                                                                "IsComplete"};
  static bool IsSaveSectionKey(const std::string& id);

  const std::string& DisplayName() const { return _questDisplayName; }
  bool IsMainQuest() const { return _isMainQuest; }
  bool IsComplete() const { return _isComplete; }
  void SetIsComplete(bool complete) { _isComplete = complete; }
  const std::vector<std::string>& AllEntryIDs() const { return _allEntryIDs; }
  const std::vector<std::string>& AllTaskIDs() const { return _allTaskIDs; }

  bool IsUnlocked() const { return !_unlockedEntries.empty() || !_unlockedTasks.empty(); }
  bool GetEntryIsUnlocked(const std::string& entryID) const;
  bool GetTaskIsUnlocked(const std::string& taskID) const;
  bool GetHasTaskOrEntryWIthID(const std::string& id) const { return _idToIndex.count(id) != 0; }
  // Known tasks answer their state whether unlocked or not; unknown ids are INACTIVE.
  QuestTask::State GetTaskState(const std::string& taskID) const;
  bool GetHasActiveTasks() const;
  // Appends in unlock order; ids the quest does not know are skipped.
  void AddUnlockedEntriesToBuffer(std::vector<const QuestEntry*>& buffer) const;
  void AddUnlockedTasksToBuffer(std::vector<const QuestTask*>& buffer) const;

  bool UnlockEntry(const std::string& entryID);
  bool UnlockTask(const std::string& taskID);
  void SetTaskState(const std::string& taskID, QuestTask::State state);

  // The quest's own keys of its save section; the serializer writes "DisplayName".
  void WriteDataToSection(SaveLoad::ISaveSection& section) const;
  void ReadDataFromSection(SaveLoad::ISaveSection& section);

  // A task id taken by a save key is left out of the quest.
  void OnEnable() override;
  void CheckContent(const Engine::Data::ReadContext& context) const override;
  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("_questDisplayName", _questDisplayName);
    v.Field("_isMainQuest", _isMainQuest);
    v.Field("_entries", _entries);
    v.Field("_tasks", _tasks);
  }

 private:
  const QuestEntry* FindEntry(const std::string& id) const;
  QuestTask* FindTask(const std::string& id);
  const QuestTask* FindTask(const std::string& id) const;

  std::string _questDisplayName;
  bool _isMainQuest = false;
  std::vector<QuestEntry> _entries;
  std::vector<QuestTask> _tasks;
  std::vector<std::string> _unlockedEntries;
  std::vector<std::string> _unlockedTasks;
  std::vector<std::string> _allEntryIDs;
  std::vector<std::string> _allTaskIDs;
  // Entries and tasks share one map; an id maps to its position in its own list.
  std::unordered_map<std::string, int32_t> _idToIndex;
  bool _isComplete = false;
};

}  // namespace Vardune::Quests

template <>
struct Engine::Data::EnumNames<Vardune::Quests::QuestTask::State> {
  static constexpr std::array<EnumName, 3> values{{{0, "INACTIVE"}, {1, "ACTIVE"}, {2, "COMPLETE"}}};
};
