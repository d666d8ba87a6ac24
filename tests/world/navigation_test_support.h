/*
 * HubWorld joins the doubles below into one runtime: its constructor registers empty scenes,
 * creates a game root and binds the doubles into that scene's container, from which the real
 * controller is resolved. Tests act through Hub, let frames run with Settle, then read the outcome
 * from the names of loaded scenes, the audio requests and the hand-off records left in the
 * container. Most bindings only borrow HubWorld's members, so the container never owns them.
 */
#pragma once
// A game root for hub and start-up tests: a world whose loading the test controls, an audio
// manager that records requests, and every screen scene registered empty so loads are seen.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "world/save/config_service.h"
#include "world/save/world_serializer.h"
#include "engine/di/container.h"
#include "world/navigation/world_controller.h"
#include "world_test_support.h"

namespace VarduneTest {

class LoadingWorld : public FakeWorld {
 public:
  // Starts out true so that switches go ahead; a test sets it to false to hold them back and to
  // true again to release them.
  bool loaded = true;
  bool IsLoaded() const override { return loaded; }
};

// Music, ambient and one-shot requests land in a single list in call order, so a test can compare
// the whole sequence at once. The Current getters stay empty even after a change, so code cannot
// learn from this double what was requested last.
class RecordingAudio : public Vardune::Audio::IAudioManager {
 public:
  std::vector<std::string> requests;  // "music:GUID@volume", "ambient:GUID@volume", "oneshot:GUID"
  // The locks are only stored and handed back. A request made while a lock is set is recorded all
  // the same.
  bool musicLocked = false, ambientLocked = false;

  Vardune::Audio::AudioClipReference CurrentMusic() const override { return {}; }
  Vardune::Audio::AudioClipReference CurrentAmbientTrack() const override { return {}; }
  bool BackgroundMusicIsLocked() const override { return musicLocked; }
  void SetBackgroundMusicIsLocked(bool l) override { musicLocked = l; }
  bool AmbientTrackIsLocked() const override { return ambientLocked; }
  void SetAmbientTrackIsLocked(bool l) override { ambientLocked = l; }
  float SystemVolume() const override { return 1; }
  void SetSystemVolume(float) override {}
  bool GetMusicIsMuted() const override { return false; }
  void ToggleMusicIsMuted(bool) override {}
  // The last argument is dropped, so an expectation on the list says nothing about it.
  void ChangeBackgroundMusic(const Vardune::Audio::AudioClipReference& c, float v, bool) override {
    requests.push_back("music:" + c.AssetGUID() + "@" + Volume(v));
  }
  void ChangeAmbientTrack(const Vardune::Audio::AudioClipReference& c, float v, bool) override {
    requests.push_back("ambient:" + c.AssetGUID() + "@" + Volume(v));
  }
  void PlayOneShot(const Vardune::Audio::AudioClipReference& c, float) override { requests.push_back("oneshot:" + c.AssetGUID()); }
  // Unlike the overload that takes a reference, this one leaves no trace in the list.
  void PlayOneShot(std::shared_ptr<Vardune::Audio::PlayableClip>, float) override {}
  // There is no source to return a reference to, so a test that gets here ends the process at
  // once.
  Vardune::Audio::IAudioSource& GetPooledSource() override { std::abort(); }
  void ReleasePooledSource(Vardune::Audio::IAudioSource&) override {}

