/*
 * Models the overland map as data assets that point at each other by reference. A Map lists its
 * locations, roads and portals; these share position and audio settings through MapObject, which
 * each subclass's Describe passes on as well. A Road also holds its nodes by value and points its
 * segments at them. Location and Road build run-time state in OnEnable, the characters present and
 * the index of stops, and Describe does not visit that state.
 */
#pragma once
// The overland map and what stands on it: locations, roads with their nodes, and portals.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "world/content/audio_clip_reference.h"
#include "world/content/character.h"
#include "world/content/world_object.h"
#include "world/state/state_variable.h"

namespace Vardune::World::Overland {

// Base of what can stand on a map. A subclass that overrides Describe has to call this one, or
// position, music and ambient sound drop out of its data.
class MapObject : public WorldObject, public ReferenceableRecord {
 public:
  using AssetReference = TypedReference<MapObject>;

  Engine::Vector2 mapPosition;
  Audio::AudioClipReference bgMusic;
  float bgMusicVolume = 1.0f;
  Audio::AudioClipReference ambientTrack;
  float ambientTrackVolume = 1.0f;

  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("mapPosition", mapPosition);
    v.Field("bgMusic", bgMusic);
    v.Field("bgMusicVolume", bgMusicVolume);
    v.Field("ambientTrack", ambientTrack);
    v.Field("ambientTrackVolume", ambientTrackVolume);
  }
};

// Stored by value in Road::nodes, so a pointer to a node holds only while that vector is
// unchanged.
class RoadNode : public Engine::DataAssetOf<RoadNode, MapObject> {
 public:
  SpriteReference backgroundSprite;  // falls back to the road's defaultNodeBGImage
  std::string regionDisplayName;
  std::string nodeDisplayName;
  ConversationReference forcedConversation;
  Character::AssetReference forcedConversant;
  ConversationReference exploreConversation;
  Character::AssetReference exploreConversant;

  void Describe(Engine::Data::FieldVisitor& v) override;
};

}  // namespace Vardune::World::Overland

namespace Vardune {

class Location : public Engine::DataAssetOf<Location, World::Overland::MapObject>, public IEnableable {
 public:
  using AssetReference = DerivedReference<Location, World::Overland::MapObject::AssetReference>;

  const std::string& DisplayName() const { return _displayName; }
  const AtlasedSpriteReference& IconSpriteAsset() const { return _iconSprite; }
  const AtlasedSpriteReference& BackgroundSpriteAsset() const { return _backgroundSprite; }
  const Engine::Color& BackgroundTintColor() const { return _backgroundTintColor; }
  const GameState::GlobalStateVariableReference& LockVariable() const { return _lockVariable; }
  bool InverseLock() const { return _inverseLock; }
  const ConversationReference& ForcedConversation() const { return _forcedConversation; }
  const ConversationReference& ExploreConversation() const { return _exploreConversation; }
  const std::vector<AssetReference>& SubLocations() const { return _subLocations; }

  // The characters present now; starts from those present at the start of a game.
  const std::vector<Character::AssetReference>& Characters() const { return _characters; }
  void SetCharacters(std::vector<Character::AssetReference> characters) { _characters = std::move(characters); }

  // Open when the lock variable is blank or its flag equals InverseLock.
  bool IsAvailable(GameState::IStateProvider& state) const;

  // Copies the authored list, so enabling again returns to it. Characters set earlier are dropped,
  // so a saved list has to be applied afterwards.
  void OnEnable() override { _characters = _charactersAtStart; }
  void Describe(Engine::Data::FieldVisitor& v) override;

 private:
  std::string _displayName;
  AtlasedSpriteReference _iconSprite;
  AtlasedSpriteReference _backgroundSprite;
  Engine::Color _backgroundTintColor{1, 1, 1, 1};
  // An invalid reference here means no lock: IsAvailable then returns true and _inverseLock plays
  // no part.
  GameState::GlobalStateVariableReference _lockVariable;
  bool _inverseLock = false;
  ConversationReference _forcedConversation;
  ConversationReference _exploreConversation;
  std::vector<AssetReference> _subLocations;
  std::vector<Character::AssetReference> _charactersAtStart;
  std::vector<Character::AssetReference> _characters;
};

}  // namespace Vardune

