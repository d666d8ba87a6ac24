#pragma once
// What the game may ask of the application: build flags, platform, version and its folders.
#include <string>

namespace Engine {

enum class RuntimePlatform { LINUX_PLAYER = 0, EDITOR = 1, IPHONE = 2, ANDROID = 3 };

struct AppInfo {
  bool isEditor = false;
  bool isDebugBuild = false;
  bool isMobilePlatform = false;
  RuntimePlatform platform = RuntimePlatform::LINUX_PLAYER;
  std::string version;
  std::string persistentDataPath;  // per-user data folder: saves and settings
  std::string contentPath;         // read-only folder shipped with the game
  int targetFrameRate = -1;

  // $XDG_DATA_HOME/vardune, else ~/.local/share/vardune.
  static std::string DefaultDataPath();
  // Flags of this build, the default folders and the version.
  static AppInfo ForThisBuild();
};

}  // namespace Engine
