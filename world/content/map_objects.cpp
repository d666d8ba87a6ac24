/*
 * Passes map content through field visitors, finds road nodes by name, numbers the stops along a
 * road and decides whether a location is open. Road::OnEnable works from the origin, terminus and
 * segments that Describe visits, so it has to run again if those change. Location::IsAvailable
 * asks the game state on each call and stores nothing.
 */
#include "world/content/map_objects.h"

namespace Vardune::World::Overland {

void RoadNode::Describe(Engine::Data::FieldVisitor& v) {
  // A node lives inside its road's asset, so its object name travels with its fields.
  std::string name = Name();
  v.Field("name", name);
  // The visitor works on a local copy, so a name it read has to be put back here.
  SetName(name);
  MapObject::Describe(v);
  v.Field("backgroundSprite", backgroundSprite);
  v.Field("regionDisplayName", regionDisplayName);
  v.Field("nodeDisplayName", nodeDisplayName);
  v.Field("forcedConversation", forcedConversation);
  v.Field("forcedConversant", forcedConversant);
  v.Field("exploreConversation", exploreConversation);
  v.Field("exploreConversant", exploreConversant);
}

RoadNode* Road::GetRoadWithName(const std::string& name) {
  for (RoadNode& node : nodes)
    if (node.Name() == name) return &node;
  return nullptr;
}

// With three segments the origin gets -1, the nodes 0, 1 and 2, and the terminus 3. The ends go in
// first and the first index for a key stays, so a segment sharing a key with an end does not
// replace the end's index.
void Road::OnEnable() {
  intersectionIndices = {};
  if (!origin.AssetGUID().empty()) RegisterIntersection(origin.RuntimeKey(), -1);
  if (!terminus.AssetGUID().empty()) RegisterIntersection(terminus.RuntimeKey(), static_cast<int32_t>(segments.size()));
  for (size_t i = 0; i < segments.size(); ++i)
    RegisterIntersection(segments[i].assetReference.RuntimeKey(), static_cast<int32_t>(i));
}

void Road::Describe(Engine::Data::FieldVisitor& v) {
  MapObject::Describe(v);
  v.Field("lockVariable", lockVariable);
  v.Field("defaultNodeBGImage", defaultNodeBGImage);
  v.Field("originType", originType);
  v.Field("origin", origin);
  v.Field("terminusSegmentLength", terminusSegmentLength);
  v.Field("terminusType", terminusType);
  v.Field("terminus", terminus);
  v.Field("segments", segments);
  v.Field("nodes", nodes);
}

}  // namespace Vardune::World::Overland

namespace Vardune {

bool Location::IsAvailable(GameState::IStateProvider& state) const {
  if (!_lockVariable.IsValid()) return true;
  // With _inverseLock false, a true flag closes the location and a false one opens it; with
  // _inverseLock true it is the other way round.
  return state.GetStateVariable(_lockVariable.id).BooleanValue() == _inverseLock;
}

void Location::Describe(Engine::Data::FieldVisitor& v) {
  MapObject::Describe(v);
  v.Field("_displayName", _displayName);
  v.Field("_iconSprite", _iconSprite);
  v.Field("_backgroundSprite", _backgroundSprite);
  v.Field("_backgroundTintColor", _backgroundTintColor);
  v.Field("_lockVariable", _lockVariable);
  v.Field("_inverseLock", _inverseLock);
  v.Field("_forcedConversation", _forcedConversation);
  v.Field("_exploreConversation", _exploreConversation);
  v.Field("_subLocations", _subLocations);
  v.Field("_charactersAtStart", _charactersAtStart);
}

}  // namespace Vardune
