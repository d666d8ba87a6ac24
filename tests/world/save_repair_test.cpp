// Damaged saves made from a real one: each reads as far as it goes, lands the player at a place
// the content resolves, and whenever the file on disk changes, a byte-identical copy of the
// damaged original stays beside it. Also the backup kept by every write and its restore.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "world/save/auto_save.h"
#include "world/save/config_service.h"
#include "world/save/save_repair.h"
#include "world/save/save_trigger.h"
#include "save_test_support.h"

namespace {

using namespace SaveTest;
using Engine::Config::Document;
using Engine::Files::Join;
using Engine::Files::ReadText;

// A game saved in the tavern inside the harbour, with every kind of state.
std::string RealSave() {
  SavedGame game;
  game.Play();
  // Location and parent are set after Play so that the save is taken inside a place rather than on
  // the map; the damage to "Location=" below relies on Guid(11) being written.
  game.display.location = game.tavern.get();
  game.display.parent = game.harbour.get();
  WorldSerializer writer(nullptr, game.converters, nullptr);
  // With a fixed clock the text does not depend on when the test runs.
  writer.SetClock(FixedTime);
  return game.Save(writer).ToText();
}

// Changes the first match alone. A pattern that is not found fails the test, so a change in the
// save format cannot quietly turn a damaged case into a clean one. ASSERT cannot be used in a
// function that returns a value, hence the check before replacing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The cut counts bytes and pays no heed to lines: 0.33 of 1000 bytes leaves 330, which may end in
// the middle of a setting.
std::string Cut(const std::string& text, double fraction) {
  return text.substr(0, static_cast<size_t>(static_cast<double>(text.size()) * fraction));
}

std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

std::string RandomBytes(size_t n) {
  // The fixed seed gives the same bytes at every run, so a failure can be repeated.
  std::mt19937 random(14);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(random() & 0xFF);
  return out;
}

// Every file of the save folder that is not the save itself.
std::vector<std::string> Kept(const std::string& folder) {
  std::vector<std::string> out;
  for (const std::string& path : Engine::Files::List(folder))
    if (Engine::Files::FileName(path) != "Ann.vdn") out.push_back(path);
  return out;
}

// Whether the bytes sit in the backup or in a damaged copy makes no difference here. ReadText
// gives an optional, so a file that cannot be read simply does not match.
bool SomeFileHolds(const std::string& folder, const std::string& bytes) {
  for (const std::string& path : Kept(folder))
    if (ReadText(path) == bytes) return true;
  return false;
}

// The flags are set apart: an unreadable file has "repaired" false, yet its original is kept too,
// which is why the test asks for "repaired or not readable".
struct Damage {
  const char* what;
  std::string bytes;
  bool readable;  // else the game offers the backup
  bool repaired;  // the original is kept as a damaged copy at the first save
};

std::vector<Damage> DamagedSaves(const std::string& clean) {
  // Text put right behind this header comes ahead of the real settings, so the added "Currency=1"
  // is the first of two in the same section.
  const std::string player = "[Player]\n";
  // The string with the NUL byte needs its length, 17, or it would end at the NUL; its literal is
  // split so that "\0" and "3" do not merge into one octal escape. The very large file adds 3 <<
  // 20, or 3145728, bytes to a sound save, so size alone must not count as damage.
  return {
      {"the clean save", clean, true, false},
      {"CRLF line ends", Crlf(clean), true, false},
      {"a byte-order mark", "\xEF\xBB\xBF" + clean, true, false},
      {"a byte-order mark and CRLF", "\xEF\xBB\xBF" + Crlf(clean), true, false},
      {"cut inside the first header", clean.substr(0, 3), false, false},
      {"cut at a tenth", Cut(clean, 0.1), true, true},
      {"cut at a third", Cut(clean, 0.33), true, true},
      {"cut at two thirds", Cut(clean, 0.67), true, true},
      {"cut one byte short", clean.substr(0, clean.size() - 2), true, true},
      {"empty", "", false, false},
      {"random bytes", RandomBytes(4096), false, false},
      {"NUL bytes inside", Replace(clean, "CurrentHealth=-3", std::string("CurrentHealth=-\0" "3", 17)), true, true},
      {"a number that is not one", Replace(clean, "Currency=125", "Currency=lots"), true, true},
      {"a number out of range", Replace(clean, "Currency=125", "Currency=99999999999999"), true, true},
      {"a map state out of range", Replace(clean, "MapState=0", "MapState=99"), true, true},
      {"a place that is not a reference", Replace(clean, "Location=" + Guid(11), "Location={x,y}"), true, true},
      {"a place that no longer exists", Replace(clean, "Location=" + Guid(11), "Location=" + Guid(77)), true, true},
      {"a list whose count lies", Replace(clean, "\"3-", "\"99-"), true, true},
      {"a flag that is not one", Replace(clean, "isActive=True", "isActive=perhaps"), true, true},
      {"a byte out of range", Replace(clean, Guid(40) + "=1", Guid(40) + "=300"), true, true},
      {"a battle result that is none", Replace(clean, "result=2", "result=99"), true, true},
      {"a state value that is not a number", Replace(clean, "Gold=5", "Gold=five"), true, true},
      {"a cooldown that is not a time", Replace(clean, "=30.5", "=soon"), true, true},
      {"a stray line", Replace(clean, player, player + "stray\n"), true, true},
      {"a broken section header", Replace(clean, "[Inventory]", "[Inventory"), true, true},
      {"duplicated sections", clean + "[Player]\nName=Impostor\n", true, true},
      {"a duplicated setting", Replace(clean, player, player + "Currency=1\n"), true, true},
      {"a very large file", Replace(clean, "[GlobalTags]\n", "[GlobalTags]\nBig=" + std::string(size_t{3} << 20, 'x') + "\n"),
       true, false},
  };
}

struct DamagedSave : ::testing::Test {
  TempFolder tmp;
  Engine::AppInfo app;
  std::string folder;

