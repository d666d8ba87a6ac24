/*
 * Checks how a Quest indexes its entries and tasks, unlocks them, tracks task states and carries
 * all this through a save section. Most tests get their quest from a helper that fills the fields
 * through the quest's own Describe call and then enables it; the reserved-key test loads one from
 * JSON instead. Unlocking and task state are independent, and several tests hinge on that: a state
 * can be set on a locked task but is neither counted as active nor saved. Save tests write to or
 * read from a fake section, usually into a fresh quest so that no earlier state can hide a loss.
 */
#include "world/content/quest.h"

#include <gtest/gtest.h>

#include "engine/assets/content_database.h"
#include "engine/core/log.h"
#include "engine/data/type_registry.h"
#include "world/content/content_types.h"
#include "world/world_test_support.h"

using namespace Vardune::Quests;
using State = QuestTask::State;
using VarduneTest::FakeSection;

namespace {
// Entries e1, e2 and tasks t1, t2, as authored inside the quest asset.
std::unique_ptr<Quest> MakeQuest(const std::string& displayName = "The Ford") {
  auto quest = std::make_unique<Quest>();
  // The asset name differs from the display name so that the fallback for a blank display name can
  // be recognised.
  quest->SetName("QuestAsset");
  // A field visitor that writes instead of reading: Describe offers each field by reference, and
  // the visitor assigns those it knows by name and leaves the rest at their defaults.
  struct Setter : Engine::Data::FieldVisitor {
    std::string displayName;
    void Bool(const char*, bool&) override {}
    void Int(const char*, int32_t&) override {}
    void Int64(const char*, int64_t&) override {}
    void Float(const char*, float&) override {}
    void Double(const char*, double&) override {}
    void String(const char* n, std::string& v) override {
      if (std::string(n) == "_questDisplayName") v = displayName;
      if (std::string(n) == "name") v = _nextName;
    }
    void Enum(const char*, int&, const Engine::Data::EnumName*, size_t) override {}
    void Vec2(const char*, Engine::Vector2&) override {}
    void Vec3(const char*, Engine::Vector3&) override {}
    void Colour(const char*, Engine::Color&) override {}
    void Reference(const char*, Engine::AssetReference&, std::type_index) override {}
    // Nested records are described to this same visitor, so the name field of an entry or task
    // also ends up in String.
    void Record(const char*, Engine::Data::RecordAccess& r) override { r.Describe(*this); }
    void List(const char* n, Engine::Data::ListAccess& l) override {
      std::string prefix = std::string(n) == "_entries" ? "e" : "t";
      l.Resize(2);
      for (size_t i = 0; i < 2; ++i) {
        // Must be set before the element is visited, since String copies it during that visit.
        // Index 0 of the entries gives e1, index 1 of the tasks gives t2.
        _nextName = prefix + std::to_string(i + 1);
        l.VisitElement(*this, i);
      }
    }
    std::string _nextName;
  } setter;
  setter.displayName = displayName;
  quest->Describe(setter);
  // Comes after Describe because enabling builds the id index from the fields just filled.
  quest->OnEnable();
  return quest;
}
}  // namespace

TEST(QuestTest, EnablingIndexesEntriesAndTasksAndNamesABlankQuest) {
  auto quest = MakeQuest();
  EXPECT_EQ(quest->DisplayName(), "The Ford");
  EXPECT_EQ(quest->AllEntryIDs(), (std::vector<std::string>{"e1", "e2"}));
  EXPECT_EQ(quest->AllTaskIDs(), (std::vector<std::string>{"t1", "t2"}));
  EXPECT_TRUE(quest->GetHasTaskOrEntryWIthID("t2"));
  EXPECT_FALSE(quest->IsUnlocked());
  // A display name of spaces alone counts as blank, so the asset name is used.
  EXPECT_EQ(MakeQuest("  ")->DisplayName(), "QuestAsset");
}

TEST(QuestTest, UnlockingKeepsUnlockOrderAndRefusesRepeatsAndUnknownIds) {
  auto quest = MakeQuest();
  // Unlocks against the authored order on purpose: the buffer must return e2 before e1.
  EXPECT_TRUE(quest->UnlockEntry("e2"));
  EXPECT_FALSE(quest->UnlockEntry("e2"));
  EXPECT_TRUE(quest->UnlockEntry("e1"));
  EXPECT_FALSE(quest->UnlockEntry("nope"));
  EXPECT_FALSE(quest->UnlockEntry("t1")) << "a task id is no entry";
  std::vector<const QuestEntry*> entries;
  quest->AddUnlockedEntriesToBuffer(entries);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->Name(), "e2");
  EXPECT_EQ(entries[1]->Name(), "e1");

  // A fresh quest with no unlocked entry shows that one unlocked task is enough to unlock the
  // quest.
  auto taskOnly = MakeQuest();
  EXPECT_TRUE(taskOnly->UnlockTask("t1"));
  EXPECT_TRUE(taskOnly->IsUnlocked());
  EXPECT_EQ(taskOnly->GetTaskState("t1"), State::INACTIVE) << "unlocking leaves the state";
}

TEST(QuestTest, TaskStatesAndActiveTasks) {
  auto quest = MakeQuest();
  quest->SetTaskState("t2", State::ACTIVE);
  EXPECT_EQ(quest->GetTaskState("t2"), State::ACTIVE) << "a locked task keeps its state";
  EXPECT_FALSE(quest->GetHasActiveTasks()) << "only unlocked tasks count";
  quest->UnlockTask("t2");
  EXPECT_TRUE(quest->GetHasActiveTasks());
  // Neither id names a task, so both calls leave nothing behind and the queries answer INACTIVE.
  quest->SetTaskState("ghost", State::COMPLETE);
  quest->SetTaskState("e1", State::COMPLETE);
  EXPECT_EQ(quest->GetTaskState("ghost"), State::INACTIVE);
  EXPECT_EQ(quest->GetTaskState("e1"), State::INACTIVE);
}

