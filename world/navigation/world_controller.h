/*
 * Declares the calls that open and leave screens, which funnel into one private switch step. The
 * records bound in the container double as the memory of where the player is: leaving a
 * conversation, battle or overlay looks for a location record, then a road record, and otherwise
 * falls back to the map. The current map location is the other shared state, feeding the map's
 * record and the choice of audio. The MoveToLocation calls update this state without loading a
 * scene, so a later call has to show the result.
 */
#pragma once
// The navigation hub: the only component that moves the player between the game's screens.
// Each switch waits until the world is loaded, rebinds the next screen's hand-off record in the
// game-root context and loads that screen's scene on top of the game root.
#include <functional>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/di/container.h"
#include "world/audio/audio_manager.h"
#include "world/audio/audio_manifest.h"
#include "world/content/i_world.h"
#include "world/content/map_objects.h"
#include "world/installers/pending_services.h"
#include "world/navigation/hand_off_records.h"
#include "world/navigation/scene_directory.h"

namespace Vardune {

class WorldController final : public Engine::IDisposable {
 public:
  using MapObjectReference = World::Overland::MapObject::AssetReference;
  using Dependencies =
      Engine::Deps<Engine::RoutineScheduler&, Engine::DiContainer&, GameState::SceneDirectory&, IWorld&,
                   Audio::IAudioManager&, Audio::AudioManifest&, SaveLoad::IGameReloader&,
                   Conversations::IPostBattleConversationQueue&, Engine::SceneManager&>;

  WorldController(Engine::RoutineScheduler& kernel, Engine::DiContainer& container, GameState::SceneDirectory& sceneDirectory,
                  IWorld& world, Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest,
                  SaveLoad::IGameReloader& gameReloader,
                  Conversations::IPostBattleConversationQueue& postBattleConversationQueue, Engine::SceneManager& scenes);
  ~WorldController() override;
  WorldController(const WorldController&) = delete;
  WorldController& operator=(const WorldController&) = delete;

  void OpenConversation(const ConversationReference& conversation, const Character::AssetReference& conversant,
                        bool delayBeforeStarting);
  void ExitConversation();
  void OpenBattle(const Character::AssetReference& opponent, const ConversationReference& postBattleConversation,
                  const Character::AssetReference& postBattleConversant, const Audio::AudioClipReference& musicOverride,
                  bool reloadGameOnDefeat, bool allowEscape, bool infiniteSpecialMode, int32_t startingSpecialPoints);
  void ExitBattle();
  // Takes objects already resolved and ignores a null location. The overload below takes
  // references and opens the map when the location cannot be found.
  void OpenLocation(Location* location, Location* parent, bool skipForcedConversation);
  void OpenLocation(const Location::AssetReference& location, const Location::AssetReference* parent,
                    bool skipForcedConversation);
  void OpenExploration(World::Overland::Road* road, World::Overland::RoadNode* node, bool skipForcedConversation);
  void ExitExploration() { OpenOverland(); }
  void OpenOverland();
  void OpenJournal();
  void OpenParty(int32_t openToLoadout, float scrollPosition);
  template <class T>
  void OpenItemPicker(const T& itemToReplace, int32_t loadoutIndex, float scrollPositionCache, bool isSpecial,
                      bool allyIsOwner);
  void CloseOverlay();
  void OpenEpisodeOneCompleteScene();

  void MoveToLocation(const Location::AssetReference& location, const Location::AssetReference* parent);
  void MoveToLocation(const MapObjectReference& place);
  // Sets the map position alone; the bound place records do not change, in contrast to
  // MoveToLocation.
  void SetLocation(const MapObjectReference& place) { _currentMapLocation = place; }
  // The reference is to the live member, so a caller that needs the present value after a later
  // move must copy it.
  const MapObjectReference& GetMapLocation() const { return _currentMapLocation; }

  void Dispose() override;

 private:
  using Rebind = std::function<void()>;
  // rebind may be null; sceneName must be callable and is invoked after rebind has run.
  void SwitchStates(Rebind rebind, std::function<std::string()> sceneName);
  Engine::Routine SwitchRoutine(Rebind rebind, std::function<std::string()> sceneName);
  void OpenPicker(const std::string* scene, const Engine::AssetReference& itemToReplace, int32_t loadoutIndex,
                  float scrollPositionCache, bool allyIsOwner);
  // T is named by the caller and V is deduced. Each call makes a new instance instead of writing
  // into the bound one, so a holder of the earlier record sees no change.
  template <class T, class V>
  void RebindRecord(V value) {
    _container.Rebind<T>().FromInstance(std::make_shared<T>(std::move(value)));
  }
  void RebindLocation(Location* location, Location* parent);
  void PlayPlaceAudio(const World::Overland::MapObject& place);
  void PlayConversationAudio();
  void PlayOverlandBattleEndAudio();
  void NoMusic();

  // None of these references are owned. The scheduler must still be alive when the controller is
  // destroyed, because Dispose calls it.
  Engine::RoutineScheduler& _kernel;
  Engine::DiContainer& _container;
  GameState::SceneDirectory& _sceneDirectory;
  IWorld& _world;
  Audio::IAudioManager& _audioManager;
  Audio::AudioManifest& _audioManifest;
  SaveLoad::IGameReloader& _gameReloader;
  Conversations::IPostBattleConversationQueue& _postBattleConversationQueue;
  Engine::SceneManager& _scenes;
  MapObjectReference _currentMapLocation;
  bool _disposed = false;
};

// Chooses the picker from the reference type at compile time. isSpecial matters for rune cards
// alone: true gives the special picker, false the rune picker. A pointer to the directory's member
// is passed on, so the name is read when the switch is carried out.
template <class T>
void WorldController::OpenItemPicker(const T& itemToReplace, int32_t loadoutIndex, float scrollPositionCache,
                                     bool isSpecial, bool allyIsOwner) {
  const std::string* scene = nullptr;
  if constexpr (std::is_same_v<T, RuneCard::AssetReference>) {
    scene = isSpecial ? &_sceneDirectory.specialPickerScene : &_sceneDirectory.runePickerScene;
  } else if constexpr (std::is_same_v<T, Consumables::Consumable::AssetReference>) {
    scene = &_sceneDirectory.consumablePickerScene;
  } else if constexpr (std::is_same_v<T, Weapon::AssetReference>) {
    scene = &_sceneDirectory.weaponPickerScene;
  } else if constexpr (std::is_same_v<T, Armor::AssetReference>) {
    scene = &_sceneDirectory.armorPickerScene;
  } else if constexpr (std::is_same_v<T, Character::AssetReference>) {
    scene = &_sceneDirectory.allyPickerScene;
  }
  // A type outside the five kinds above leaves the pointer null, and the call ends without a
  // switch or the tap sound.
  if (!scene) return;
  OpenPicker(scene, itemToReplace, loadoutIndex, scrollPositionCache, allyIsOwner);
}

}  // namespace Vardune
