// The save document: a whole game written, read back and written again; the place the player is
// saved at; restoring from missing or damaged data.
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "world/save/save_state.h"
#include "save_test_support.h"

namespace {

using namespace SaveTest;
using Engine::Config::Document;

// Keeps the document's own order, so comparing the result with a vector checks both which sections
// exist and where each one stands.
std::vector<std::string> SectionNames(const Document& doc) {
  std::vector<std::string> names;
  for (const auto& s : doc.Sections()) names.push_back(s.Name());
  return names;
}

// A text that does not parse fails the running test with the parser's message but does not stop
// it. An empty Document comes back then, since there is no read.document to dereference.
Document Parse(const std::string& text) {
  auto read = Document::Read(text);
  EXPECT_TRUE(read) << read.error.ToString();
  return read ? *read.document : Document();
}

TEST(SaveRoundTrip, EveryKindOfStateSavesLoadsAndSavesAgainToTheSameText) {
  SavedGame game;
  game.Play();
  WorldSerializer first(nullptr, game.converters, nullptr);
  // The clock is pinned because the save carries a time stamp; with a running clock the two texts
  // compared below could differ in that line alone.
  first.SetClock(FixedTime);
  std::string text;
  {
    Engine::LogCapture log;
    text = game.Save(first).ToText();
    EXPECT_FALSE(log.HasErrors()) << "nothing may be left out of the save";
  }

  game.Build();  // a fresh game from content, as a load starts
  Document loaded = Parse(text);
  // The document is handed over by address, so loaded has to outlive second, which is used for the
  // restore and then for the second save.
  WorldSerializer second(&loaded, game.converters, nullptr);
  second.SetClock(FixedTime);
  game.Restore(second);
  EXPECT_EQ(game.Save(second).ToText(), text);

  // What came back, where a byte-identical text alone would not show it.
  EXPECT_EQ(game.player->Name(), "Ann \"the Bold\" O'Neil; #1\nsecond line");
  // The content gives the player 30 health, so -3 shows that a negative value is neither raised to
  // zero nor replaced on load.
  EXPECT_EQ(game.player->CurrentHealth(), -3);
  EXPECT_EQ(game.player->MaxHealth(), 44);
  // Play sets BuffableStat(5, 9); the check asks for equality with a stat built from 5 alone, so
  // it is the first number that has to survive.
  EXPECT_EQ(game.player->MightLevel(), BuffableStat<int32_t>(5));
  EXPECT_EQ(game.ally->CurrentHealth(), 4);
  EXPECT_EQ(game.harbour->Characters().size(), 2u);
  // Names are matched with exact case and spacing: "Gold" and "gold" hold 5 and -7 side by side,
  // and " padded " keeps its blanks.
  EXPECT_EQ(game.state->GetStateVariable("Gold").value, 5);
  EXPECT_EQ(game.state->GetStateVariable("gold").value, -7);
  EXPECT_EQ(game.state->GetStateVariable("a=b #c;d \"q\"").value, 1);
  EXPECT_EQ(game.state->GetStateVariable(" padded ").value, 3);
  EXPECT_EQ(*game.state->Tags().Find("Mood"), "{braced}");
  EXPECT_EQ(*game.state->Tags().Find("mood"), "  spaced ; \"quoted\" # hash\nline");
  EXPECT_EQ(*game.state->Tags().Find(""), "empty name");
  EXPECT_EQ(game.quest->GetTaskState("find"), Quests::QuestTask::State::COMPLETE);
  EXPECT_TRUE(game.quest->GetEntryIsUnlocked("start"));
  EXPECT_TRUE(game.lore->IsUnlocked());
  EXPECT_FALSE(game.rumour->IsUnlocked());
  EXPECT_EQ(game.inventory.weapons.size(), 3u) << "duplicates are kept";
  EXPECT_TRUE(game.inventory.loadouts[1].isActive);
  EXPECT_EQ(game.inventory.loadouts[1].runeCardDeck.size(), 2u);
  EXPECT_EQ(game.reportCache.report.turnCount, 7);
  EXPECT_EQ(game.queue.conversation.AssetGUID(), Guid(70));
  // ASSERT ends the test here if the list has another length, because the next check reads
  // elapsed[1].
  ASSERT_EQ(game.cooldown.elapsed.size(), 2u);
  EXPECT_EQ(game.cooldown.elapsed[1].first, Guid(20) + "[Cliff]");
  EXPECT_EQ(game.place.place.SubObjectName(), "Cliff") << "a save on a road node reopens at that node";
  // Tracks are replayed before the locks, so a saved lock cannot keep its own track away.
  EXPECT_EQ(game.audio.calls,
            (std::vector<std::string>{"music " + Guid(60), "lock music", "ambient " + Guid(61), "unlock ambient"}));
  EXPECT_EQ(game.audio.music.AssetGUID(), Guid(60));
  // The player's own icon is Guid(91), so a match on Guid(90) comes from Mira, the ally in the
  // active second loadout.
  EXPECT_NE(text.find("AllyImage=" + Guid(90)), std::string::npos) << "the equipped ally's icon";
}

TEST(SaveFormat, SectionsKeysAndValueForms) {
  SavedGame game;
  game.Play();
  WorldSerializer serializer(nullptr, game.converters, nullptr);
  serializer.SetClock(FixedTime);
  Document doc = game.Save(serializer);
  // After the fixed sections, each character, location and quest has a section named by its guid,
  // in the order Build registers them, while both journal entries share one section.
  EXPECT_EQ(SectionNames(doc), (std::vector<std::string>{"Meta", "Player", "Explore", "Audio", "Inventory", "Loadout0",
                                                         "Loadout1", "GlobalState", "GlobalTags", "BattleReportCache",
                                                         "PostBattleConversationQueue", Guid(1), Guid(2), Guid(10),
                                                         Guid(11), Guid(30), "Journal"}));
  std::string text = doc.ToText();
  // Each piece is searched for in the whole text, so a multi-line piece also pins the order of its
  // keys. In names "%" starts an escape: "a=b" is written "a%3Db" and "100%" becomes "100%25". The
  // elements are all std::string because a braced list in a range-for needs a single element type.
  for (const std::string& line : {
           std::string("TimeStamp=\"05/06/2024 07:08:09\""),
           "Location=" + Guid(20) + ":Cliff",
           std::string("MapState=2"),
           std::string("PlayerLocation=\n"),
           "Weapons=\"3-" + Guid(50) + ";" + Guid(50) + ";" + Guid(51) + ";\"",
           std::string("[Loadout0]\nweapon=\narmor=\nally=\nspecialCard=\nruneCardDeck=\nconsumableCardDeck=\nindex=0\n"
                       "isActive=False\n"),
           std::string("Gold=5\ngold=-7\nzero=0\na%3Db %23c%3Bd %22q%22=1\n%5Bsection]=2\n%20padded%20=3\n100%25=4\n"),
           std::string("%=\"empty name\""),
           // The quest's task named like one of its keys is left out, so it cannot write into that key.
           std::string("DisplayName=\"Lost = found\"\nUnlockedEntries={start}\nUnlockedTasks={find}\nIsComplete=False\n"
                       "find=2\n"),
           "[Journal]\n" + Guid(40) + "=1\n" + Guid(41) + "=0\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << text;
  }
}

// One table row: display and mapPlace set up the game, the other strings are what the save must
// hold. Rows are filled by position, so a new field in the middle shifts the meaning of those
// after it. Values are compared raw, with their quotes and backslashes.
struct PlaceCase {
  const char* what;
  int display;  // 0 none bound, 1 bound without a location, 2 tavern inside harbour
  std::string mapPlace;
  std::string location, parent, mapState, playerLocation;  // "-" when the key is absent
};

TEST(SavePlace, WhereThePlayerIsSaved) {
  const std::vector<PlaceCase> cases = {
      {"inside a sub-location", 2, Guid(10), Guid(11), Guid(10), "0", "Tavern"},
      {"a record without a location is the overland place", 1, Guid(21), Guid(21), "-", "3", "-"},
      {"overland at a location", 0, Guid(10), Guid(10), "-", "1", "\"Harbour; \\\"old\\\" #1\""},
      {"overland at a portal", 0, Guid(21), Guid(21), "-", "3", "-"},
      {"a place that resolves to nothing", 0, Guid(99), Guid(99), "-", "-", "-"},
      {"no place at all", 0, "", "", "-", "-", "-"},
  };
  for (const auto& c : cases) {
    SavedGame game;
    // The map place of this case is the harbour, Guid(10), yet the tavern, Guid(11), must be saved
    // as the location: a displayed location takes precedence, and the harbour becomes its parent.
    if (c.display == 2) {
      game.display.location = game.tavern.get();
      game.display.parent = game.harbour.get();
    }
    // The SavedGame constructor binds a display, so "none bound" has to undo that. Case 1 keeps
    // the binding with both of its pointers null.
    if (c.display == 0) game.container.Unbind<ISavedLocationDisplay>();
    game.place.place = MapObject::AssetReference(c.mapPlace);
    WorldSerializer serializer(nullptr, game.converters, nullptr);
    Document doc = game.Save(serializer);
    // Turns an absent key into "-", which keeps it apart from a key with no text. The section has
    // to exist, because the result of FindSection is dereferenced directly.
    auto value = [&](const char* section, const char* key) {
      const auto* s = doc.FindSection(section)->FindSetting(key);
      return s ? s->RawValue() : std::string("-");
    };
    EXPECT_EQ(value("Player", "Location"), c.location) << c.what;
    EXPECT_EQ(value("Player", "LocationParent"), c.parent) << c.what;
    EXPECT_EQ(value("Player", "MapState"), c.mapState) << c.what;
    EXPECT_EQ(value("Meta", "PlayerLocation"), c.playerLocation) << c.what;
  }
}

// The same reader is resolved again and again while content is taken away: first the saved place
// is used, then its parent, the given start place, the first place on a map, and at last none.
// Each step builds on the erasures before it, so they cannot be reordered.
TEST(SavePlace, ReopeningFallsBackToTheMapWhenTheSavedLocationIsGone) {
  SavedGame game;
  game.display.location = game.tavern.get();
  game.display.parent = game.harbour.get();
  WorldSerializer writer(nullptr, game.converters, nullptr);
  Document doc = Parse(game.Save(writer).ToText());
  WorldSerializer reader(&doc, game.converters, nullptr);

  auto [place, parent] = reader.GetSavePointLocation();
  EXPECT_FALSE(reader.GetWasInOverland());
  EXPECT_EQ(place->AssetGUID(), Guid(11));
  EXPECT_EQ(parent->AssetGUID(), Guid(10));
  ResolvedSavePoint kept = ResolveSavePoint(reader, game.world);
  EXPECT_FALSE(kept.wasInOverland);
  EXPECT_EQ(kept.place->AssetGUID(), Guid(11));

  // Checked before anything is erased: resolving a place that still exists must record no problem,
  // or the check for a repair further down would prove nothing.
  EXPECT_TRUE(reader.ReadProblems().empty());

  game.world.objects.erase(Guid(11));  // content changed since the save
  ResolvedSavePoint atParent = ResolveSavePoint(reader, game.world);
  EXPECT_TRUE(atParent.wasInOverland);
  EXPECT_EQ(atParent.place->AssetGUID(), Guid(10));
  EXPECT_FALSE(reader.ReadProblems().empty()) << "a fall-back is a repair of the save";
  game.world.objects.erase(Guid(10));
  ResolvedSavePoint atStart = ResolveSavePoint(reader, game.world, MapObject::AssetReference(Guid(20), "Cliff"));
  EXPECT_TRUE(atStart.wasInOverland);
  EXPECT_EQ(atStart.place->RuntimeKey(), Guid(20) + "[Cliff]") << "the start place";
  // Guid(99) is not registered and the harbour is gone. The coast road, Guid(20), is still there,
  // yet the gate, Guid(21), is the expected answer.
  ResolvedSavePoint anywhere = ResolveSavePoint(reader, game.world, MapObject::AssetReference(Guid(99)));
  EXPECT_EQ(anywhere.place->AssetGUID(), Guid(21)) << "the first place a map still shows";
  game.world.maps.clear();
  // Capturing starts this late so that the error must come from the last call, which has no maps
  // left and is given no start place.
  Engine::LogCapture log;
  ResolvedSavePoint nowhere = ResolveSavePoint(reader, game.world);
  EXPECT_TRUE(nowhere.wasInOverland);
  EXPECT_FALSE(nowhere.place.has_value());
  EXPECT_TRUE(log.HasErrors());
}

TEST(SaveRestore, WithoutADocumentNothingChanges) {
  SavedGame game;
  WorldSerializer serializer(nullptr, game.converters, nullptr);
  // False reports that nothing was restored. The casts hand the object over as the base type that
  // the serializer takes.
  EXPECT_FALSE(serializer.DeserializeWorldObject(static_cast<Engine::DataAsset*>(game.player.get())));
  EXPECT_FALSE(serializer.DeserializeWorldObject(game.state.get()));
  EXPECT_FALSE(serializer.DeserializeWorldObject(static_cast<ISavedInventory*>(&game.inventory)));
  EXPECT_FALSE(serializer.GetWasInOverland());
  EXPECT_EQ(serializer.GetSavePointLocation(), SavePointLocation());
  // Even without data a loadout carries the position it was asked for, so
  // FakeInventory::RestoreFrom still gets correctly numbered entries.
  EXPECT_EQ(serializer.DeserializedLoadout(3).index, 3);
  EXPECT_EQ(game.player->Name(), "Hero");
}

TEST(SaveRestore, WhatTheSaveDoesNotMentionFallsBackToItsDefault) {
  SavedGame game;
  Document doc = Parse("[Player]\nName=Ann\n[" + Guid(10) + "]\n[" + Guid(1) +
                       "]\nDisplayName=Mira\n[Journal]\n[Loadout1]\nindex=7\nisActive=True\n");
  WorldSerializer serializer(&doc, game.converters, nullptr);
  // Content starts Mira at 12, so her health is lowered first; otherwise 12 after the restore
  // would not show that the serializer had set it.
  game.ally->SetCurrentHealth(1);
  game.Restore(serializer);
  EXPECT_EQ(game.ally->CurrentHealth(), 12) << "a section without CurrentHealth restores full health";
  EXPECT_EQ(game.guard->CurrentHealth(), 20);
  EXPECT_EQ(game.harbour->Characters().size(), 1u) << "an empty location section keeps the content's characters";
  EXPECT_FALSE(game.rumour->IsUnlocked()) << "an entry missing from the save is locked, even if unlocked at start";
  EXPECT_EQ(game.player->Name(), "Ann");
  EXPECT_EQ(game.player->MaxHealth(), 30) << "missing values keep what the player had";
  // The text says index=7, but the position asked for, 1, wins, while isActive from the same
  // section is taken over.
  EXPECT_EQ(game.inventory.loadouts[1].index, 1) << "a loadout stays at its own position";
  EXPECT_TRUE(game.inventory.loadouts[1].isActive);
  EXPECT_TRUE(game.inventory.weapons.empty());
  EXPECT_FALSE(game.reportCache.report.isValid);
  EXPECT_FALSE(game.queue.HasQueuedConversation());
}

TEST(SaveRestore, DamagedSavesStartWithoutACrash) {
  int restored = 0;
  for (const std::string& path : Engine::Files::List(std::string(VARDUNE_FIXTURES) + "/saves", "*.vdn")) {
    SCOPED_TRACE(path);
    Engine::LogCapture log;
    auto read = Document::ReadFile(path);
    if (!read) {
      EXPECT_GT(read.error.line, 0) << "a file that does not parse says where";
      continue;
    }
    SavedGame game;
    WorldSerializer serializer(&*read.document, game.converters, nullptr);
    game.Restore(serializer);
    ResolveSavePoint(serializer, game.world);
    // What is written after a damaged load is parsed once more, so it must be a readable document
    // with at least one section.
    EXPECT_FALSE(Document::Read(game.Save(serializer).ToText()).document->Sections().empty());
    ++restored;
  }
  // Without this count, an empty folder or fixtures that all fail to parse would let the test
  // pass.
  EXPECT_GT(restored, 0) << "the fixtures are there";
}

TEST(SaveRestore, BadValuesGiveTheirDefaultsAndAreLogged) {
  SavedGame game;
  Engine::LogCapture log;
  auto read = Document::ReadFile(std::string(VARDUNE_FIXTURES) + "/saves/bad_values.vdn");
  ASSERT_TRUE(read);
  WorldSerializer serializer(&*read.document, game.converters, nullptr);
  game.Restore(serializer);
  EXPECT_EQ(game.player->CurrentHealth(), 30) << "an unreadable number keeps the current value";
  EXPECT_EQ(game.player->Name(), "Ann");
  EXPECT_EQ(game.inventory.weapons.size(), 1u) << "the count in front of a list sizes nothing";
  // One unreadable variable reads as 0 and does not cost its neighbour, which still gets its 4.
  EXPECT_EQ(game.state->GetStateVariable("broken").value, 0);
  EXPECT_EQ(game.state->GetStateVariable("fine").value, 4);
  EXPECT_FALSE(game.lore->IsUnlocked()) << "a byte out of range reads as its default";
  EXPECT_EQ(game.inventory.loadouts[0].index, 0);
  EXPECT_FALSE(serializer.GetWasInOverland());
  EXPECT_FALSE(log.Texts(Engine::LogLevel::WARNING).empty());
  EXPECT_FALSE(serializer.ReadProblems().empty()) << "so the original is kept before it is rewritten";
}

}  // namespace
