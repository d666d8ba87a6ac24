#pragma once
// Reading saves and the settings file as far as they go, and writing them so that nothing the
// game could not fully read is ever lost: before a file is replaced, a clean previous version is
// kept as "<file>.bak" (saves only) and a damaged one as "<file>.damaged-YYYYMMDD-HHMMSS".
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/config/document.h"
#include "engine/config/value_text.h"

namespace Vardune::SaveLoad {

// Larger files are not read at all: a save is a few kilobytes, and a file this size is not one.
constexpr size_t MAX_SAVE_FILE_BYTES = size_t{64} << 20;
constexpr const char* BACKUP_SUFFIX = ".bak";
constexpr const char* DAMAGED_SUFFIX = ".damaged-";

struct SaveFileRead {
  // None when the file cannot be read at all (missing, too large, or nothing in it reads as a
  // save); else every part that reads, with what did not in its ReadProblems.
  std::shared_ptr<Engine::Config::Document> document;
  std::string error;  // why there is no document

  bool IsReadable() const { return document != nullptr; }
  bool HasProblems() const { return document && !document->ReadProblems().empty(); }
};

SaveFileRead ReadSaveFile(const std::string& path);
// The same for a save's text; a save that does not end as the game ends every save (its last
// line whole, the "Journal" section present) has been cut short, which is a problem too.
SaveFileRead ReadSaveText(std::string_view text);
// A save's text reads with no problem at all; a settings file's text likewise (it may be empty).
bool ReadsAsCleanSave(std::string_view text);
bool ReadsAsCleanSettings(std::string_view text);

std::string BackupPathOf(const std::string& path);
// "<path>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3", ... after it while such a file exists.
std::string DamagedCopyPathOf(const std::string& path, const Engine::Config::DateTime& when);

struct KeepingWrite {
  bool keepBackup = false;    // copy a clean previous version to "<path>.bak" first
  bool knownDamaged = false;  // the file on disk is damaged whatever its text looks like
  std::function<bool(std::string_view)> readsCleanly;
  Engine::Config::DateTime now;
};
struct KeptWriteResult {
  bool written = false;     // false: nothing changed on disk (logged)
  std::string damagedCopy;  // the path the damaged original was kept at, when one was
};

// Replaces the file at path with contents, atomically. When a file is there and its bytes differ
// from contents, it is first kept: as a damaged copy when it is known damaged or does not read
// cleanly, else as the backup when asked. If keeping it fails, the file is not replaced.
KeptWriteResult WriteKeepingOriginal(const std::string& path, std::string_view contents, const KeepingWrite& how);

// Puts a save's backup in its place; the file being replaced is kept as a damaged copy first.
// False (logged) when there is no readable backup or a write failed; the files are then as they were.
bool RestoreSaveFromBackup(const std::string& path, const Engine::Config::DateTime& now, std::string* damagedCopy);

}  // namespace Vardune::SaveLoad
