/*
 * Reads saves leniently and replaces files cautiously. A read checks the size, salvages what
 * parses and adds problems of its own for signs of a cut-off file; the clean checks then count any
 * problem as damage. A write applies such a check to the bytes already on disk to decide whether
 * they are kept as a damaged copy, kept as the backup or simply replaced. Restoring a backup goes
 * through the same write.
 */
#include "world/save/save_repair.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "world/save/save_state.h"

namespace Vardune::SaveLoad {

namespace {

using Engine::Config::Document;

// Something in it is a save: a file whose every line failed, or that holds only stray
// sections, is not one.
bool LooksLikeASave(const Document& document) {
  return document.FindSection(SaveState::META_SECTION) || document.FindSection(SaveState::PLAYER_SECTION);
}

// Pads with a zero, so 7 gives "07" and the parts of the time stamp keep a fixed width.
std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

}  // namespace

SaveFileRead ReadSaveFile(const std::string& path) {
  SaveFileRead out;
  std::error_code ec;
  // The error_code overload reports a missing file through ec instead of throwing, and gives the
  // size before any contents are loaded.
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    out.error = "the file cannot be read";
    return out;
  }
  if (size > MAX_SAVE_FILE_BYTES) {
    out.error = "the file is too large to be a save (" + std::to_string(size) + " bytes)";
    return out;
  }
  std::optional<std::string> text = Engine::Files::ReadText(path);
  if (!text) {
    out.error = "the file cannot be read";
    return out;
  }
  out = ReadSaveText(*text);
  if (out.document) {
    for (const auto& problem : out.document->ReadProblems())
      Engine::Log::Warning("Save '" + path + "', " + problem.ToString() + ".");
  }
  return out;
}

SaveFileRead ReadSaveText(std::string_view text) {
  SaveFileRead out;
  Engine::Config::ReadResult read = Document::Salvage(text);
  if (!read || !LooksLikeASave(*read.document)) {
    out.error = text.empty() ? "the file is empty" : "nothing in the file reads as a save";
    return out;
  }
  // The text cannot be empty here, because an empty one has neither section and returned above;
  // back() needs that.
  if (text.back() != '\n') read.document->AddReadProblem({0, "the last line is cut short"});
  // Catches a cut that happens to fall on a line end, which the check for a final newline cannot
  // see.
  if (!read.document->FindSection(SaveState::JOURNAL_ENTRY_SECTION))
    read.document->AddReadProblem({0, "the save ends before its last section"});
  out.document = std::make_shared<Document>(std::move(*read.document));
  return out;
}

bool ReadsAsCleanSave(std::string_view text) {
  SaveFileRead read = ReadSaveText(text);
  return read.IsReadable() && !read.HasProblems();
}

bool ReadsAsCleanSettings(std::string_view text) {
  Engine::Config::ReadResult read = Document::Salvage(text);
  return read && read.document->ReadProblems().empty();
}

std::string BackupPathOf(const std::string& path) { return path + BACKUP_SUFFIX; }

std::string DamagedCopyPathOf(const std::string& path, const Engine::Config::DateTime& when) {
  std::string base = path + DAMAGED_SUFFIX + std::to_string(when.year) + TwoDigits(when.month) + TwoDigits(when.day) +
                     "-" + TwoDigits(when.hour) + TwoDigits(when.minute) + TwoDigits(when.second);
  std::string candidate = base;
  // The stamp only resolves seconds, so a second copy made within the same second gets "-2"
  // instead of overwriting the first.
  for (int n = 2; Engine::Files::Exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

KeptWriteResult WriteKeepingOriginal(const std::string& path, std::string_view contents, const KeepingWrite& how) {
  KeptWriteResult out;
  std::string error;
  if (Engine::Files::IsDirectory(path)) {
    Engine::Log::Error("Could not write '" + path + "': a folder is in its place.");
    return out;
  }
  if (Engine::Files::Exists(path)) {
    std::optional<std::string> previous = Engine::Files::ReadText(path);
    if (!previous) {
      // What cannot be read cannot be kept, so it is not replaced either.
      Engine::Log::Error("Could not read '" + path + "' to keep it before replacing it; it was not replaced.");
      return out;
    }
    // Identical contents count as written and skip the keeping step, so writing the same save
    // twice does not replace the older backup with the current version.
    if (*previous == contents) {
      out.written = true;
      return out;
    }
    // Without a readsCleanly callback the previous file counts as damaged. The order of the tests
    // matters too, since calling an empty std::function throws.
    bool damaged = how.knownDamaged || !how.readsCleanly || !how.readsCleanly(*previous);
    if (damaged) {
      std::string copy = DamagedCopyPathOf(path, how.now);
      // The copy is made before path is touched, so a failure here leaves the original where it
      // was.
      if (!Engine::Files::WriteFileAtomically(copy, *previous, &error)) {
        Engine::Log::Error("Could not keep the damaged '" + path + "' as '" + copy + "' (" + error +
                           "); it was not replaced.");
        return out;
      }
      Engine::Log::Warning("'" + path + "' was damaged; the original is kept as '" + copy + "'.");
      out.damagedCopy = copy;
    } else if (how.keepBackup) {
      std::string backup = BackupPathOf(path);
      if (!Engine::Files::WriteFileAtomically(backup, *previous, &error)) {
        Engine::Log::Error("Could not keep the previous '" + path + "' as '" + backup + "' (" + error +
                           "); it was not replaced.");
        return out;
      }
    }
  }
  if (!Engine::Files::WriteFileAtomically(path, contents, &error)) {
    Engine::Log::Error("Could not write '" + path + "': " + error + "; the previous file is kept.");
    return out;
  }
  out.written = true;
  return out;
}

bool RestoreSaveFromBackup(const std::string& path, const Engine::Config::DateTime& now, std::string* damagedCopy) {
  std::string backup = BackupPathOf(path);
  std::optional<std::string> text = Engine::Files::ReadText(backup);
  if (!text || !ReadSaveFile(backup).IsReadable()) {
    Engine::Log::Warning("'" + path + "' has no backup that reads; nothing was restored.");
    return false;
  }
  // Passing knownDamaged sends the replaced file to a damaged copy and not to the backup path, so
  // the backup being restored is not overwritten. If no file is at path, there is nothing to keep
  // and the text is just written.
  KeptWriteResult r = WriteKeepingOriginal(path, *text, KeepingWrite{false, true, nullptr, now});
  if (damagedCopy) *damagedCopy = r.damagedCopy;
  return r.written;
}

}  // namespace Vardune::SaveLoad
