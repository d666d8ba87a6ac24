#include "world/content/quest.h"

#include <gtest/gtest.h>

#include "world/world_test_support.h"

using namespace Vardune::Quests;
using State = QuestTask::State;
using VarduneTest::FakeSection;

namespace {
// Entries e1, e2 and tasks t1, t2, as authored inside the quest asset.
std::unique_ptr<Quest> MakeQuest(const std::string& displayName = "The Ford") {
  auto quest = std::make_unique<Quest>();
  quest->SetName("QuestAsset");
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
    void Record(const char*, Engine::Data::RecordAccess& r) override { r.Describe(*this); }
    void List(const char* n, Engine::Data::ListAccess& l) override {
      std::string prefix = std::string(n) == "_entries" ? "e" : "t";
      l.Resize(2);
      for (size_t i = 0; i < 2; ++i) {
        _nextName = prefix + std::to_string(i + 1);
        l.VisitElement(*this, i);
      }
    }
    std::string _nextName;
  } setter;
  setter.displayName = displayName;
  quest->Describe(setter);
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
  EXPECT_EQ(MakeQuest("  ")->DisplayName(), "QuestAsset");
}

TEST(QuestTest, UnlockingKeepsUnlockOrderAndRefusesRepeatsAndUnknownIds) {
  auto quest = MakeQuest();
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
  EXPECT_EQ(*section.Find("t2"), "2");
  EXPECT_EQ(section.Find("t1"), nullptr);

  auto reloaded = MakeQuest();
  reloaded->ReadDataFromSection(section);
  EXPECT_TRUE(reloaded->GetEntryIsUnlocked("e1"));
  EXPECT_EQ(reloaded->GetTaskState("t2"), State::COMPLETE);
  EXPECT_EQ(reloaded->GetTaskState("t1"), State::INACTIVE);
  EXPECT_TRUE(reloaded->IsComplete());

  FakeSection old;
  old.SetTextList("UnlockedTasks", {"removedTask"});
  auto fromOldSave = MakeQuest();
  fromOldSave->ReadDataFromSection(old);
  EXPECT_TRUE(fromOldSave->GetTaskIsUnlocked("removedTask"));
  EXPECT_TRUE(fromOldSave->IsUnlocked());
  EXPECT_FALSE(fromOldSave->IsComplete());
  std::vector<const QuestTask*> tasks;
  fromOldSave->AddUnlockedTasksToBuffer(tasks);
  EXPECT_TRUE(tasks.empty());
  FakeSection rewritten;
  fromOldSave->WriteDataToSection(rewritten);
  EXPECT_EQ(*rewritten.Find("UnlockedTasks"), "{removedTask}");
}