  void SetUp() override {
    app.persistentDataPath = tmp.path;
    // Has to be the folder the save trigger derives from app, since the test plants files here and
    // then saves over them by name.
    folder = Join(tmp.path, "Saves");
    Engine::Files::CreateDirectories(folder);
  }
};

TEST_F(DamagedSave, EachLandsWhereTheContentResolvesAndKeepsTheOriginal) {
  Engine::Log::SetDefaultSinkEnabled(false);
  const std::string clean = RealSave();
  const std::string path = Join(folder, "Ann.vdn");
  Document cleanDocument = *Document::Read(clean).document;
  for (const Damage& d : DamagedSaves(clean)) {
    SCOPED_TRACE(d.what);
    // Emptied for each damage, so that the copies counted at the end belong to this round.
    for (const std::string& f : Engine::Files::List(folder)) Engine::Files::Delete(f);
    ASSERT_TRUE(Engine::Files::WriteFileAtomically(path, d.bytes));
    // A backup from an earlier save, as every write keeps one.
    ASSERT_TRUE(Engine::Files::WriteFileAtomically(BackupPathOf(path), clean));

    SaveFileRead read = ReadSaveFile(path);
    ASSERT_EQ(read.IsReadable(), d.readable);
    std::shared_ptr<Document> document = read.document;
    // The game goes on from the backup, but the damaged file stays on disk, and the first save
    // below has to deal with it.
    if (!document) {
      SaveFileRead backup = ReadSaveFile(BackupPathOf(path));
      ASSERT_TRUE(backup.IsReadable()) << "the backup is offered instead";
      document = backup.document;
    }
    // The cases are picked by words in their description, so rewording one changes what is
    // checked. Line ends and the mark must vanish in reading without being reported as problems.
    if (std::string(d.what).find("CRLF") != std::string::npos || std::string(d.what).find("mark") != std::string::npos) {
      EXPECT_EQ(document->ToText(), clean) << "reads exactly like the clean file";
      EXPECT_TRUE(document->ReadProblems().empty());
    }

    SavedGame game;
    WorldSerializer serializer(document.get(), game.converters, nullptr);
    game.Restore(serializer);
    // A place has to come out of every case, even when the save names Guid(77), which the content
    // lacks. The flag then tells which test the place must pass: lying on a map, or being a
    // Location the world knows.
    ResolvedSavePoint point = ResolveSavePoint(serializer, game.world, MapObject::AssetReference(Guid(10)));
    ASSERT_TRUE(point.place.has_value());
    if (point.wasInOverland) {
      EXPECT_TRUE(IsOnAMap(game.world, *point.place)) << point.place->RuntimeKey();
    } else {
      EXPECT_NE(game.world.GetWorldObject<Location>(*point.place, false), nullptr);
    }

    // Two saves: the first replaces the damaged file, the second the first save's backup.
    game.container.Bind<AutoSave::Settings>().FromInstance(std::make_shared<AutoSave::Settings>(AutoSave::Settings{"Ann.vdn"}));
    FakeConsole console;
    SaveTrigger trigger(game.world, game.place, serializer, *game.state, game.inventory, game.container, game.audio,
                        game.cooldown, &console, app);
    // The clock supplies the time stamp in the damaged copy's name, which the pattern below
    // expects.
    trigger.SetClock(FixedTime);
    std::vector<std::string> repairs;
    auto repaired = trigger.SaveRepaired.Subscribe([&](const std::string& copy) { repairs.push_back(copy); });
    // A clean original lives on in the first save, which the backup then holds; a damaged one
    // must stay byte for byte.
    for (int save = 0; save < 2; ++save) {
      ASSERT_TRUE(trigger.TriggerSave("Ann.vdn"));
      // After the first save the original must still be somewhere, for a clean file in the backup.
      // After the second, the backup holds the first save, so a clean original may be gone, while
      // random bytes must still be found in their damaged copy.
      bool mustStay = save == 0 || d.repaired || !d.readable;
      if (mustStay && ReadText(path) != d.bytes) {
        EXPECT_TRUE(SomeFileHolds(folder, d.bytes)) << "after save " << save;
      }
      // Makes the second save differ from the first, so that file and backup are two distinct
      // texts.
      game.player->SetCurrency(game.player->Currency() + 1);
    }
    bool damagedCopyKept = !Engine::Files::List(folder, "Ann.vdn.damaged-20240506-070809*").empty();
    EXPECT_EQ(damagedCopyKept, d.repaired || !d.readable);
    // Two saves but one message: the second finds the clean file of the first and has nothing to
    // repair.
    EXPECT_EQ(repairs.size(), damagedCopyKept ? 1u : 0u) << "the player is told once";
    EXPECT_TRUE(ReadsAsCleanSave(*ReadText(path)));
    EXPECT_TRUE(ReadsAsCleanSave(*ReadText(BackupPathOf(path)))) << "the backup is the first save now";
  }
  Engine::Log::SetDefaultSinkEnabled(true);
}

TEST_F(DamagedSave, AFileTooLargeToBeASaveIsNotRead) {
  const std::string path = Join(folder, "Huge.vdn");
  // The value alone fills the limit, and header, key and line end add 15 bytes. The text is
  // otherwise well formed, so size is the one reason to refuse it.
  std::string huge = "[Player]\nName=" + std::string(MAX_SAVE_FILE_BYTES, 'x') + "\n";
  ASSERT_TRUE(Engine::Files::WriteFileAtomically(path, huge));
  SaveFileRead read = ReadSaveFile(path);
  EXPECT_FALSE(read.IsReadable());
  EXPECT_NE(read.error.find("too large"), std::string::npos);
}

TEST_F(DamagedSave, RestoringTheBackupKeepsTheDamagedFileFirst) {
  const std::string path = Join(folder, "Ann.vdn");
  const std::string clean = RealSave();
  Engine::LogCapture log;
  ASSERT_TRUE(Engine::Files::WriteFileAtomically(path, "garbage"));
  std::string copy;
  // Tried before a backup exists: the call must fail and leave the file as it was, not move it
  // aside and end with no save at all.
  EXPECT_FALSE(RestoreSaveFromBackup(path, FixedTime(), &copy)) << "no backup yet";
  EXPECT_EQ(*ReadText(path), "garbage");

  ASSERT_TRUE(Engine::Files::WriteFileAtomically(BackupPathOf(path), clean));
  EXPECT_TRUE(RestoreSaveFromBackup(path, FixedTime(), &copy));
  EXPECT_EQ(*ReadText(path), clean);
  // The out parameter receives the full path of the copy: the save's path with the stamp added.
  EXPECT_EQ(copy, path + ".damaged-20240506-070809");
  EXPECT_EQ(*ReadText(copy), "garbage");
  // A second damaged copy in the same second gets a name of its own.
  ASSERT_TRUE(Engine::Files::WriteFileAtomically(path, "more garbage"));
  // Works a second time because restoring copies the backup and does not use it up.
  EXPECT_TRUE(RestoreSaveFromBackup(path, FixedTime(), &copy));
  // The fixed clock repeats the stamp, so "-2" is added; without it the second copy would replace
  // the first.
  EXPECT_EQ(copy, path + ".damaged-20240506-070809-2");
  EXPECT_EQ(*ReadText(copy), "more garbage");
}

TEST_F(DamagedSave, ADamagedSettingsFileIsKeptAsideBeforeItIsRewritten) {
  const std::string path = Join(tmp.path, "vardune.cfg");
  // One stray line among readable ones: the value above it must survive in memory, and the whole
  // text must survive on disk.
  const std::string damaged = "[Misc]\nCurrentGame=Ann.vdn\nbroken line\n";
  ASSERT_TRUE(Engine::Files::WriteFileAtomically(path, damaged));
  Engine::LogCapture log;
  Vardune::Config::ConfigService config(app);
  EXPECT_EQ(config.current["Misc"]["CurrentGame"].GetValueOrDefault(std::string()), "Ann.vdn") << "what reads is kept";
  // Loading leaves the damaged file in place; it is this first write that puts it aside.
  ASSERT_TRUE(config.Save());
  std::vector<std::string> aside = Engine::Files::List(tmp.path, "vardune.cfg.damaged-*");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(*ReadText(aside[0]), damaged);
  EXPECT_TRUE(ReadsAsCleanSettings(*ReadText(path)));
  // The file on disk is now the service's own clean text, so the count stays at one.
  ASSERT_TRUE(config.Save());
  EXPECT_EQ(Engine::Files::List(tmp.path, "vardune.cfg.damaged-*").size(), 1u) << "a clean file is not kept aside";
}

}  // namespace
