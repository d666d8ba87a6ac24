/*
 * Turns text into file names and paths under the save folder. A new game's name is cleaned by
 * replacing characters, while an existing name is only tested and refused. The test forbids fewer
 * characters than the cleaning does, so a name holding ':' passes the test although cleaning would
 * change it.
 */
#include "world/save/save_file_reference.h"

#include "engine/config/value_text.h"
#include "engine/core/files.h"

namespace Vardune::SaveLoad {

namespace {

// Room for " (9999)" and the extension within the usual 255-byte file-name limit.
constexpr size_t MAX_BASE_BYTES = 200;
constexpr size_t MAX_FILE_NAME_BYTES = 255;
constexpr int MAX_COPY_NUMBER = 9999;

bool IsBlank(std::string_view s) { return Engine::Config::Text::Trim(s).empty(); }

// Takes an unsigned char because plain char may be signed: UTF-8 bytes from 0x80 up would then be
// negative, compare below 0x20 and be replaced.
bool IsForbidden(unsigned char c) {
  // Separators and NUL break paths; the rest cannot stand in names on common file systems.
  return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
         c == '<' || c == '>' || c == '|';
}

}  // namespace

std::string SaveFileReference::GetSaveFileDirectory(const Engine::AppInfo& app) {
  return Engine::Files::Join(app.persistentDataPath, SAVE_FOLDER);
}

std::string SaveFileReference::GetFullPath(const Engine::AppInfo& app) const {
  return Engine::Files::Join(GetSaveFileDirectory(app), fileName);
}

bool SaveFileReference::IsValid(const Engine::AppInfo& app) const {
  // The name is tested before a path is built from it, so a name such as "../x" is refused without
  // looking at the disk.
  if (IsBlank(fileName) || !IsSafeFileName(fileName)) return false;
  std::string path = GetFullPath(app);
  return Engine::Files::Exists(path) && !Engine::Files::IsDirectory(path);
}

std::string SaveFileReference::SetExtension(std::string_view path) {
  size_t slash = path.find_last_of('/');
  size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  // A dot in a folder name is not an extension: in "a.b/save" the dot is at 1 and the last
  // component starts at 4, so the result is "a.b/save.vdn".
  if (dot == std::string_view::npos || dot < start) return std::string(path) + EXTENSION;
  return std::string(path.substr(0, dot)) + EXTENSION;
}

bool SaveFileReference::IsSafeFileName(std::string_view name) {
  if (IsBlank(name) || name == "." || name == ".." || name.size() > MAX_FILE_NAME_BYTES) return false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '/' || c == '\\') return false;
  }
  return true;
}

std::string SaveFileReference::MakeSafeName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) out += IsForbidden(static_cast<unsigned char>(c)) ? '_' : c;
  if (out.size() > MAX_BASE_BYTES) {
    // The byte at cut is the first one dropped. If a two-byte character sits at 199 and 200, byte
    // 200 is a continuation byte, so cut moves back to 199 and the whole character goes.
    size_t cut = MAX_BASE_BYTES;
    // Do not split a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  if (out == ".") return "_";
  if (out == "..") return "__";
  if (IsBlank(out)) return "Save";
  return out;
}

std::string SaveFileReference::ForNewGame(std::string_view playerName, const Engine::AppInfo& app) {
  std::string base = MakeSafeName(playerName);
  std::string folder = GetSaveFileDirectory(app);
  std::string candidate = base + EXTENSION;
  // With "Ann.vdn" and "Ann (2).vdn" present, the passes for 2 and 3 each find the candidate
  // taken, and the result is "Ann (3).vdn".
  for (int n = 2; n <= MAX_COPY_NUMBER && Engine::Files::Exists(Engine::Files::Join(folder, candidate)); ++n) {
    candidate = base + " (" + std::to_string(n) + ")" + EXTENSION;
  }
  return candidate;
}

}  // namespace Vardune::SaveLoad