 private:
  // Keeps one digit after the point by cutting, not rounding: 1.0f becomes "1.000000" and then
  // "1.0", while 0.55f gives "0.5". Expected strings in tests have to be written that way.
  static std::string Volume(float v) {
    std::string s = std::to_string(v);
    return s.substr(0, s.find('.') + 2);
  }
};

// Answers every restore with "nothing saved"; tests override what they watch.
class StubSerializer : public Vardune::SaveLoad::IWorldSerializer {
 public:
  using Place = Vardune::World::Overland::MapObject::AssetReference;
  Engine::Config::Document SerializeWorld(Vardune::IWorld&, const Vardune::SaveLoad::ISavedPlace&,
                                          Vardune::GameState::IStateProvider&, Vardune::SaveLoad::ISavedInventory&,
                                          Engine::DiContainer&, Vardune::SaveLoad::ISavedAudio&,
                                          const Vardune::SaveLoad::ISavedExplorationCooldown&) override {
    return {};
  }
  bool DeserializeWorldObject(Engine::DataAsset*) override { return false; }
  bool DeserializeWorldObject(Vardune::SaveLoad::ISavedInventory*) override { return false; }
  bool DeserializeWorldObject(Vardune::GameState::GlobalStateDirectory*) override { return false; }
  bool DeserializeWorldObject(Vardune::SaveLoad::ISavedBattleReportCache*) override { return false; }
  bool DeserializeWorldObject(Vardune::SaveLoad::ISavedConversationQueue*) override { return false; }
  bool DeserializeWorldObject(Vardune::SaveLoad::ISavedAudio*) override { return false; }
  bool DeserializeWorldObject(Vardune::SaveLoad::ISavedExplorationCooldown*) override { return false; }
  // The loadout carries the index that was asked for, so a caller still gets the matching slot
  // although nothing was saved.
  Vardune::Inventory::Loadout DeserializedLoadout(int32_t index) override { return Vardune::Inventory::Loadout(index); }
  Vardune::SaveLoad::SavePointLocation GetSavePointLocation() override { return {}; }
  bool GetWasInOverland() override { return false; }
};

// A data folder of its own for each test that writes settings or saves.
struct TempDataFolder {
  std::string path;
  // The process id keeps test processes that run side by side apart, and the counter keeps folders
  // within one process apart: the first ends in _1, the second in _2.
  TempDataFolder() {
    static int count = 0;
    path = (std::filesystem::temp_directory_path() /
            ("vardune_world_" + std::to_string(::getpid()) + "_" + std::to_string(++count)))
               .string();
    // Process ids get reused, so a folder left behind by a run that ended early may already have
    // this name; it is emptied before use.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(std::filesystem::path(path) / "Saves");
  }
  ~TempDataFolder() { std::filesystem::remove_all(path); }
};

// Tests compare loaded scenes with these names as literals, so a changed name has to be changed
// there too. A scene added here can be loaded in a HubWorld only once its constructor registers it
// as well.
inline Vardune::GameState::SceneDirectory TestScenes() {
  Vardune::GameState::SceneDirectory d;
  d.gameRootScene = "GameRoot";
  d.battleScene = "Battle";
  d.conversationScene = "Conversation";
  d.locationScene = "Location";
  d.explorationScene = "Exploration";
  d.overlandScene = "Overland";
  d.mainMenuScene = "MainMenu";
  d.journalScene = "Journal";
  d.partyScene = "Party";
  d.runePickerScene = "RunePicker";
  d.specialPickerScene = "SpecialPicker";
  d.consumablePickerScene = "ConsumablePicker";
  d.weaponPickerScene = "WeaponPicker";
  d.armorPickerScene = "ArmorPicker";
  d.allyPickerScene = "AllyPicker";
  d.fadeToBlackScene = "FadeToBlack";
  d.tutorialPlayerScene = "TutorialPlayer";
  d.episodeOneCompleteScene = "EpisodeOneComplete";
  return d;
}

// The empty deleter lets the container share an object it does not own. The object has to outlive
// each use through the pointer. An explicit type argument, as in Borrow<IWorld>(world), yields a
// pointer to the interface it is bound under.
template <class T>
std::shared_ptr<T> Borrow(T& object) {
  return std::shared_ptr<T>(&object, [](T*) {});
}

// The game root with the hub bound; scenes loaded on top are recorded by name.
inline Engine::Runtime::Options WithDataFolder(const std::string& path) {
  Engine::Runtime::Options options;
  options.appInfo.persistentDataPath = path;
  return options;
}

// Member order matters: the folder exists before the runtime takes its path, and the runtime
// before config and reloader take its app info and scenes. Members are destroyed in reverse, so
// the folder is deleted last.
struct HubWorld {
  TempDataFolder data;
  Engine::Runtime runtime{WithDataFolder(data.path)};
  LoadingWorld world;
  RecordingAudio audio;
  Vardune::Conversations::PostBattleConversationQueue queue;
  Vardune::Config::ConfigService config{runtime.GetAppInfo()};
  Vardune::SaveLoad::GameReloader reloader{runtime.Scenes(), "GameRoot", config, runtime.GetAppInfo()};
  Vardune::Audio::AudioManifest manifest;
  std::vector<std::string> loaded;
  Engine::Subscription onLoaded;
  // Set once in the constructor. A later load of GameRoot does not change it, so Container and
  // Bound keep addressing the first root; after a reload, look at LastLoaded.
  Engine::Scene* root = nullptr;

  HubWorld() {
    Vardune::GameState::SceneDirectory scenes = TestScenes();
    for (const std::string* name : {&scenes.battleScene, &scenes.conversationScene, &scenes.locationScene,
                                    &scenes.explorationScene, &scenes.overlandScene, &scenes.journalScene,
                                    &scenes.partyScene, &scenes.runePickerScene, &scenes.specialPickerScene,
                                    &scenes.consumablePickerScene, &scenes.weaponPickerScene, &scenes.armorPickerScene,
                                    &scenes.allyPickerScene, &scenes.episodeOneCompleteScene, &scenes.gameRootScene})
      runtime.Scenes().Register(*name, [](Engine::Scene&) {});
    // The callback captures this, so a HubWorld has to stay where it was constructed. The root
    // made on the next line does not show up in the list, and tests count on it being empty until
    // the first switch.
    onLoaded = runtime.Scenes().SceneLoaded.Subscribe([this](Engine::Scene& s) { loaded.push_back(s.Name()); });
    root = &runtime.Scenes().CreateScene("GameRoot", Engine::LoadSceneMode::SINGLE);
    Engine::DiContainer& c = root->Container();
    // The directory is copied into a pointer of its own because scenes is a local that ends with
    // the constructor; the members bound below can be borrowed.
    c.Bind<Vardune::GameState::SceneDirectory>().FromInstance(std::make_shared<Vardune::GameState::SceneDirectory>(scenes));
    c.Bind<Vardune::IWorld>().FromInstance(Borrow<Vardune::IWorld>(world));
    c.Bind<Vardune::Audio::IAudioManager>().FromInstance(Borrow<Vardune::Audio::IAudioManager>(audio));
    c.Bind<Vardune::Audio::AudioManifest>().FromInstance(Borrow(manifest));
    c.Bind<Vardune::SaveLoad::GameReloader>().FromInstance(Borrow(reloader));
    c.Bind<Vardune::Conversations::PostBattleConversationQueue>().FromInstance(Borrow(queue));
    c.Bind<Vardune::WorldController>().AsSingle();
  }
  Engine::DiContainer& Container() { return root->Container(); }
  // The controller is bound as single, so repeated calls reach the same one and its state carries
  // over from one step of a test to the next.
  Vardune::WorldController& Hub() { return Container().Resolve<Vardune::WorldController>(); }
  template <class T>
  T* Bound() { return Container().TryResolve<T>(); }
  // Runs frames until pending scene loads are done.
  void Settle(int frames = 3) { runtime.RunFrames(frames); }
  std::string LastLoaded() const { return loaded.empty() ? std::string() : loaded.back(); }
};

}  // namespace VarduneTest