namespace Vardune::World::Overland {

class Road : public Engine::DataAssetOf<Road, MapObject>, public IEnableable {
 public:
  // Names the road, or one of its nodes by sub-object name.
  using AssetReference = DerivedReference<Road, MapObject::AssetReference>;
  // The EnumNames table at the end of the file repeats these numbers and names, so the two have to
  // change together.
  enum class EndType : int32_t { LOCATION = 0, PORTAL = 1, CROSSROAD = 2 };

  // One stretch of road that ends at a node. The terminus is no node, so the stretch leading to it
  // is not a Segment and has its length in terminusSegmentLength.
  struct Segment {
    int32_t length = 0;
    AssetReference assetReference;  // the node at the end of the segment
    void Describe(Engine::Data::FieldVisitor& v) {
      v.Field("length", length);
      v.Field("assetReference", assetReference);
    }
  };

  GameState::GlobalStateVariableReference lockVariable;
  AtlasedSpriteReference defaultNodeBGImage;
  EndType originType = EndType::LOCATION;
  // A reference to the base type, since an end may be a location, a portal or a crossroad;
  // originType says which.
  MapObject::AssetReference origin;
  int32_t terminusSegmentLength = 0;
  EndType terminusType = EndType::LOCATION;
  MapObject::AssetReference terminus;
  std::vector<Segment> segments;
  // The nodes themselves live here, while segments only refer to them. Their place along the road
  // comes from the order of segments, not from the order of this list.
  std::vector<RoadNode> nodes;
  // Run-time key of an end or node to its place along the road: origin -1, terminus the
  // number of segments, node i its segment index.
  std::unordered_map<std::string, int32_t> intersectionIndices;

  // The first node of that exact name, or none.
  RoadNode* GetRoadWithName(const std::string& name);
  // emplace leaves an existing key alone, so the first index registered wins: a key registered
  // with -1 and then with 2 keeps -1. Changing this to an assignment would let nodes override the
  // ends.
  void RegisterIntersection(const std::string& key, int32_t index) { intersectionIndices.emplace(key, index); }

  void OnEnable() override;
  void Describe(Engine::Data::FieldVisitor& v) override;
};

class Portal : public Engine::DataAssetOf<Portal, MapObject> {
 public:
  using AssetReference = DerivedReference<Portal, MapObject::AssetReference>;

  std::string displayName;
  // May name any kind of map object, not just another portal.
  MapObject::AssetReference destination;
  AtlasedSpriteReference icon;
  GameState::GlobalStateVariableReference lockVariable;
  ConversationReference forcedConversation;

  void Describe(Engine::Data::FieldVisitor& v) override {
    MapObject::Describe(v);
    v.Field("displayName", displayName);
    v.Field("destination", destination);
    v.Field("icon", icon);
    v.Field("lockVariable", lockVariable);
    v.Field("forcedConversation", forcedConversation);
  }
};

// Not a MapObject, so it has no position of its own. It holds references and not the places
// themselves, so each place still has to be looked up through the world.
class Map : public Engine::DataAssetOf<Map, WorldObject>, public ReferenceableRecord {
 public:
  using AssetReference = TypedReference<Map>;

  float zoomLevel = 1.0f;
  AtlasedSpriteReference mapSprite;
  Audio::AudioClipReference bgMusic;
  // MapContaining searches this list, then roads, then portals, and compares GUIDs.
  std::vector<Location::AssetReference> locations;
  std::vector<Road::AssetReference> roads;
  std::vector<Portal::AssetReference> portals;

  void Describe(Engine::Data::FieldVisitor& v) override {
    v.Field("zoomLevel", zoomLevel);
    v.Field("mapSprite", mapSprite);
    v.Field("bgMusic", bgMusic);
    v.Field("locations", locations);
    v.Field("roads", roads);
    v.Field("portals", portals);
  }
};

}  // namespace Vardune::World::Overland

template <>
struct Engine::Data::EnumNames<Vardune::World::Overland::Road::EndType> {
  // The array size is written out, so a new end type needs a larger size here as well as its own
  // pair.
  static constexpr std::array<EnumName, 3> values{{{0, "LOCATION"}, {1, "PORTAL"}, {2, "CROSSROAD"}}};
};
