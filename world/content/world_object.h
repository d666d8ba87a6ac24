#pragma once
// Bases every content record shares, and the references to assets that other parts of the game
// define (graphs, conversations, tutorials, sprites).
#include <string>

#include "engine/assets/asset_reference.h"
#include "engine/assets/sprite_sheet.h"
#include "engine/data/data_asset.h"

namespace Vardune {

// The empty common base of maps, map objects, rune cards, equipment, characters and quests.
class WorldObject : public Engine::DataAsset {};

class IReferenceable {
 public:
  virtual ~IReferenceable() = default;
  // Set by the world registry to the reference the record was loaded through.
  virtual const Engine::AssetReference& OwnReference() const = 0;
  virtual void SetOwnReference(const Engine::AssetReference& reference) = 0;
};

// Records with rules that run when their asset is loaded and again on every copy made of it.
// Whoever loads or copies a record calls OnEnable once before anything reads the record.
class IEnableable {
 public:
  virtual ~IEnableable() = default;
  virtual void OnEnable() = 0;
};

// A typed reference named by its GUID text: every content class's nested AssetReference is one
// (`using AssetReference = TypedReference<Quest>;`), each kind its own exact type.
template <class T>
class TypedReference : public Engine::AssetReferenceOf<T> {
 public:
  TypedReference() = default;
  explicit TypedReference(std::string guid, std::string subObjectName = {})
      : Engine::AssetReferenceOf<T>(std::move(guid), std::move(subObjectName)) {}
  explicit TypedReference(const Engine::AssetReference& r) : Engine::AssetReferenceOf<T>(r) {}
};

// A typed reference that also stands where its base kind is expected (a location reference is
// a map-object reference).
template <class T, class Base>
class DerivedReference : public Base {
 public:
  using Target = T;
  DerivedReference() = default;
  explicit DerivedReference(std::string guid, std::string subObjectName = {})
      : Base(std::move(guid), std::move(subObjectName)) {}
  explicit DerivedReference(const Engine::AssetReference& r) : Base(r) {}
};

// Sprite references of the asset-loading facility: a sprite inside an atlas, and a plain sprite.
// Both name a sprite sheet (or one of its sprites), which content checking holds them to; saves
// store them alike, so they are one type.
using AtlasedSpriteReference = Engine::SpriteReference;
using SpriteReference = Engine::SpriteReference;

// Kinds owned by the narrative and battle code; their records give these references their
// nested names (Conversation::AssetReference and so on).
namespace Conversations { class Conversation; }
namespace Tutorials { class Tutorial; }
namespace Spinners::UI { class SpinnerVisualEffect; }
namespace RuneCards { class RuneCardEffect; }
namespace Battles::AI { class Brain; }

using ConversationReference = TypedReference<Conversations::Conversation>;
using TutorialReference = TypedReference<Tutorials::Tutorial>;
using SpinnerVisualEffectReference = TypedReference<Spinners::UI::SpinnerVisualEffect>;
using RuneCardEffectReference = TypedReference<RuneCards::RuneCardEffect>;
using BrainReference = TypedReference<Battles::AI::Brain>;

// OwnReference storage for records that implement IReferenceable.
class ReferenceableRecord : public IReferenceable {
 public:
  const Engine::AssetReference& OwnReference() const override { return _ownReference; }
  void SetOwnReference(const Engine::AssetReference& reference) override { _ownReference = reference; }

 private:
  Engine::AssetReference _ownReference;
};

}  // namespace Vardune

namespace Vardune::RuneCards {

// What card views and detail pop-ups show of a playable card.
class IPlayableCard {
 public:
  virtual ~IPlayableCard() = default;
  virtual const std::string& DisplayName() const = 0;
  virtual const std::string& InstantDescription() const = 0;
  virtual const std::string& MultiTurnDescription() const = 0;
  virtual int32_t MultiTurnDescriptionDuration() const = 0;
  virtual const AtlasedSpriteReference& Image() const = 0;
  virtual bool IsConsumable() const = 0;
};

// A named source of lasting effects and conditions.
class IEffectSource {
 public:
  virtual ~IEffectSource() = default;
  virtual std::string EffectSourceName() const = 0;
};

}  // namespace Vardune::RuneCards
