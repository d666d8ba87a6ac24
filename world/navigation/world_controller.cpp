/*
 * Turns requests to show a screen into scheduled routines that prepare the container and then load
 * a scene. Public calls pack their arguments by value into two closures, one that binds records
 * and one that names the scene, and SwitchStates hands both to the scheduler. The location and
 * road records bound this way are read back when a conversation, battle or overlay closes, to
 * decide which screen comes next. Audio is changed either at the call or inside the binding
 * closure, so some sounds change before the world has finished loading.
 */
#include "world/navigation/world_controller.h"

namespace Vardune {

using Conversations::ConversationStartParams;
using Locations::ExploreDisplayArgs;
using Locations::LocationDisplayArgs;
using World::Overland::MapObject;
using World::Overland::OverlandViewArgs;
using World::Overland::Road;
using World::Overland::RoadNode;

WorldController::WorldController(Engine::RoutineScheduler& kernel, Engine::DiContainer& container,
                                 GameState::SceneDirectory& sceneDirectory, IWorld& world,
                                 Audio::IAudioManager& audioManager, Audio::AudioManifest& audioManifest,
                                 SaveLoad::IGameReloader& gameReloader,
                                 Conversations::IPostBattleConversationQueue& postBattleConversationQueue,
                                 Engine::SceneManager& scenes)
    : _kernel(kernel),
      _container(container),
      _sceneDirectory(sceneDirectory),
      _world(world),
      _audioManager(audioManager),
      _audioManifest(audioManifest),
      _gameReloader(gameReloader),
      _postBattleConversationQueue(postBattleConversationQueue),
      _scenes(scenes) {}

WorldController::~WorldController() { Dispose(); }

// The destructor calls this too, so the flag turns a second call into a no-op.
void WorldController::Dispose() {
  if (_disposed) return;
  _disposed = true;
  // Waiting switches hold closures over this object; stopping them by the owner given to Start
  // keeps them from running after it is gone.
  _kernel.StopAll(this);
}

void WorldController::SwitchStates(Rebind rebind, std::function<std::string()> sceneName) {
  if (_disposed) return;
  _kernel.Start(SwitchRoutine(std::move(rebind), std::move(sceneName)), this);
}

// Both closures are taken by value because the coroutine can stay suspended long after the caller
// has returned.
Engine::Routine WorldController::SwitchRoutine(Rebind rebind, std::function<std::string()> sceneName) {
  while (!_world.IsLoaded()) co_await Engine::NextFrame{};
  // The binding runs before the name is asked for: OpenLocation by reference fills in its scene
  // name during the binding and would load an empty name the other way round.
  if (rebind) rebind();
  _scenes.Load(sceneName(), Engine::LoadSceneMode::ADDITIVE);
}

void WorldController::PlayPlaceAudio(const MapObject& place) {
  _audioManager.ChangeBackgroundMusic(place.bgMusic, place.bgMusicVolume, false);
  _audioManager.ChangeAmbientTrack(place.ambientTrack, place.ambientTrackVolume, false);
}

void WorldController::NoMusic() { _audioManager.ChangeBackgroundMusic({}, 1.0f, false); }

// Picks the sound from where the player stands. A bound location wins, and a record with a null
// location leaves the audio unchanged. Otherwise the current map location is looked up, and a road
// is narrowed to the node named by the reference's sub-object.
void WorldController::PlayConversationAudio() {
  if (auto* args = _container.TryResolve<LocationDisplayArgs>()) {
    if (args->location) PlayPlaceAudio(*args->location);
    return;
  }
  if (_container.TryResolve<OverlandViewArgs>()) {
    MapObject* place = _world.GetWorldObject<MapObject>(_currentMapLocation, false);
    if (auto* road = dynamic_cast<Road*>(place)) {
      if (RoadNode* node = road->GetRoadWithName(_currentMapLocation.SubObjectName())) {
        PlayPlaceAudio(*node);
      } else {
        NoMusic();
      }
    } else if (place) {
      PlayPlaceAudio(*place);
    } else {
      NoMusic();
    }
    return;
  }
  NoMusic();
}

// Unlike PlayConversationAudio, this leaves the audio alone when the place is unset or not found,
// and a road without the named node plays the road's own tracks instead of stopping the music.
void WorldController::PlayOverlandBattleEndAudio() {
  if (!_currentMapLocation.RuntimeKeyIsValid()) return;
  MapObject* place = _world.GetWorldObject<MapObject>(_currentMapLocation, false);
  if (!place) return;
  if (auto* road = dynamic_cast<Road*>(place)) {
    RoadNode* node = road->GetRoadWithName(_currentMapLocation.SubObjectName());
    PlayPlaceAudio(node ? static_cast<MapObject&>(*node) : static_cast<MapObject&>(*road));
    return;
  }
  _audioManager.ChangeBackgroundMusic(place->bgMusic, place->bgMusicVolume, false);
  _audioManager.ChangeAmbientTrack({}, 1.0f, false);
}

void WorldController::OpenConversation(const ConversationReference& conversation, const Character::AssetReference& conversant,
                                       bool delayBeforeStarting) {
  // An invalid reference means there is no conversation to show, so callers can pass an unset one
  // and land on the map.
  if (!conversation.RuntimeKeyIsValid()) {
    OpenOverland();
    return;
  }
  SwitchStates(
      [this, conversation, conversant, delayBeforeStarting] {
        RebindRecord<ConversationStartParams>(ConversationStartParams{conversation, conversant, delayBeforeStarting});
        PlayConversationAudio();
      },
      [this] { return _sceneDirectory.conversationScene; });
}

// Returns to the place the records name, checking the location before the road. Only the location
// branch restarts the place's audio.
void WorldController::ExitConversation() {
  if (auto* args = _container.TryResolve<LocationDisplayArgs>()) {
    if (args->location) PlayPlaceAudio(*args->location);
    SwitchStates(nullptr, [this] { return _sceneDirectory.locationScene; });
  } else if (_container.HasBinding<ExploreDisplayArgs>()) {
    SwitchStates(nullptr, [this] { return _sceneDirectory.explorationScene; });
  } else {
    OpenOverland();
  }
}

// The outcome handling travels in the battleCompleted callback, so the controller keeps no state
// of its own while the battle runs. Arguments are copied because the caller's references may be
// gone once the world has loaded.
void WorldController::OpenBattle(const Character::AssetReference& opponent, const ConversationReference& postBattleConversation,
                                 const Character::AssetReference& postBattleConversant,
                                 const Audio::AudioClipReference& musicOverride, bool reloadGameOnDefeat, bool allowEscape,
                                 bool infiniteSpecialMode, int32_t startingSpecialPoints) {
  SwitchStates(
      [=, this] {
        // What follows the battle is chosen now, when the battle screen is switched to.
        std::function<void()> proceed;
        // The caller's conversation comes first, then a queued one, then a plain exit. Since the
        // queue is read here, a conversation queued while the battle runs does not change what
        // follows it.
        if (postBattleConversation.RuntimeKeyIsValid()) {
          proceed = [this, postBattleConversation, postBattleConversant] {
            OpenConversation(postBattleConversation, postBattleConversant, false);
          };
        } else if (_postBattleConversationQueue.HasQueuedConversation()) {
          ConversationReference queued = _postBattleConversationQueue.QueuedConversation();
          Character::AssetReference queuedConversant = _postBattleConversationQueue.QueuedConversant();
          proceed = [this, queued, queuedConversant] { OpenConversation(queued, queuedConversant, false); };
        } else {
          proceed = [this] { ExitBattle(); };
        }
        Battles::StartBattleParams params;
        params.opponentCharacter = opponent;
        params.music = musicOverride;
        params.allowEscape = allowEscape;
        params.infiniteSpecialMode = infiniteSpecialMode;
        params.startingSpecialPoints = startingSpecialPoints;
        // With reloadGameOnDefeat set, a result of 2 reloads the game and skips proceed, so no
        // conversation opens; with it unset, the same 2 goes on to proceed.
        params.battleCompleted = [this, reloadGameOnDefeat, proceed](Battles::Battle&, int32_t result) {
          if (reloadGameOnDefeat && result == Battles::PLAYER_DEFEAT_RESULT) {
            _gameReloader.Reload();
          } else {
            proceed();
          }
        };
        RebindRecord<Battles::StartBattleParams>(std::move(params));
      },
      [this] { return _sceneDirectory.battleScene; });
}

// Audio changes at once, ahead of the scene switch. On a road it is the road's own audio, not the
// node's.
void WorldController::ExitBattle() {
  if (auto* args = _container.TryResolve<LocationDisplayArgs>()) {
    if (args->location) PlayPlaceAudio(*args->location);
    SwitchStates(nullptr, [this] { return _sceneDirectory.locationScene; });
  } else if (auto* explore = _container.TryResolve<ExploreDisplayArgs>()) {
    if (explore->road) PlayPlaceAudio(*explore->road);
    SwitchStates(nullptr, [this] { return _sceneDirectory.explorationScene; });
  } else {
    PlayOverlandBattleEndAudio();
    OpenOverland();
  }
}

// A forced conversation is bound even if the caller is going to skip it, and it has no conversant.
// Without one, an earlier conversation record stays bound.
void WorldController::RebindLocation(Location* location, Location* parent) {
  RebindRecord<LocationDisplayArgs>(LocationDisplayArgs{location, parent});
  if (location && location->ForcedConversation().RuntimeKeyIsValid())
    RebindRecord<ConversationStartParams>(ConversationStartParams{location->ForcedConversation(), {}, false});
}

// For callers that already hold the objects: scene and audio are settled at once and only the
// binding waits. The record stores raw pointers, so the objects must outlive it.
void WorldController::OpenLocation(Location* location, Location* parent, bool skipForcedConversation) {
  if (!location) return;
  // With a parent, the map position is the parent's: for a location B inside A, the map is later
  // given A.
  _currentMapLocation = MapObjectReference(parent ? parent->OwnReference() : location->OwnReference());
  PlayPlaceAudio(*location);
  bool forced = location->ForcedConversation().RuntimeKeyIsValid();
  std::string scene = !skipForcedConversation && forced ? _sceneDirectory.conversationScene : _sceneDirectory.locationScene;
  SwitchStates([this, location, parent] { RebindLocation(location, parent); }, [scene] { return scene; });
}

// Works from references, so the objects are looked up only after the wait for the world. The scene
// depends on that lookup, which is why it is decided in the binding closure.
void WorldController::OpenLocation(const Location::AssetReference& location, const Location::AssetReference* parent,
                                   bool skipForcedConversation) {
  _currentMapLocation = parent ? MapObjectReference(*parent) : MapObjectReference(location);
  // The parent is copied because the caller's pointer need not stay valid until the routine runs.
  std::optional<Location::AssetReference> parentReference;
  if (parent) parentReference = *parent;
  auto scene = std::make_shared<std::string>();
  SwitchStates(
      [this, location, parentReference, skipForcedConversation, scene] {
        Location* resolved = _world.GetWorldObject<Location>(location, false);
        if (!resolved) {
          // Nothing to show: no empty location record is left behind, and the map opens instead.
          _container.Unbind<ExploreDisplayArgs>();
          _container.Unbind<LocationDisplayArgs>();
          RebindRecord<OverlandViewArgs>(OverlandViewArgs{_currentMapLocation});
          *scene = _sceneDirectory.overlandScene;
          return;
        }
        Location* resolvedParent = parentReference ? _world.GetWorldObject<Location>(*parentReference, false) : nullptr;
        RebindLocation(resolved, resolvedParent);
        PlayPlaceAudio(*resolved);
        bool forced = resolved->ForcedConversation().RuntimeKeyIsValid();
        *scene = !skipForcedConversation && forced ? _sceneDirectory.conversationScene : _sceneDirectory.locationScene;
      },
      [scene] { return *scene; });
}

void WorldController::OpenExploration(Road* road, RoadNode* node, bool skipForcedConversation) {
  // The node may be null; explore is then false, which also guards the dereferences in the
  // closure.
  bool explore = node && node->exploreConversation.RuntimeKeyIsValid();
  std::string scene = !skipForcedConversation && explore ? _sceneDirectory.conversationScene : _sceneDirectory.explorationScene;
  SwitchStates(
      [this, road, node, explore] {
        // Bound even when the conversation scene is loaded, so that ExitConversation can go on to
        // the exploration scene when no location is bound.
        RebindRecord<ExploreDisplayArgs>(ExploreDisplayArgs{road, node});
        if (explore)
          RebindRecord<ConversationStartParams>(ConversationStartParams{node->exploreConversation, node->exploreConversant, false});
      },
      [scene] { return scene; });
}

// Dropping both place records makes later exits take their map branch. The map location is read
// when the closure runs, so a change made during the wait is still picked up.
void WorldController::OpenOverland() {
  SwitchStates(
      [this] {
        _container.Unbind<ExploreDisplayArgs>();
        _container.Unbind<LocationDisplayArgs>();
        RebindRecord<OverlandViewArgs>(OverlandViewArgs{_currentMapLocation});
      },
      [this] { return _sceneDirectory.overlandScene; });
}

// The place records stay bound, which lets CloseOverlay return to where the player was.
void WorldController::OpenJournal() {
  SwitchStates(nullptr, [this] { return _sceneDirectory.journalScene; });
}

void WorldController::OpenParty(int32_t openToLoadout, float scrollPosition) {
  SwitchStates([this, openToLoadout,
                scrollPosition] { RebindRecord<Inventory::UI::PartiesPanelArgs>(Inventory::UI::PartiesPanelArgs{openToLoadout, scrollPosition}); },
               [this] { return _sceneDirectory.partyScene; });
}

// The scene pointer is dereferenced after the wait, so it must point at a string that lives on,
// such as a member of the scene directory. The tap sound does not wait for the world.
void WorldController::OpenPicker(const std::string* scene, const Engine::AssetReference& itemToReplace, int32_t loadoutIndex,
                                 float scrollPositionCache, bool allyIsOwner) {
  _audioManager.PlayOneShot(_audioManifest.tap, 1.0f);
  SwitchStates(
      [this, itemToReplace, loadoutIndex, scrollPositionCache, allyIsOwner] {
        RebindRecord<Inventory::UI::PickerListArgs>(
            Inventory::UI::PickerListArgs{itemToReplace, loadoutIndex, scrollPositionCache, allyIsOwner});
      },
      [scene] { return *scene; });
}

void WorldController::CloseOverlay() {
  if (_container.HasBinding<LocationDisplayArgs>()) {
    SwitchStates(nullptr, [this] { return _sceneDirectory.locationScene; });
  } else if (_container.HasBinding<ExploreDisplayArgs>()) {
    SwitchStates(nullptr, [this] { return _sceneDirectory.explorationScene; });
  } else {
    OpenOverland();
  }
}

void WorldController::OpenEpisodeOneCompleteScene() {
  SwitchStates(nullptr, [this] { return _sceneDirectory.episodeOneCompleteScene; });
}

// Changes where the player stands without loading a scene. A parent pointer to an invalid
// reference counts as no parent: the map location is then the location itself and the record's
// parent is null.
void WorldController::MoveToLocation(const Location::AssetReference& location, const Location::AssetReference* parent) {
  bool parentValid = parent && parent->RuntimeKeyIsValid();
  _currentMapLocation = parentValid ? MapObjectReference(*parent) : MapObjectReference(location);
  Location* resolved = _world.GetWorldObject<Location>(location, false);
  if (!resolved) {
    // Without this, later exits would return to the place left behind. The map location keeps its
    // new value.
    _container.Unbind<LocationDisplayArgs>();
    return;
  }
  Location* resolvedParent = parentValid ? _world.GetWorldObject<Location>(*parent, false) : nullptr;
  RebindLocation(resolved, resolvedParent);
}

// An unknown place updates only the map location and leaves the records alone. A location is
// passed to the other overload by its asset GUID, without a parent.
void WorldController::MoveToLocation(const MapObjectReference& place) {
  _currentMapLocation = place;
  MapObject* object = _world.GetWorldObject<MapObject>(place, false);
  if (!object) return;
  if (dynamic_cast<Location*>(object)) {
    MoveToLocation(Location::AssetReference(place.AssetGUID()), nullptr);
    return;
  }
  // The player now stands on the map: neither an earlier location nor a road node is where they are.
  _container.Unbind<LocationDisplayArgs>();
  _container.Unbind<ExploreDisplayArgs>();
  if (auto* road = dynamic_cast<Road*>(object)) {
    // The sub-object name selects the node. Its forced conversation is only bound here; no scene
    // is loaded.
    RoadNode* node = road->GetRoadWithName(place.SubObjectName());
    if (node && node->forcedConversation.RuntimeKeyIsValid())
      RebindRecord<ConversationStartParams>(ConversationStartParams{node->forcedConversation, node->forcedConversant, false});
  }
}

}  // namespace Vardune
