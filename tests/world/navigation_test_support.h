#pragma once
// A game root for hub and start-up tests: a world whose loading the test controls, an audio
// manager that records requests, and every screen scene registered empty so loads are seen.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/di/container.h"
#include "world/navigation/world_controller.h"
#include "world_test_support.h"

namespace VarduneTest {

class LoadingWorld : public FakeWorld {
 public:
  bool loaded = true;
  bool IsLoaded() const override { return loaded; }
};

class RecordingAudio : public Vardune::Audio::IAudioManager {
 public:
  std::vector<std::string> requests;  // "music:GUID@volume", "ambient:GUID@volume", "oneshot:GUID"
  bool musicLocked = false, ambientLocked = false;

  std::optional<Vardune::Audio::AudioClipReference> CurrentMusic() const override { return {}; }
  std::optional<Vardune::Audio::AudioClipReference> CurrentAmbientTrack() const override { return {}; }
  bool BackgroundMusicIsLocked() const override { return musicLocked; }
  void SetBackgroundMusicIsLocked(bool l) override { musicLocked = l; }
  bool AmbientTrackIsLocked() const override { return ambientLocked; }
  void SetAmbientTrackIsLocked(bool l) override { ambientLocked = l; }
  float SystemVolume() const override { return 1; }
  void SetSystemVolume(float) override {}
  bool GetMusicIsMuted() const override { return false; }
  void ToggleMusicIsMuted(bool) override {}
  void ChangeBackgroundMusic(const Vardune::Audio::AudioClipReference& c, float v, bool) override {
    requests.push_back("music:" + c.AssetGUID() + "@" + Volume(v));
  }
  void ChangeAmbientTrack(const Vardune::Audio::AudioClipReference& c, float v, bool) override {
    requests.push_back("ambient:" + c.AssetGUID() + "@" + Volume(v));
  }
  void PlayOneShot(const Vardune::Audio::AudioClipReference& c, float) override { requests.push_back("oneshot:" + c.AssetGUID()); }
  void PlayOneShot(std::shared_ptr<Vardune::Audio::PlayableClip>, float) override {}
  Vardune::Audio::IAudioSource& GetPooledSource() override { std::abort(); }
  void ReleasePooledSource(Vardune::Audio::IAudioSource&) override {}

 private:
  static std::string Volume(float v) {
    std::string s = std::to_string(v);
    return s.substr(0, s.find('.') + 2);
  }
};

class FakeQueue : public Vardune::Conversations::IPostBattleConversationQueue {
 public:
  Vardune::ConversationReference conversation;
  Vardune::Character::AssetReference conversant;
  bool HasQueuedConversation() const override { return conversation.RuntimeKeyIsValid(); }
  Vardune::ConversationReference QueuedConversation() const override { return conversation; }
  Vardune::Character::AssetReference QueuedConversant() const override { return conversant; }
};

class CountingReloader : public Vardune::SaveLoad::IGameReloader {
 public:
  int reloads = 0;
  void Reload() override { ++reloads; }
};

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

template <class T>
std::shared_ptr<T> Borrow(T& object) {
  return std::shared_ptr<T>(&object, [](T*) {});
}

// The game root with the hub bound; scenes loaded on top are recorded by name.
struct HubWorld {
  Engine::Runtime runtime;
  LoadingWorld world;
  RecordingAudio audio;
  FakeQueue queue;
  CountingReloader reloader;
  Vardune::Audio::AudioManifest manifest;
  std::vector<std::string> loaded;
  Engine::Subscription onLoaded;
  Engine::Scene* root = nullptr;

  HubWorld() {
    Vardune::GameState::SceneDirectory scenes = TestScenes();
    for (const std::string* name : {&scenes.battleScene, &scenes.conversationScene, &scenes.locationScene,
                                    &scenes.explorationScene, &scenes.overlandScene, &scenes.journalScene,
                                    &scenes.partyScene, &scenes.runePickerScene, &scenes.specialPickerScene,
                                    &scenes.consumablePickerScene, &scenes.weaponPickerScene, &scenes.armorPickerScene,
                                    &scenes.allyPickerScene, &scenes.episodeOneCompleteScene})
      runtime.Scenes().Register(*name, [](Engine::Scene&) {});
    onLoaded = runtime.Scenes().SceneLoaded.Subscribe([this](Engine::Scene& s) { loaded.push_back(s.Name()); });
    root = &runtime.Scenes().CreateScene("GameRoot", Engine::LoadSceneMode::SINGLE);
    Engine::DiContainer& c = root->Container();
    c.Bind<Vardune::GameState::SceneDirectory>().FromInstance(std::make_shared<Vardune::GameState::SceneDirectory>(scenes));
    c.Bind<Vardune::IWorld>().FromInstance(Borrow<Vardune::IWorld>(world));
    c.Bind<Vardune::Audio::IAudioManager>().FromInstance(Borrow<Vardune::Audio::IAudioManager>(audio));
    c.Bind<Vardune::Audio::AudioManifest>().FromInstance(Borrow(manifest));
    c.Bind<Vardune::SaveLoad::IGameReloader>().FromInstance(Borrow<Vardune::SaveLoad::IGameReloader>(reloader));
    c.Bind<Vardune::Conversations::IPostBattleConversationQueue>().FromInstance(
        Borrow<Vardune::Conversations::IPostBattleConversationQueue>(queue));
    c.Bind<Vardune::WorldController>().AsSingle();
  }
  Engine::DiContainer& Container() { return root->Container(); }
  Vardune::WorldController& Hub() { return Container().Resolve<Vardune::WorldController>(); }
  template <class T>
  T* Bound() { return Container().TryResolve<T>(); }
  // Runs frames until pending scene loads are done.
  void Settle(int frames = 3) { runtime.RunFrames(frames); }
  std::string LastLoaded() const { return loaded.empty() ? std::string() : loaded.back(); }
};

}  // namespace VarduneTest
