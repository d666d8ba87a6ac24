/*
 * Checks the game's state store: variables that hold an integer and double as flags, the
 * directories that create them on first use, and the tags kept beside them. The tests change a
 * variable through the reference a directory returns and then ask again by id, so they depend on
 * that reference reaching the stored value. Saved output is read back through FakeSection, which
 * keeps write order. The last test applies the same store to a location's lock.
 */
#include "world/state/state_variable.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "world/content/map_objects.h"
#include "world/world_test_support.h"

using namespace Vardune::GameState;
using VarduneTest::FakeSection;

// Setting a flag keeps a number that is already non-zero: 5 and -3 stay, and only 0 becomes 1.
// Clearing gives 0, also from -1.
TEST(StateVariableTest, FlagRules) {
  struct Case { int32_t start; bool set; int32_t expected; };
  for (Case c : {Case{0, true, 1}, Case{5, true, 5}, Case{-3, true, -3}, Case{5, false, 0}, Case{0, false, 0},
                 Case{-1, false, 0}}) {
    StateVariable v{"x", c.start};
    v.SetBooleanValue(c.set);
    EXPECT_EQ(v.value, c.expected) << c.start << " set " << c.set;
    EXPECT_EQ(v.BooleanValue(), c.expected != 0);
  }
}

TEST(StateDirectoryTest, UnknownIdIsStoredWithZeroAndSavedInFirstStoredOrder) {
  TransientStateDirectory dir;
  dir.GetStateVariable("b").value = 7;
  EXPECT_EQ(dir.GetStateVariable("a").value, 0);
  // "b" was stored first and goes from 7 to 8; merely reading "a" stored it with 0. So the save
  // lists b before a, not in alphabetical order.
  dir.GetStateVariable("b").value += 1;  // same stored variable, changed in place

  FakeSection section;
  dir.WriteStateToSection(section);
  ASSERT_EQ(section.settings.size(), 2u);
  EXPECT_EQ(section.settings[0], (std::pair<std::string, std::string>{"b", "8"}));
  EXPECT_EQ(section.settings[1], (std::pair<std::string, std::string>{"a", "0"}));
}

TEST(StateDirectoryTest, BlankIdsAreNeverStored) {
  TransientStateDirectory dir;
  for (const char* id : {"", " ", "\t \n"}) {
    StateVariable& v = dir.GetStateVariable(id);
    EXPECT_EQ(v.value, 0);
    // The write goes through a real reference but must not stick: the 9 is gone at the next lookup
    // of the same blank id.
    v.value = 9;
    EXPECT_EQ(dir.GetStateVariable(id).value, 0) << "changes to a blank variable are lost";
  }
  EXPECT_TRUE(dir.Variables().empty());
}

TEST(StateDirectoryTest, ReferencesStayValidAsVariablesAreAdded) {
  TransientStateDirectory dir;
  StateVariable& first = dir.GetStateVariable("first");
  // Storage that moved its elements while growing would leave "first" dangling, and 2000 additions
  // give it ample occasion to do so.
  for (int i = 0; i < 2000; ++i) dir.GetStateVariable("v" + std::to_string(i));
  first.value = 3;
  EXPECT_EQ(dir.GetStateVariable("first").value, 3);
}

TEST(StateDirectoryTest, DefaultsAreCopiedAndDuplicatesKeepTheLaterValue) {
  StateVariable a{"a", 2}, b{"b", 4}, again{"a", 6};
  Engine::LogCapture log;
  GlobalStateDirectory dir({&a, &b, &again});
  EXPECT_EQ(dir.GetStateVariable("a").value, 6);
  dir.GetStateVariable("b").value = 10;
  EXPECT_EQ(b.value, 4) << "the defaults themselves never change";
  EXPECT_EQ(dir.Variables().size(), 2u);
  EXPECT_TRUE(log.Contains("\"a\""));
}

TEST(StateDirectoryTest, TagsAreExactSurviveClearAndSaveInOrder) {
  TransientStateDirectory dir;
  dir.Tags()["Name"] = "Ada";
  dir.Tags()["name"] = "other";
  dir.Tags()["Name"] = "Bea";
  dir.GetStateVariable("x").value = 1;
  dir.Clear();
  EXPECT_TRUE(dir.Variables().empty());

  std::string text;
  EXPECT_TRUE(dir.TryResolveTag("Name", text));
  EXPECT_EQ(text, "Bea");
  EXPECT_TRUE(dir.TryResolveTag("name", text));
  EXPECT_EQ(text, "other");
  EXPECT_FALSE(dir.TryResolveTag("NAME", text));

  FakeSection section;
  dir.WriteTagsToSection(section);
  ASSERT_EQ(section.settings.size(), 2u);
  EXPECT_EQ(section.settings[0].first, "Name");
  EXPECT_EQ(section.settings[1].first, "name");
}

TEST(StateVariableReferenceTest, ValidOnlyWithNonBlankId) {
  EXPECT_FALSE(GlobalStateVariableReference().IsValid());
  EXPECT_FALSE(GlobalStateVariableReference("  ").IsValid());
  EXPECT_TRUE(GlobalStateVariableReference("Door").IsValid());
  EXPECT_FALSE(LocalStateVariableReference("\t").IsValid());
}

TEST(LocationLockTest, AvailabilityFollowsLockVariableAndInverseFlag) {
  struct Case { const char* lock; bool inverse; int32_t value; bool open; };
  for (Case c : {Case{"", false, 1, true}, Case{"", true, 0, true}, Case{"Gate", false, 0, true},
                 Case{"Gate", false, 3, false}, Case{"Gate", true, 0, false}, Case{"Gate", true, 3, true}}) {
    TransientStateDirectory dir;
    // The variable is only set when the row names a lock. With "Gate" at 3 the place is shut, and
    // the inverse flag opens it; with no lock it is open either way.
    if (*c.lock) dir.GetStateVariable(c.lock).value = c.value;
    auto location = VarduneTest::Make<Vardune::Location>(
        {{"_lockVariable.id", std::string(c.lock)}, {"_inverseLock", c.inverse}});
    EXPECT_EQ(location->IsAvailable(dir), c.open) << c.lock << " inverse " << c.inverse << " value " << c.value;
  }
}
