#pragma once
// What the save writer and reader need of the game-root services whose data a save holds.
// Each service implements the matching interface (and is bound under it where the serializer
// looks it up in the container): the audio manager, the navigation hub, the location screen's
// hand-off record, the inventory, the battle report cache, the post-battle conversation queue
// and the exploration cooldown. The operation names are those of the services themselves.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/config/document.h"
#include "engine/core/event.h"
#include "world/content/audio_clip_reference.h"
#include "world/content/character.h"
#include "world/content/key_item.h"
#include "world/content/map_objects.h"
#include "world/inventory/loadout.h"

namespace Vardune::SaveLoad {

// The two tracks and their locks (the audio manager).
class ISavedAudio {
 public:
  virtual ~ISavedAudio() = default;
  virtual Audio::AudioClipReference CurrentMusic() const = 0;
  virtual Audio::AudioClipReference CurrentAmbientTrack() const = 0;
  virtual bool BackgroundMusicIsLocked() const = 0;
  virtual void SetBackgroundMusicIsLocked(bool locked) = 0;
  virtual bool AmbientTrackIsLocked() const = 0;
  virtual void SetAmbientTrackIsLocked(bool locked) = 0;
  virtual void ChangeBackgroundMusic(const Audio::AudioClipReference& clip, float volume, bool restartIfSameTrack) = 0;
  virtual void ChangeAmbientTrack(const Audio::AudioClipReference& clip, float volume, bool restartIfSameTrack) = 0;
};

// The player's current place on the overland map (the navigation hub).
class ISavedPlace {
 public:
  virtual ~ISavedPlace() = default;
  virtual World::Overland::MapObject::AssetReference GetMapLocation() const = 0;
};

// The location screen's hand-off record, bound while the player is inside a location.
class ISavedLocationDisplay {
 public:
  virtual ~ISavedLocationDisplay() = default;
  virtual Location* DisplayedLocation() const = 0;
  virtual Location* DisplayedParentLocation() const = 0;
};

// The owned items and the loadouts (the player inventory).
class ISavedInventory {
 public:
  virtual ~ISavedInventory() = default;
  virtual std::vector<Weapon::AssetReference>& AllWeapons() = 0;
  virtual std::vector<Armor::AssetReference>& AllArmor() = 0;
  virtual std::vector<RuneCard::AssetReference>& AllRuneCards() = 0;
  virtual std::vector<Consumables::Consumable::AssetReference>& AllConsumables() = 0;
  virtual std::vector<Inventory::KeyItem::AssetReference>& AllKeyItems() = 0;
  virtual std::vector<Character::AssetReference>& AllAllies() = 0;
  virtual int32_t GetLoadoutCount() const = 0;
  virtual const Inventory::Loadout& GetLoadout(int32_t index) const = 0;
};

// The last battle report, field for field.
struct SavedBattleReport {
  bool isValid = false;
  Character::AssetReference playerAlly;
  Character::AssetReference opponent;
  Character::AssetReference opponentAlly;
  int32_t result = 0;
  int32_t turnCount = 0;
  bool playerUsedSpecialAbility = false;
};

class ISavedBattleReportCache {
 public:
  virtual ~ISavedBattleReportCache() = default;
  virtual SavedBattleReport GetSavedReport() const = 0;
  virtual void RestoreSavedReport(const SavedBattleReport& report) = 0;
};

class ISavedConversationQueue {
 public:
  virtual ~ISavedConversationQueue() = default;
  virtual bool HasQueuedConversation() const = 0;
  virtual std::pair<ConversationReference, Character::AssetReference> GetQueuedConversationAndConversant() const = 0;
  virtual void EnqueueConversation(const ConversationReference& conversation,
                                   const Character::AssetReference& conversant) = 0;
};

// The exploration cooldown writes and reads its own section ("Explore").
class ISavedExplorationCooldown {
 public:
  virtual ~ISavedExplorationCooldown() = default;
  virtual void WriteDataToSection(Engine::Config::Section& section) const = 0;
  virtual void ReadDataFromSectin(const Engine::Config::Section& section) = 0;
};

// A screen whose activation auto-saves (the screen root): ACTIVE once its activation finished.
class IActivatableScreen {
 public:
  virtual ~IActivatableScreen() = default;
  virtual bool IsScreenActive() const = 0;
  virtual Engine::Event<>& ScreenActivateComplete() = 0;
};

}  // namespace Vardune::SaveLoad
