#pragma once
// Services of the game root whose real code comes with the save, screen, narrative and battle
// code. Each enters the world installer now as an interface with a do-nothing stand-in (named
// Null...), so the binding order stays complete and each later piece only swaps its
// implementation in.
#include <optional>
#include <string>
#include <utility>

#include "engine/config/document.h"
#include "world/content/character.h"
#include "world/content/map_objects.h"

namespace Vardune {
class IWorld;
class WorldController;
}
namespace Vardune::GameState { class GlobalStateDirectory; class IStateProvider; }
namespace Vardune::Audio { class IAudioManager; }
namespace Vardune::World::Exploration { class ExplorationCooldown; }
namespace Vardune::Inventory { class PlayerInventory; class Loadout; }
namespace Engine { class DiContainer; }

namespace Vardune::Battles {
// The last battle's report, kept across battle scenes and saved.
class IBattleReportCache {
 public:
  virtual ~IBattleReportCache() = default;
};
class NullBattleReportCache final : public IBattleReportCache {};
}  // namespace Vardune::Battles

namespace Vardune::Conversations {
// One slot: the conversation to open after the next battle.
class IPostBattleConversationQueue {
 public:
  virtual ~IPostBattleConversationQueue() = default;
  virtual bool HasQueuedConversation() const = 0;
  virtual ConversationReference QueuedConversation() const = 0;
  virtual Character::AssetReference QueuedConversant() const = 0;
};
class NullPostBattleConversationQueue final : public IPostBattleConversationQueue {
 public:
  bool HasQueuedConversation() const override { return false; }
  ConversationReference QueuedConversation() const override { return {}; }
  Character::AssetReference QueuedConversant() const override { return {}; }
};
}  // namespace Vardune::Conversations

namespace Vardune::Conversations::TagSystem {
class ITagParser {
 public:
  virtual ~ITagParser() = default;
};
class NullTagParser final : public ITagParser {};
class IDynamicTagResolver {
 public:
  virtual ~IDynamicTagResolver() = default;
};
class NullDynamicTagResolver final : public IDynamicTagResolver {};
}  // namespace Vardune::Conversations::TagSystem

namespace Vardune::UI {
// The stack of open screens of one running game.
class IScreenStack {
 public:
  virtual ~IScreenStack() = default;
};
class NullScreenStack final : public IScreenStack {};
}  // namespace Vardune::UI

namespace Vardune::SaveLoad {

// The parsed save a game is started from, handed to the game root by the menus and the reloader.
struct SaveDocument {
  Engine::Config::Document document;
};

// A save file's name inside the "Saves" folder of the data folder.
struct SaveFileReference {
  std::string fileName;
  void Describe(Engine::Data::FieldVisitor& v) { v.Field("fileName", fileName); }
};

class IWorldSerializer {
 public:
  virtual ~IWorldSerializer() = default;
  virtual std::shared_ptr<SaveDocument> SerializeWorld(IWorld& world, WorldController& controller,
                                                       GameState::IStateProvider& globalState,
                                                       Inventory::PlayerInventory* inventory, Engine::DiContainer& container,
                                                       Audio::IAudioManager& audioManager,
                                                       World::Exploration::ExplorationCooldown& cooldown) = 0;
  // Restores an object's saved state; false when there is no save or nothing to restore.
  virtual bool DeserializeWorldObject(Engine::DataAsset* object) = 0;
  virtual bool DeserializeWorldObject(GameState::GlobalStateDirectory* directory) = 0;
  virtual bool DeserializeWorldObject(Audio::IAudioManager* audioManager) = 0;
  virtual bool DeserializeWorldObject(World::Exploration::ExplorationCooldown* cooldown) = 0;
  virtual bool DeserializeWorldObject(Battles::IBattleReportCache* cache) = 0;
  virtual bool DeserializeWorldObject(Conversations::IPostBattleConversationQueue* queue) = 0;
  // The saved place and its parent; none when absent.
  virtual std::pair<World::Overland::MapObject::AssetReference, World::Overland::MapObject::AssetReference>
  GetSavePointLocation() = 0;
  virtual bool GetWasInOverland() = 0;
};

// No save loaded: nothing is restored.
class NullWorldSerializer : public IWorldSerializer {
 public:
  std::shared_ptr<SaveDocument> SerializeWorld(IWorld&, WorldController&, GameState::IStateProvider&,
                                               Inventory::PlayerInventory*, Engine::DiContainer&, Audio::IAudioManager&,
                                               World::Exploration::ExplorationCooldown&) override {
    return std::make_shared<SaveDocument>();
  }
  bool DeserializeWorldObject(Engine::DataAsset*) override { return false; }
  bool DeserializeWorldObject(GameState::GlobalStateDirectory*) override { return false; }
  bool DeserializeWorldObject(Audio::IAudioManager*) override { return false; }
  bool DeserializeWorldObject(World::Exploration::ExplorationCooldown*) override { return false; }
  bool DeserializeWorldObject(Battles::IBattleReportCache*) override { return false; }
  bool DeserializeWorldObject(Conversations::IPostBattleConversationQueue*) override { return false; }
  std::pair<World::Overland::MapObject::AssetReference, World::Overland::MapObject::AssetReference>
  GetSavePointLocation() override {
    return {};
  }
  bool GetWasInOverland() override { return false; }
};

class IGameReloader {
 public:
  virtual ~IGameReloader() = default;
  virtual void Reload() = 0;
};
class NullGameReloader final : public IGameReloader {
 public:
  void Reload() override {}
};

class ISaveTrigger {
 public:
  virtual ~ISaveTrigger() = default;
};
class NullSaveTrigger final : public ISaveTrigger {};

// The file name a game auto-saves to; bound only for games started with a name.
struct AutoSaveSettings {
  std::string fileName;
};
class IAutoSave {
 public:
  virtual ~IAutoSave() = default;
};
class NullAutoSave final : public IAutoSave {};

}  // namespace Vardune::SaveLoad
