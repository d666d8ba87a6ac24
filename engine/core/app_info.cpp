/*
 * Fills AppInfo from build macros and the environment; a macro left undefined keeps the field's
 * default.
 */
#include "engine/core/app_info.h"

#include <cstdlib>

#include "engine/core/files.h"

namespace Engine {

std::string AppInfo::DefaultDataPath() {
  // A variable set to an empty string counts as unset; with neither usable, the folder is relative
  // to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Files::Join(xdg, "vardune");
  if (const char* home = std::getenv("HOME"); home && *home) return Files::Join(home, ".local/share/vardune");
  return "vardune-data";
}

AppInfo AppInfo::ForThisBuild() {
  AppInfo info;
#ifdef VARDUNE_DEBUG_BUILD
  info.isDebugBuild = true;
#endif
#ifdef VARDUNE_VERSION
  info.version = VARDUNE_VERSION;
#endif
#ifdef VARDUNE_DEFAULT_CONTENT
  info.contentPath = VARDUNE_DEFAULT_CONTENT;
#endif
  info.persistentDataPath = DefaultDataPath();
  return info;
}

}  // namespace Engine