TEST(QuestTest, SaveRoundTripKeepsOnlyUnlockedTaskStatesAndUnknownIds) {
  auto quest = MakeQuest();
  quest->UnlockEntry("e1");
  quest->UnlockTask("t2");
  quest->SetTaskState("t2", State::COMPLETE);
  quest->SetTaskState("t1", State::ACTIVE);  // not unlocked: not saved
  quest->SetIsComplete(true);
  FakeSection section;
  quest->WriteDataToSection(section);
  EXPECT_EQ(*section.Find("UnlockedTasks"), "{t2}");
  EXPECT_EQ(*section.Find("IsComplete"), "True");
  // Each unlocked task's state is stored as a number under the task's own id, so COMPLETE becomes
  // 2. This is why task ids must not match the quest's other save keys.
  EXPECT_EQ(*section.Find("t2"), "2");
  EXPECT_EQ(section.Find("t1"), nullptr);

  auto reloaded = MakeQuest();
  reloaded->ReadDataFromSection(section);
  EXPECT_TRUE(reloaded->GetEntryIsUnlocked("e1"));
  EXPECT_EQ(reloaded->GetTaskState("t2"), State::COMPLETE);
  EXPECT_EQ(reloaded->GetTaskState("t1"), State::INACTIVE);
  EXPECT_TRUE(reloaded->IsComplete());

  // A save with nothing but an id the quest no longer has. Missing keys read as their defaults, so
  // the quest is not complete.
  FakeSection old;
  old.SetTextList("UnlockedTasks", {"removedTask"});
  auto fromOldSave = MakeQuest();
  fromOldSave->ReadDataFromSection(old);
  EXPECT_TRUE(fromOldSave->GetTaskIsUnlocked("removedTask"));
  EXPECT_TRUE(fromOldSave->IsUnlocked());
  EXPECT_FALSE(fromOldSave->IsComplete());
  std::vector<const QuestTask*> tasks;
  fromOldSave->AddUnlockedTasksToBuffer(tasks);
  // The id counts as unlocked but has no task object behind it, so there is nothing to put in the
  // buffer.
  EXPECT_TRUE(tasks.empty());
  FakeSection rewritten;
  fromOldSave->WriteDataToSection(rewritten);
  // Writing keeps the unknown id, so loading and saving does not drop it.
  EXPECT_EQ(*rewritten.Find("UnlockedTasks"), "{removedTask}");
}

// A task named like one of the quest's own save keys would store its state over that key: the
// content is refused where it is read, naming the file and the task, and the quest leaves the task out.
TEST(QuestTest, TaskIdsTakenBySaveKeysAreRefusedAtLoad) {
  // The types are registered before any content is added, so the JSON's type name can be matched
  // to Quest.
  Engine::Data::TypeRegistry types;
  Engine::RegisterEngineAssetTypes(types);
  Vardune::RegisterContentTypes(types);
  Engine::ContentDatabase content(types);
  content.AddAssetText("quests/ford.json", R"({"guid": "da7a0000000000000000000000000040", "type": "Quest",
      "name": "Ford", "_tasks": [{"name": "cross"}, {"name": "IsComplete"}, {"name": "UnlockedTasks"}]})");
  content.ResolveReferences();
  EXPECT_EQ(content.ProblemTexts(),
            (std::vector<std::string>{
                "quests/ford.json: /_tasks/1/name: task id \"IsComplete\" is one of the quest's own save keys",
                "quests/ford.json: /_tasks/2/name: task id \"UnlockedTasks\" is one of the quest's own save keys"}));

  // Refusing two tasks does not discard the asset: the quest is still found by its GUID.
  auto* quest = dynamic_cast<Quest*>(content.FindByKey("da7a0000000000000000000000000040"));
  ASSERT_NE(quest, nullptr);
  // Created before OnEnable so that the message logged while enabling is captured.
  Engine::LogCapture log;
  quest->OnEnable();
  EXPECT_EQ(quest->AllTaskIDs(), (std::vector<std::string>{"cross"}));
  EXPECT_FALSE(quest->UnlockTask("IsComplete"));
  EXPECT_TRUE(log.Contains("\"IsComplete\" is one of the quest's own save keys"));

  // A damaged save listing the key as an unlocked task cannot make the state overwrite it.
  quest->SetIsComplete(true);
  FakeSection damaged;
  damaged.SetTextList("UnlockedTasks", {"IsComplete"});
  damaged.SetBool("IsComplete", true);
  quest->ReadDataFromSection(damaged);
  FakeSection written;
  quest->WriteDataToSection(written);
  // A task state written under this key would have left a number in place of True.
  EXPECT_EQ(*written.Find("IsComplete"), "True");
}

TEST(QuestTest, SavedTaskStatesOutsideTheEnumerationLoadAsInactive) {
  // 0 to 2 are the valid states; 3 is the first value past them and 255 the largest a byte can
  // hold.
  for (int saved : {0, 1, 2, 3, 255}) {
    FakeSection section;
    section.SetTextList("UnlockedTasks", {"t1"});
    section.SetByte("t1", static_cast<uint8_t>(saved));
    auto quest = MakeQuest();
    Engine::LogCapture log;
    quest->ReadDataFromSection(section);
    EXPECT_EQ(quest->GetTaskState("t1"), saved <= 2 ? static_cast<State>(saved) : State::INACTIVE) << saved;
    // The message tells a saved 0 from a rejected value, since both load as INACTIVE.
    EXPECT_EQ(log.Contains("is no task state"), saved > 2) << saved;
  }
}
