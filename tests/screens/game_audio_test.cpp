// The bundled game, played headless on its real screens and heard through the recording audio
// backend: the menu, a location, a conversation, the overland map and a battle each start their
// music, and in the battle a card play, the spin and the strike each play their effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "battles/engine/battle_report.h"
#include "devtools/starters/debug_scenes.h"
#include "engine/assets/audio_clip.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/script_runner.h"
#include "engine/services/engine_services.h"
#include "engine/ui/ui_system.h"
#include "game/game_boot.h"
#include "game/game_values.h"
#include "world/audio/audio_manager.h"
#include "world/content/character.h"
#include "world/navigation/hand_off_records.h"
#include "world/navigation/world_controller.h"

namespace {

namespace fs = std::filesystem;
using Vardune::Audio::AudioClipReference;

Engine::Runtime::Options Options(const std::string& dataDir) {
  Engine::Runtime::Options o;
  o.clockMode = Engine::Clock::Mode::MANUAL;
  o.randomSeed = 7;
  o.appInfo = Engine::AppInfo::ForThisBuild();
  o.appInfo.contentPath = std::string(VARDUNE_SOURCE_DIR) + "/content";
  o.appInfo.persistentDataPath = dataDir;
  return o;
}

// A data folder holding the harbour game that Continue resumes.
std::string SeededDataDir() {
  fs::path dir = fs::path(testing::TempDir()) / ("game_audio_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::remove_all(dir);
  fs::copy(fs::path(VARDUNE_FIXTURES) / "app_location_data", dir, fs::copy_options::recursive);
  return dir.string();
}

class GameAudioTest : public ::testing::Test {
 protected:
  std::string dataDir = SeededDataDir();
  Engine::Runtime runtime{Options(dataDir)};
  std::shared_ptr<Engine::Audio::RecordingAudioBackend> audio = std::make_shared<Engine::Audio::RecordingAudioBackend>();
  Engine::EngineServices services{runtime, audio};
  Engine::UI::UiSystem& ui = Engine::UI::UiSystem::Install(runtime);

  void Start(const std::string& scene = {}) {
    Vardune::Boot::RegisterGame(runtime);
    Vardune::Tests::RegisterDebugSceneTypes(services.Types());
    ASSERT_TRUE(services.LoadContent(runtime.GetAppInfo().contentPath));
    Vardune::Tests::RegisterDebugScenes(runtime, *services.Content());
    ui.SetSpriteProvider(services.Sprites());
    ui.GetScreen().SetSize(1280, 720);
    Vardune::Boot::StartGame(runtime, scene);
  }

  void Play(std::string_view script) {
    Engine::Platform::ScriptRunner runner(runtime, ui);
    ASSERT_EQ(runner.Run(script), 0) << runner.Error();
  }
  // A line that may not apply (a taunt the opponent may not have).
  void TryPlay(std::string_view line) { Engine::Platform::ScriptRunner(runtime, ui).Run(line); }

  Vardune::Audio::AudioManager& Manager() {
    return runtime.ProjectContext().Resolve<Vardune::Audio::AudioManager>();
  }
  Vardune::Boot::GameValues& Values() { return runtime.ProjectContext().Resolve<Vardune::Boot::GameValues>(); }
  Engine::DiContainer& GameRoot() { return runtime.Scenes().BaseScene()->Container(); }

  // The sound file a clip reference names, or "" when it names none.
  std::string FileOf(const Engine::AssetReference& clip) {
    auto* asset = services.Content()->Find<Engine::AudioClip>(clip);
    return asset ? fs::path(asset->File()).filename().string() : std::string();
  }

  // From the backend's log: the file each source holds and whether it loops, then every play.
  struct Heard {
    std::set<std::string> looping;  // files on looping sources playing now
    std::vector<std::string> once;  // files started on sources that do not loop, from the mark on
  };
  // A place in the backend's log: what plays after it.
  size_t Mark() const { return audio->Calls().size(); }
  Heard Listen(size_t mark = 0) {
    std::map<int, std::string> clipFiles, sourceFiles;
    std::map<int, bool> loops;
    Heard heard;
    const auto& calls = audio->Calls();
    for (size_t i = 0; i < calls.size(); ++i) {
      std::istringstream in(calls[i]);
      std::string verb, a, b, c;
      in >> verb >> a >> b >> c;
      if (verb == "load" && b == "->") clipFiles[std::stoi(c)] = fs::path(a).filename().string();
      if (verb == "clip") sourceFiles[std::stoi(a)] = clipFiles[std::stoi(b)];
      if (verb == "loop") loops[std::stoi(a)] = b == "on";
      if (verb == "play" && !loops[std::stoi(a)] && i >= mark) heard.once.push_back(sourceFiles[std::stoi(a)]);
    }
    for (const auto& [source, file] : sourceFiles)
      if (loops[source] && audio->IsPlaying(source)) heard.looping.insert(file);
    return heard;
  }

  // The music the manager names is the one heard, on a looping source; returns its file.
  std::string MusicHeard() {
    std::string file = FileOf(Manager().CurrentMusic());
    EXPECT_FALSE(file.empty()) << "no music is playing";
    EXPECT_TRUE(Listen().looping.count(file)) << file << " is named but not heard";
    return file;
  }
  bool HeardOnce(const AudioClipReference& clip, size_t since = 0) {
    std::string file = FileOf(clip);
    auto once = Listen(since).once;
    return !file.empty() && std::find(once.begin(), once.end(), file) != once.end();
  }
};

TEST_F(GameAudioTest, MenuLocationAndMapEachStartTheirMusic) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Play("frames 30\nexpect-scene MainMenu");
  EXPECT_EQ(MusicHeard(), FileOf(Values().mainMenu._music));

  // Continue the harbour game: the location plays its own music and ambience.
  Play("tap MainMenu/Canvas/Title/Buttons/Continue\nframes 180\nexpect-scene Location");
  EXPECT_TRUE(HeardOnce(Values().audioInstaller._manifest.confirm));
  auto& location = GameRoot().Resolve<Vardune::Locations::LocationDisplayArgs>();
  ASSERT_NE(location.location, nullptr);
  EXPECT_EQ(MusicHeard(), FileOf(location.location->bgMusic));
  EXPECT_EQ(FileOf(Manager().CurrentAmbientTrack()), FileOf(location.location->ambientTrack));
  EXPECT_TRUE(Listen().looping.count(FileOf(location.location->ambientTrack)));

  // Out to the map: it plays the music of the place the player stands on, else its own.
  size_t mark = Mark();
  Play("tap Location/Canvas/Back\nframes 180\nexpect-scene Overland");
  EXPECT_TRUE(HeardOnce(Values().audioInstaller._manifest.tap, mark));
  auto& controller = GameRoot().Resolve<Vardune::WorldController>();
  auto* place = services.Content()->Find<Vardune::World::Overland::MapObject>(controller.GetMapLocation());
  ASSERT_NE(place, nullptr);
  std::string own = FileOf(place->bgMusic);
  if (own.empty()) {
    auto* map = services.Content()->Find<Vardune::World::Overland::Map>(Engine::AssetReference("da7a0000000000000000000000000002"));
    ASSERT_NE(map, nullptr);
    own = FileOf(map->bgMusic);
  }
  EXPECT_EQ(MusicHeard(), own);
}

TEST_F(GameAudioTest, AConversationKeepsMusicPlayingAndSlidesItsFirstWordsIn) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The trader in the harbour's market.
  Play("frames 30\ntap MainMenu/Canvas/Title/Buttons/Continue\nframes 180\nexpect-scene Location\n"
       "tap Location/Canvas/SubLocations/SubLocation\nframes 180");
  size_t mark = Mark();
  Play("tap Location/Canvas/Characters/Character\nframes 180\nexpect-scene Conversation");
  EXPECT_TRUE(HeardOnce(Values().audioInstaller._manifest.tap, mark));
  MusicHeard();  // the place's, or the conversation's own
  EXPECT_TRUE(HeardOnce(Values().audioInstaller._manifest.slideIn, mark));
}

