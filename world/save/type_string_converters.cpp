/*
 * Registers the converters that carry asset references, single and in lists, between objects and
 * save text. One list of kinds drives both passes, so a kind added there gets both forms.
 */
#include "world/save/type_string_converters.h"

#include <type_traits>

#include "world/content/audio_clip_reference.h"
#include "world/content/character.h"
#include "world/content/journal.h"
#include "world/content/key_item.h"
#include "world/content/map_objects.h"
#include "world/content/quest.h"

namespace Vardune::SaveLoad::Converters {

namespace {

// Gives the converters one constructor signature for all kinds. The sub-object name is set later,
// in the converter's FromText.
template <class T>
T Construct(const std::string& guid) {
  T r;
  r.SetAssetGUID(guid);
  return r;
}

template <class... Kinds>
struct KindList {};

// In registration order. Sprites and atlased sprites share one C++ type, so that kind appears once.
using SavedKinds =
    KindList<ConversationReference, Location::AssetReference, World::Overland::Road::AssetReference,
             World::Overland::Portal::AssetReference, World::Overland::MapObject::AssetReference,
             Weapon::AssetReference, Armor::AssetReference, RuneCard::AssetReference,
             Consumables::Consumable::AssetReference, Inventory::KeyItem::AssetReference, Character::AssetReference,
             Journal::JournalEntry::AssetReference, Quests::Quest::AssetReference, SpriteReference,
             Audio::AudioClipReference>;
// Should the two become separate types, atlased sprites would have no converter; the build stops
// here instead.
static_assert(std::is_same_v<SpriteReference, AtlasedSpriteReference>);

template <class... Kinds>
bool RegisterSingles(Engine::Config::ConverterRegistry& registry, KindList<Kinds...>) {
  // The &= still evaluates its right side after a refusal, so the remaining kinds register; &&
  // would skip them.
  bool ok = true;
  ((ok &= registry.Register<Kinds>(std::make_unique<AssetReferenceStringConverter<Kinds>>(&Construct<Kinds>))), ...);
  return ok;
}

template <class... Kinds>
bool RegisterLists(Engine::Config::ConverterRegistry& registry, KindList<Kinds...>) {
  bool ok = true;
  ((ok &= registry.Register<std::vector<Kinds>>(
        std::make_unique<AssetReferenceListStringConverter<Kinds>>(&Construct<Kinds>))),
   ...);
  return ok;
}

}  // namespace

bool TypeStringConverterInstaller::RegisterConverters(Engine::Config::ConverterRegistry& registry) {
  // Both passes run before the results are joined; calling them inside the && would drop the lists
  // after one refused single.
  bool singles = RegisterSingles(registry, SavedKinds{});
  bool lists = RegisterLists(registry, SavedKinds{});
  return singles && lists;
}

void TypeStringConverterInstaller::InstallBindings(Engine::DiContainer& container) {
  // A registry that is already bound is filled in place, which keeps the converters others put
  // there.
  auto registry = container.TryResolveShared<Engine::Config::ConverterRegistry>();
  if (!registry) {
    registry = std::make_shared<Engine::Config::ConverterRegistry>();
    container.Bind<Engine::Config::ConverterRegistry>().FromInstance(registry);
  }
  RegisterConverters(*registry);
}

}  // namespace Vardune::SaveLoad::Converters
