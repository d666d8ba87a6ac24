#pragma once
// A save's file name in the folder "Saves" of the per-user data folder, and the rules that keep
// every name that comes from outside (a player's name, a console argument, the settings file)
// inside that folder.
#include <string>
#include <string_view>

#include "engine/core/app_info.h"
#include "engine/data/describe.h"

namespace Vardune::SaveLoad {

struct SaveFileReference {
  static constexpr const char* EXTENSION = ".vdn";
  static constexpr const char* SAVE_FOLDER = "Saves";

  std::string fileName;  // with its extension, relative to the save folder

  void Describe(Engine::Data::FieldVisitor& v) { v.Field("fileName", fileName); }

  static std::string GetSaveFileDirectory(const Engine::AppInfo& app);
  std::string GetFullPath(const Engine::AppInfo& app) const;
  // Not blank, a plain name inside the save folder, and a file exists there.
  bool IsValid(const Engine::AppInfo& app) const;

  // The path with the text from the last '.' of its last component replaced by ".vdn".
  static std::string SetExtension(std::string_view path);

  // A single file name that stays in the save folder: no path separator, no NUL or control
  // character, not "." or "..", not blank, not longer than a file name may be.
  static bool IsSafeFileName(std::string_view name);
  // The text with what cannot stand in a file name replaced by '_'; "." and ".." become "_" and
  // "__"; a blank text becomes "Save". Long texts are cut at a character boundary.
  static std::string MakeSafeName(std::string_view text);
  // The file name of a new game: the player's whole name made safe plus ".vdn" ("Mr. Smith.vdn"),
  // with " (2)", " (3)", ... before the extension while a file of that name exists.
  static std::string ForNewGame(std::string_view playerName, const Engine::AppInfo& app);
};

}  // namespace Vardune::SaveLoad