TEST_F(GameAudioTest, BattleStartsItsMusicAndCardSpinAndHitEachSound) {
  ASSERT_NO_FATAL_FAILURE(Start("DebugBattle"));
  Play("frames 120\nexpect-scene Battle");
  auto& params = GameRoot().Resolve<Vardune::Battles::StartBattleParams>();
  auto* opponent = services.Content()->Find<Vardune::Character>(params.opponentCharacter);
  ASSERT_NE(opponent, nullptr);
  const auto& manifest = Values().audioInstaller._manifest;
  std::string expected = !FileOf(params.music).empty()                         ? FileOf(params.music)
                         : !FileOf(opponent->BattleMusicOverride()).empty() ? FileOf(opponent->BattleMusicOverride())
                                                                              : FileOf(manifest.defaultBattleMusic);
  EXPECT_EQ(MusicHeard(), expected);
  EXPECT_TRUE(Manager().CurrentAmbientTrack().AssetGUID().empty());
  EXPECT_TRUE(HeardOnce(manifest.dealCardClip));

  TryPlay("tap Battle/Canvas/Taunt/Bubble\nframes 60");
  // The first slot may hold a consumable, used without a turn; a second drag made while a turn
  // is shown lands on the turn's shade and does nothing.
  size_t mark = Mark();
  Play("drag Battle/Canvas/PlayerHand/CardButton#1 Battle/Canvas/PlayerHand/DropTarget\nframes 30\n"
       "drag Battle/Canvas/PlayerHand/CardButton#2 Battle/Canvas/PlayerHand/DropTarget\nframes 30");
  EXPECT_TRUE(HeardOnce(manifest.tap, mark)) << "picking the card up";
  EXPECT_TRUE(HeardOnce(manifest.cardPlayedClip, mark)) << "dropping it on the table";
  Play("frames 900");
  EXPECT_TRUE(HeardOnce(manifest.cardRevealClip, mark));
  EXPECT_TRUE(HeardOnce(manifest.spinnerStartClip, mark));
  EXPECT_TRUE(HeardOnce(manifest.spinnerStopClip, mark));
  EXPECT_TRUE(HeardOnce(manifest.physicalHitClip, mark) || HeardOnce(manifest.missOrBlockClip, mark)) << "the strike";
}

}  // namespace
