#pragma once
// Consumable cards and the buffs they lay on characters in battle.
#include <memory>
#include <string>
#include <vector>

#include "narrative/nodes/constrained_node_graph.h"
#include "world/content/world_object.h"

namespace Vardune {
class ICharacter;
class IWorld;
}  // namespace Vardune
namespace Vardune::Battles { class BattleBuffDetailTracker; }

namespace Vardune::Consumables {

class BuffProcessor;

class IBuff {
 public:
  virtual ~IBuff() = default;
  virtual int32_t TurnsRemaining() const = 0;
  virtual void SetTurnsRemaining(int32_t turns) = 0;
  // The lasting part: added to the owner's buffed values on every recalculation.
  virtual void ApplyBuffEffects(ICharacter& owner, IWorld& world) = 0;
  // The one-off part (healing and the like).
  virtual void ApplyInstantEffects(ICharacter& owner, IWorld& world) = 0;
  virtual void RegisterDetails(Battles::BattleBuffDetailTracker& detailTracker) = 0;
};

// A consumable card is its own effect: a node graph whose root nodes create buffs for the
// player and the opponent. The caches tell the buff nodes whom and what a use is for.
class Consumable : public Engine::DataAssetOf<Consumable, Utilties::Nodes::ConstrainedNodeGraph>,
                   public RuneCards::IPlayableCard,
                   public ReferenceableRecord,
                   public RuneCards::IEffectSource,
                   public Utilties::Nodes::IContainerProviderGraph {
 public:
  using AssetReference = TypedReference<Consumable>;

  const std::string& DisplayName() const override { return _displayName; }
  const std::string& InstantDescription() const override { return _instantEffectsDescription; }
  const std::string& MultiTurnDescription() const override { return _multiTurnEffectsDescription; }
  int32_t MultiTurnDescriptionDuration() const override { return _multiTurnEffectsDescriptionDuration; }
  const AtlasedSpriteReference& Image() const override { return _image; }
  bool IsConsumable() const override { return true; }
  std::string EffectSourceName() const override { return _displayName; }

  // Runs every root node of the graph once, in node order; their chains append the buffs they
  // create to the two buffers. The caches hold the arguments only while the graph runs.
  void GetBuffs(BuffProcessor& processor, ICharacter* player, std::vector<std::shared_ptr<IBuff>>& playerBuffer,
                ICharacter* opponent, std::vector<std::shared_ptr<IBuff>>& opponentBuffer, IWorld& world);
  // The battle scene's container while the graph runs in a battle, for value nodes such as the
  // cached ones; none otherwise.
  Engine::DiContainer* Container() override;

  void Describe(Engine::Data::FieldVisitor& v) override {
    Utilties::Nodes::ConstrainedNodeGraph::Describe(v);
    v.Field("_displayName", _displayName);
    v.Field("value", value);
    v.Field("_instantEffectsDescription", _instantEffectsDescription);
    v.Field("_multiTurnEffectsDescription", _multiTurnEffectsDescription);
    v.Field("_multiTurnEffectsDescriptionDuration", _multiTurnEffectsDescriptionDuration);
    v.Field("_image", _image);
  }

 private:
  std::string _displayName;

 public:
  int32_t value = 0;  // price in gold

  // Set only while the graph runs, for its buff nodes.
  BuffProcessor* ProcessorCache = nullptr;
  ICharacter* PlayerCache = nullptr;
  std::vector<std::shared_ptr<IBuff>>* PlayerBuffBuffer = nullptr;
  ICharacter* OpponentCache = nullptr;
  std::vector<std::shared_ptr<IBuff>>* OpponentBuffBuffer = nullptr;
  IWorld* WorldCache = nullptr;

 private:
  std::string _instantEffectsDescription;
  std::string _multiTurnEffectsDescription;
  int32_t _multiTurnEffectsDescriptionDuration = 1;
  AtlasedSpriteReference _image;
};

}  // namespace Vardune::Consumables
