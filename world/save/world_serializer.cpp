/*
 * Writes the running game into a save document and puts a loaded document back onto the world's
 * objects and services. SerializeWorld builds a new document section by section, while the
 * DeserializeWorldObject overloads read from the copy the constructor took and return false when
 * no game was loaded. Values that do not read fall back one by one and are noted in a shared
 * problem list, which the save trigger consults before it overwrites the loaded file.
 * ResolveSavePoint then turns the saved place into one the present content can show.
 */
#include "world/save/world_serializer.h"

#include "engine/config/reference_converters.h"
#include "engine/config/section_mapper.h"
#include "engine/core/log.h"
#include "world/content/journal.h"
#include "world/content/map_lookup.h"
#include "world/content/quest.h"
#include "world/save/save_state.h"

namespace Vardune::SaveLoad {

namespace {

using Engine::Config::Document;
using Engine::Config::Section;
using Engine::Config::Setting;
using World::Overland::MapObject;
using World::Overland::Portal;
using World::Overland::Road;

// NONE is a place that does not resolve, OTHER one that resolves to some other type.
// SerializeWorld writes no MapState for either.
enum class PlaceKind { NONE, LOCATION, ROAD, PORTAL, OTHER };

// Lets Read tell lists from single references at compile time, since lists need a further check
// there.
template <class T>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {};

// The battle results run from IN_PROGRESS (0) to PLAYER_ESCAPE (3).
constexpr int32_t MAX_BATTLE_RESULT = 3;

// The kind of a place is the kind of what it resolves to; an absent or unregistered place has none.
PlaceKind KindOf(IWorld& world, const Engine::AssetReference& place) {
  if (place.AssetGUID().empty()) return PlaceKind::NONE;
  Engine::DataAsset* object = world.GetWorldObject(place, false);
  if (!object) return PlaceKind::NONE;
  if (dynamic_cast<Location*>(object)) return PlaceKind::LOCATION;
  if (dynamic_cast<Road*>(object)) return PlaceKind::ROAD;
  if (dynamic_cast<Portal*>(object)) return PlaceKind::PORTAL;
  return PlaceKind::OTHER;
}

// A service the container may lack, or may hold twice (a setup fault, logged): none then.
template <class T>
T* TryResolve(Engine::DiContainer& container) {
  try {
    return container.TryResolve<T>();
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Save: ") + e.what());
    return nullptr;
  }
}

// Goes through the common AssetReference base, so a location or portal reference can be used where
// a map place is asked for.
template <class R>
MapObjectReference AsMapObject(const R& reference) {
  return MapObjectReference(static_cast<const Engine::AssetReference&>(reference));
}

// The static empty string outlives the call, so an object without a reference of its own can still
// return a reference to a string.
const std::string& GuidOf(const Engine::DataAsset& object) {
  static const std::string none;
  if (const auto* r = dynamic_cast<const IReferenceable*>(&object)) return r->OwnReference().AssetGUID();
  return none;
}

}  // namespace

WorldSerializer::WorldSerializer(Engine::Config::Document* loadedGame, Engine::Config::ConverterRegistry& converters,
                                 Engine::AppInfo* appInfo)
    : _converters(converters), _buildVersion(appInfo ? appInfo->version : std::string()), _clock(&Engine::Config::DateTime::Now) {
  // Without a loaded game _loadedGame stays empty, and the deserializing methods take that as
  // nothing to restore.
  if (!loadedGame) return;
  // A copy, so later changes to the caller's document do not show here.
  _loadedGame = *loadedGame;
  // These are taken over without the limit in NoteReadProblem but count towards it: after 100 of
  // them, no later problem is added.
  for (const auto& problem : loadedGame->ReadProblems()) _problems.push_back(problem.ToString());
}

void WorldSerializer::NoteReadProblem(std::string problem) {
  // A file of many bad values holds as many problems; a few tell what happened.
  constexpr size_t MAX_KEPT = 100;
  // Problems past the limit are dropped. The save trigger asks just whether the list is empty, so
  // its decision stays the same.
  if (_problems.size() < MAX_KEPT) _problems.push_back(std::move(problem));
}

void WorldSerializer::NoteUnreadable(const Section* section, const Setting& setting) {
  NoteReadProblem("setting '" + setting.Name() + "' in section '" + (section ? section->Name() : std::string()) +
                  "' does not read");
}

// Null stands both for no loaded game and for a section the save lacks; Read answers either with
// the fallback.
const Section* WorldSerializer::LoadedSection(std::string_view name) const {
  return _loadedGame ? _loadedGame->FindSection(name) : nullptr;
}

// A missing section, a missing setting and an empty value all give the fallback without a note,
// since older or partial saves may lack them. Text that is present but does not parse is noted and
// then gives the fallback too.
template <class T>
T WorldSerializer::Read(const Section* section, std::string_view name, const T& fallback) {
  const Setting* s = section ? section->FindSetting(name) : nullptr;
  if (!s) return fallback;
  // Built-in types parse on their own; reference types and their lists need the converter
  // registry.
  if constexpr (Engine::Config::IsBuiltIn<T>::value) {
    if (!s->IsEmpty() && !s->TryGetValue<T>()) NoteUnreadable(section, *s);
    return s->GetValueOrDefault(fallback);
  } else {
    bool whole = true;
    // The list converter returns the elements it finds and does not fail on a broken list, so
    // TryGetValue alone would let one pass unnoted. The elements found are still used; the check
    // adds the note.
    if constexpr (IsList<T>::value) whole = Engine::Config::ReferenceText::ListIsWhole(s->RawValue());
    if (!s->IsEmpty() && (!whole || !s->TryGetValue<T>(_converters))) NoteUnreadable(section, *s);
    return s->GetValueOrDefault(_converters, fallback);
  }
}

// For callers that walk a section's settings and so already hold the setting. It takes no
// converters and therefore suits built-in types.
template <class T>
T WorldSerializer::ReadValue(const Section* section, const Setting& setting, const T& fallback) {
  if (!setting.IsEmpty() && !setting.TryGetValue<T>()) NoteUnreadable(section, setting);
  return setting.GetValueOrDefault(fallback);
}

Document WorldSerializer::SerializeWorld(IWorld& world, const ISavedPlace& worldController,
                                         GameState::IStateProvider& globalState, ISavedInventory& inventory,
                                         Engine::DiContainer& container, ISavedAudio& audioManager,
                                         const ISavedExplorationCooldown& explorationCooldown) {
  Document doc;
  // The player may be null. The keys are then still written, with zeros, empty text and empty
  // references.
  PlayerCharacter* player = world.GetPlayerCharacter();

  // Inside a location only when the location screen's record names a location; a record
  // without one saves as the overland place, so the game never reopens into an empty screen.
  const ISavedLocationDisplay* display = TryResolve<ISavedLocationDisplay>(container);
  Location* inside = display ? display->DisplayedLocation() : nullptr;
  // The parent is asked for only when a location is displayed, so a leftover parent in the record
  // is not saved on its own.
  Location* insideParent = inside ? display->DisplayedParentLocation() : nullptr;
  MapObjectReference mapPlace = worldController.GetMapLocation();
  // A displayed location wins over the map place: with the hub still on a road, the kind is
  // LOCATION and the road is not looked at.
  PlaceKind mapKind = inside ? PlaceKind::LOCATION : KindOf(world, mapPlace);

  // 1. Meta
  Section& meta = SaveState::GetMetaSection(doc);
  meta["PlayerName"].SetValue(player ? player->Name() : std::string());
  // Just the base value is saved. Loading builds a new BuffableStat from it, so whatever else the
  // stat holds does not survive a save.
  meta["MightLevel"].SetValue(player ? player->MightLevel().baseValue : 0);
  meta["ArcaneLevel"].SetValue(player ? player->ArcaneLevel().baseValue : 0);
  meta["RuseLevel"].SetValue(player ? player->RuseLevel().baseValue : 0);
  meta["TimeStamp"].SetValue(_clock());
  meta["BuildVersion"].SetValue(_buildVersion);
  meta["PlayerImage"].SetValue(_converters, player ? player->IconAsset() : SpriteReference());
  // Stays an empty reference when there is no player, no equipped ally or the ally does not
  // resolve; the key is written all the same.
  SpriteReference allyImage;
  if (player) {
    Character::AssetReference ally = player->EquippedAlly();
    if (ally.RuntimeKeyIsValid()) {
      if (auto* character = world.GetWorldObject<Character>(ally, false)) allyImage = character->IconAsset();
    }
  }
  meta["AllyImage"].SetValue(_converters, allyImage);
  // The name shown for the place: a location gives its display name and a road an empty text. For
  // a portal or an unresolved place the key is left out.
  if (inside) {
    meta["PlayerLocation"].SetValue(inside->DisplayName());
  } else if (mapKind == PlaceKind::LOCATION) {
    auto* location = world.GetWorldObject<Location>(mapPlace, false);
    meta["PlayerLocation"].SetValue(location ? location->DisplayName() : std::string());
  } else if (mapKind == PlaceKind::ROAD) {
    meta["PlayerLocation"].SetValue(std::string());
  }

  // 2. Player
  Section& p = SaveState::GetPlayerSection(doc);
  p["Name"].SetValue(player ? player->Name() : std::string());
  p["Image"].SetValue(_converters, player ? player->IconAsset() : SpriteReference());
  p["CurrentHealth"].SetValue(player ? player->CurrentHealth() : 0);
  p["MaxHealth"].SetValue(player ? player->MaxHealth() : 0);
  p["Currency"].SetValue(player ? player->Currency() : 0);
  p["MightLevel"].SetValue(player ? player->MightLevel().baseValue : 0);
  p["ArcaneLevel"].SetValue(player ? player->ArcaneLevel().baseValue : 0);
  p["RuseLevel"].SetValue(player ? player->RuseLevel().baseValue : 0);
  // "Location" has two meanings, told apart by MapState: the location the player is inside, or the
  // place on the overland map. GetSavePointLocation reads it back by the same split, so both sides
  // have to change together.
  if (inside) {
    p["Location"].SetValue(_converters, Location::AssetReference(inside->OwnReference()));
    p["LocationParent"].SetValue(_converters, insideParent ? Location::AssetReference(insideParent->OwnReference())
                                                           : Location::AssetReference());
    p["MapState"].SetValue(static_cast<int32_t>(MapState::IN_LOCATION));
  } else {
    p["Location"].SetValue(_converters, mapPlace);
    // A place of kind NONE or OTHER leaves MapState out. It then reads back as 0, which
    // GetWasInOverland takes as not in the overland, and ResolveSavePoint has to find another
    // place if the saved one is no registered location.
    if (mapKind == PlaceKind::LOCATION) p["MapState"].SetValue(static_cast<int32_t>(MapState::MAP_LOCATION));
    if (mapKind == PlaceKind::ROAD) p["MapState"].SetValue(static_cast<int32_t>(MapState::MAP_ROAD));
    if (mapKind == PlaceKind::PORTAL) p["MapState"].SetValue(static_cast<int32_t>(MapState::MAP_PORTAL));
  }

  // 3. Explore
  explorationCooldown.WriteDataToSection(SaveState::GetExplorationCooldownSection(doc));

  // 4. Audio
  Section& audio = SaveState::GetAudioSection(doc);
  audio["Current"].SetValue(_converters, audioManager.CurrentMusic());
  audio["IsLocked"].SetValue(audioManager.BackgroundMusicIsLocked());
  audio["Ambient"].SetValue(_converters, audioManager.CurrentAmbientTrack());
  audio["AmbientLocked"].SetValue(audioManager.AmbientTrackIsLocked());

  // 5. Inventory and 6. its loadouts
  Section& items = SaveState::GetInventorySection(doc);
  items["Weapons"].SetValue(_converters, inventory.AllWeapons());
  items["Armor"].SetValue(_converters, inventory.AllArmor());
  items["RuneCards"].SetValue(_converters, inventory.AllRuneCards());
  items["Consumables"].SetValue(_converters, inventory.AllConsumables());
  items["KeyItems"].SetValue(_converters, inventory.AllKeyItems());
  items["Allies"].SetValue(_converters, inventory.AllAllies());
  // Loadout 0 goes to section "Loadout0", loadout 1 to "Loadout1" and so on. DeserializedLoadout
  // finds them by the same numbering, so the position in the inventory is the key.
  for (int32_t i = 0; i < inventory.GetLoadoutCount(); ++i) {
    Inventory::Loadout copy = inventory.GetLoadout(i);
    Engine::Config::WriteRecord(SaveState::GetLoadoutSection(doc, i), copy, _converters);
  }

  // 7., 8. State and tags, appended one setting per entry so ids differing in case stay apart.
  ConfigSaveSection state(SaveState::GetGlobalStateSection(doc), ConfigSaveSection::Writes::APPEND);
  globalState.WriteStateToSection(state);
  ConfigSaveSection tags(SaveState::GetGlobalTagsSection(doc), ConfigSaveSection::Writes::APPEND);
  globalState.WriteTagsToSection(tags);

  // 9. BattleReportCache
  if (auto* cache = TryResolve<ISavedBattleReportCache>(container)) {
    // Without a cache no section is written, and loading then restores a default report whose
    // isValid is false.
    SavedBattleReport report = cache->GetSavedReport();
    Section& s = SaveState::GetBattleReportCacheSection(doc);
    s["isValid"].SetValue(report.isValid);
    s["playerAlly"].SetValue(_converters, report.playerAlly);
    s["opponent"].SetValue(_converters, report.opponent);
    s["opponentAlly"].SetValue(_converters, report.opponentAlly);
    s["result"].SetValue(report.result);
    s["turnCount"].SetValue(report.turnCount);
    s["playerUsedSpecialAbility"].SetValue(report.playerUsedSpecialAbility);
  }

  // 10. PostBattleConversationQueue
  if (auto* queue = TryResolve<ISavedConversationQueue>(container); queue && queue->HasQueuedConversation()) {
    // The section is written only while a conversation is queued. Loading takes its absence as an
    // empty queue entry and enqueues nothing.
    auto [conversation, conversant] = queue->GetQueuedConversationAndConversant();
    Section& s = SaveState::GetPostBattleConversationQueueSection(doc);
    s["Conversation"].SetValue(_converters, conversation);
    s["Conversant"].SetValue(_converters, conversant);
  }

  // 11. Characters
  if (const auto* list = world.GetAllReferencesOfType<Character::AssetReference>()) {
    // Characters, locations and quests each get a section named by their asset GUID, the name
    // under which DeserializeWorldObject looks them up. References that do not resolve are
    // skipped. For characters and locations DisplayName is written but not read back there.
    for (const auto& ref : *list) {
      auto* character = world.GetWorldObject<Character>(ref, false);
      if (!character) continue;
      Section& s = doc[ref.AssetGUID()];
      s["DisplayName"].SetValue(character->Name());
      s["CurrentHealth"].SetValue(character->CurrentHealth());
    }
  }

  // 12. Locations
  if (const auto* list = world.GetAllReferencesOfType<Location::AssetReference>()) {
    for (const auto& ref : *list) {
      auto* location = world.GetWorldObject<Location>(ref, false);
      if (!location) continue;
      Section& s = doc[ref.AssetGUID()];
      s["DisplayName"].SetValue(location->DisplayName());
      // An empty list converts to empty text, which matters on loading: see how the section is
      // read in DeserializeWorldObject.
      s["CharactersPresent"].SetValue(_converters, location->Characters());
    }
  }

  // 13. Quests
  if (const auto* list = world.GetAllReferencesOfType<Quests::Quest::AssetReference>()) {
    for (const auto& ref : *list) {
      auto* quest = world.GetWorldObject<Quests::Quest>(ref, false);
      if (!quest) continue;
      Section& s = doc[ref.AssetGUID()];
      s["DisplayName"].SetValue(quest->DisplayName());
      // The quest writes by name into the section that already holds DisplayName, so a quest
      // setting of that name would replace it.
      ConfigSaveSection section(s);
      quest->WriteDataToSection(section);
    }
  }

  // 14. Journal, always last
  Section& journal = SaveState::GetJournalSection(doc);
  if (const auto* list = world.GetAllReferencesOfType<Journal::JournalEntry::AssetReference>()) {
    for (const auto& ref : *list) {
      auto* entry = world.GetWorldObject<Journal::JournalEntry>(ref, false);
      if (!entry) continue;
      // One setting per entry, named by its GUID, with 1 for unlocked and 0 for locked. It is read
      // back as uint8_t, so both sides need the same type.
      journal[ref.AssetGUID()].SetValue(static_cast<uint8_t>(entry->IsUnlocked() ? 1 : 0));
    }
  }
  return doc;
}

// Picks the restore by the object's run-time type. True means the type is one handled here, even
// if the save holds nothing for the object; false means no loaded game or a type that is not
// restored.
bool WorldSerializer::DeserializeWorldObject(Engine::DataAsset* object) {
  if (!object || !_loadedGame) return false;

  if (auto* location = dynamic_cast<Location*>(object)) {
    const Section* s = LoadedSection(GuidOf(*location));
    // A missing or empty section leaves the characters the content placed. Once the section holds
    // a setting, a missing or empty CharactersPresent means that nobody is there, because an empty
    // list is written as empty text.
    if (s && s->SettingCount() > 0) {
      location->SetCharacters(Read(s, "CharactersPresent", std::vector<Character::AssetReference>{}));
    }
    return true;
  }
  if (auto* character = dynamic_cast<Character*>(object)) {
    const Section* s = LoadedSection(GuidOf(*character));
    // A character the save does not know, or whose health does not read, starts at full health.
    character->SetCurrentHealth(Read(s, "CurrentHealth", character->MaxHealth()));
    return true;
  }
  if (auto* quest = dynamic_cast<Quests::Quest*>(object)) {
    // A quest the save does not know keeps the progress its content gives it.
    if (Section* s = _loadedGame->FindSection(GuidOf(*quest))) {
      // ConfigSaveSection needs a section it can change, hence the lookup on _loadedGame itself
      // instead of the const LoadedSection. The adapter lives for this call only, so the quest
      // must not hold on to it.
      ConfigSaveSection section(*s);
      // The quest reads through the adapter and not through Read, so without this sink its
      // unreadable values would be missing from the problem list.
      section.SetProblemSink([this](std::string problem) { NoteReadProblem(std::move(problem)); });
      quest->ReadDataFromSection(section);
    }
    return true;
  }
  if (auto* entry = dynamic_cast<Journal::JournalEntry*>(object)) {
    const Section* s = LoadedSection(SaveState::JOURNAL_ENTRY_SECTION);
    // The fallback 0 leaves an entry that the save does not mention locked.
    entry->SetIsUnlocked(Read<uint8_t>(s, GuidOf(*entry), 0) != 0);
    return true;
  }
  if (auto* player = dynamic_cast<PlayerCharacter*>(object)) {
    // A damaged or partial section keeps what the player already has for each missing value.
    const Section* s = LoadedSection(SaveState::PLAYER_SECTION);
    player->SetName(Read(s, "Name", player->Name()));
    player->SetIconAsset(Read<SpriteReference>(s, "Image", player->IconAsset()));
    player->SetCurrentHealth(Read(s, "CurrentHealth", player->CurrentHealth()));
    player->SetMaxHealth(Read(s, "MaxHealth", player->MaxHealth()));
    // A new stat is built from the saved base value; the fallback is likewise the current base
    // value.
    player->SetMightLevel(BuffableStat<int32_t>(Read(s, "MightLevel", player->MightLevel().baseValue)));
    player->SetArcaneLevel(BuffableStat<int32_t>(Read(s, "ArcaneLevel", player->ArcaneLevel().baseValue)));
    player->SetRuseLevel(BuffableStat<int32_t>(Read(s, "RuseLevel", player->RuseLevel().baseValue)));
    player->SetCurrency(Read(s, "Currency", player->Currency()));
    return true;
  }
  return false;
}

bool WorldSerializer::DeserializeWorldObject(ISavedInventory* inventory) {
  if (!inventory || !_loadedGame) return false;
  const Section* s = LoadedSection(SaveState::INVENTORY_SECTION);
  // Each list is replaced, not merged. Unlike the player's values, a missing list does not keep
  // what is there: it becomes empty, as does everything when the section is absent.
  inventory->AllWeapons() = Read(s, "Weapons", std::vector<Weapon::AssetReference>{});
  inventory->AllArmor() = Read(s, "Armor", std::vector<Armor::AssetReference>{});
  inventory->AllRuneCards() = Read(s, "RuneCards", std::vector<RuneCard::AssetReference>{});
  inventory->AllConsumables() = Read(s, "Consumables", std::vector<Consumables::Consumable::AssetReference>{});
  inventory->AllKeyItems() = Read(s, "KeyItems", std::vector<Inventory::KeyItem::AssetReference>{});
  inventory->AllAllies() = Read(s, "Allies", std::vector<Character::AssetReference>{});
  return true;
}

bool WorldSerializer::DeserializeWorldObject(GameState::GlobalStateDirectory* globalState) {
  if (!globalState || !_loadedGame) return false;
  if (const Section* s = LoadedSection(SaveState::GLOBAL_STATE_SECTION)) {
    // The names come from content and play and are not known here, so the section is walked
    // instead of asked for names. Variables and tags that the save does not mention keep their
    // present value.
    for (const Setting& setting : s->Settings()) {
      int32_t value = ReadValue(s, setting, int32_t{0});
      // Undoes the escaping that ConfigSaveSection applied on writing; a state id "a=b" is stored
      // as "a%3Db" and must come back as "a=b" to reach the same variable.
      globalState->GetStateVariable(SaveState::UnescapeKey(setting.Name())).value = value;
    }
  }
  if (const Section* s = LoadedSection(SaveState::GLOBAL_TAGS_SECTION)) {
    for (const Setting& setting : s->Settings()) {
      globalState->Tags()[SaveState::UnescapeKey(setting.Name())] = ReadValue(s, setting, std::string());
    }
  }
  return true;
}

bool WorldSerializer::DeserializeWorldObject(ISavedBattleReportCache* reportCache) {
  if (!reportCache || !_loadedGame) return false;
  // When the section is missing or empty this default report is still restored, so a report from
  // before the load does not linger in the cache.
  SavedBattleReport report;
  const Section* s = LoadedSection(SaveState::BATTLE_REPORT_CACHE_SECTION);
  if (s && s->SettingCount() > 0) {
    report.isValid = Read(s, "isValid", false);
    report.playerAlly = Read(s, "playerAlly", Character::AssetReference());
    report.opponent = Read(s, "opponent", Character::AssetReference());
    report.opponentAlly = Read(s, "opponentAlly", Character::AssetReference());
    report.result = Read<int32_t>(s, "result", 0);
    // The number stands for one of the results 0 to 3. A saved 7 parses well as an integer, so
    // Read does not note it; it is noted here and becomes 0. Text that is no number was already
    // noted by Read and arrives as 0.
    if (report.result < 0 || report.result > MAX_BATTLE_RESULT) {
      NoteReadProblem("the saved battle result " + std::to_string(report.result) + " is not one");
      report.result = 0;
    }
    report.turnCount = Read<int32_t>(s, "turnCount", 0);
    report.playerUsedSpecialAbility = Read(s, "playerUsedSpecialAbility", false);
  }
  reportCache->RestoreSavedReport(report);
  return true;
}

bool WorldSerializer::DeserializeWorldObject(ISavedConversationQueue* queue) {
  if (!queue || !_loadedGame) return false;
  const Section* s = LoadedSection(SaveState::POST_BATTLE_CONVERTSATION_QUEUE_SECTION);
  auto conversation = Read(s, "Conversation", ConversationReference());
  auto conversant = Read(s, "Conversant", Character::AssetReference());
  // The conversation decides: a saved conversant without one is dropped, while a conversation
  // without a conversant is still queued.
  if (!conversation.AssetGUID().empty()) queue->EnqueueConversation(conversation, conversant);
  return true;
}

bool WorldSerializer::DeserializeWorldObject(ISavedAudio* audioManager) {
  if (!audioManager || !_loadedGame) return false;
  const Section* s = LoadedSection(SaveState::AUDIO_SECTION);
  // Tracks first, locks after, so a saved lock cannot keep its own track from playing.
  auto current = Read(s, "Current", Audio::AudioClipReference());
  // The volume is not part of the save, so 1.0f is passed. The false lets a track that is already
  // playing run on without a restart. With no saved track the current one is left alone.
  if (!current.AssetGUID().empty()) audioManager->ChangeBackgroundMusic(current, 1.0f, false);
  audioManager->SetBackgroundMusicIsLocked(Read(s, "IsLocked", false));
  auto ambient = Read(s, "Ambient", Audio::AudioClipReference());
  if (!ambient.AssetGUID().empty()) audioManager->ChangeAmbientTrack(ambient, 1.0f, false);
  audioManager->SetAmbientTrackIsLocked(Read(s, "AmbientLocked", false));
  return false;
}

bool WorldSerializer::DeserializeWorldObject(ISavedExplorationCooldown* explorationCooldown) {
  if (!explorationCooldown || !_loadedGame) return false;
  const Section* s = LoadedSection(SaveState::EXPLORATION_COOLDOWN_SECTION);
  if (s) {
    // The cooldown reads its section itself and does not report to this problem list. Trying each
    // setting as a float beforehand notes the ones that do not read; the values are thrown away.
    for (const Setting& setting : s->Settings()) (void)ReadValue(s, setting, 0.0f);
  }
  // The cooldown gets an empty section when the save has none, so its reader runs in both cases.
  // The argument is a temporary either way, so the cooldown must not keep a reference to it.
  explorationCooldown->ReadDataFromSectin(s ? *s : Section(SaveState::EXPLORATION_COOLDOWN_SECTION));
  return false;
}

// Gives a fresh loadout for this index when the save has no section for it. Otherwise the record
// is read, and its index is forced to the one asked for.
Inventory::Loadout WorldSerializer::DeserializedLoadout(int32_t index) {
  const Section* s = LoadedSection(SaveState::GetLoadoutSectionName(index));
  if (!s) return Inventory::Loadout(index);
  Inventory::Loadout loadout;
  // A false result is noted, but the loadout is still used.
  if (!Engine::Config::ReadRecord(*s, loadout, _converters))
    NoteReadProblem("loadout section '" + s->Name() + "' holds a value that does not read");
  // The inventory keeps loadout i at position i; a damaged or missing index must not point elsewhere.
  if (loadout.index != index) {
    // If section "Loadout2" says index 5, a warning is logged and 2 is used. If the index setting
    // is missing there is nothing to warn about, though the mismatch is still noted as a problem.
    if (s->FindSetting("index")) {
      Engine::Log::Warning("Save: loadout section '" + s->Name() + "' names index " + std::to_string(loadout.index) +
                           "; using " + std::to_string(index) + ".");
    }
    loadout.index = index;
    NoteReadProblem("loadout section '" + s->Name() + "' names another index");
  }
  return loadout;
}

bool WorldSerializer::GetWasInOverland() {
  if (!_loadedGame) return false;
  // A missing or unreadable MapState counts as 0, so such a save is treated as not in the
  // overland.
  return Read<int32_t>(LoadedSection(SaveState::PLAYER_SECTION), "MapState", 0) != 0;
}

SavePointLocation WorldSerializer::GetSavePointLocation() {
  if (!_loadedGame) return {};
  const Section* s = LoadedSection(SaveState::PLAYER_SECTION);
  // Turns an absent or blank reference into nullopt, so callers can test whether there is a place
  // at all.
  auto read = [&](const char* name) -> std::optional<MapObjectReference> {
    auto r = Read(s, name, MapObjectReference());
    if (r.AssetGUID().empty() && r.SubObjectName().empty()) return std::nullopt;
    return r;
  };
  // A state that is none of these reads as no place; the start of the game then falls back.
  switch (Read<int32_t>(s, "MapState", 0)) {
    // The parent has a meaning only inside a location. The overland states return none, even if
    // the section holds a LocationParent.
    case static_cast<int32_t>(MapState::IN_LOCATION): return {read("Location"), read("LocationParent")};
    case static_cast<int32_t>(MapState::MAP_LOCATION):
    case static_cast<int32_t>(MapState::MAP_ROAD):
    case static_cast<int32_t>(MapState::MAP_PORTAL): return {read("Location"), std::nullopt};
    default: return {};
  }
}

// True when the place resolves and some map contains it. ResolveSavePoint uses it to accept a
// landing place, so a place that exists but is on no map is refused.
bool IsOnAMap(IWorld& world, const MapObjectReference& place) {
  if (!place.RuntimeKeyIsValid()) return false;
  Engine::DataAsset* object = world.GetWorldObject(place, false);
  if (!object) return false;
  // A road place also carries the road's name as its sub-object. The asset may resolve while no
  // road of that name is in it, so the name is checked separately.
  if (auto* road = dynamic_cast<Road*>(object); road && !road->GetRoadWithName(place.SubObjectName())) return false;
  return World::Overland::MapContaining(world, place) != nullptr;
}

namespace {

// The first place of the first map that shows one: where a game lands when nothing it names resolves.
std::optional<MapObjectReference> AnyPlaceOnAMap(IWorld& world) {
  const auto* maps = world.GetAllReferencesOfType<World::Overland::Map::AssetReference>();
  if (!maps) return std::nullopt;
  for (const auto& reference : *maps) {
    auto* map = world.GetWorldObject<World::Overland::Map>(reference, false);
    if (!map) continue;
    // Locations are tried before portals within a map, and the next map comes only after both
    // fail. Roads are not tried.
    for (const auto& l : map->locations)
      if (IsOnAMap(world, AsMapObject(l))) return AsMapObject(l);
    for (const auto& p : map->portals)
      if (IsOnAMap(world, AsMapObject(p))) return AsMapObject(p);
  }
  return std::nullopt;
}

// Text for the problem notes: the key in quotes, or none without quotes.
std::string PlaceText(const std::optional<MapObjectReference>& place) {
  return place ? "'" + place->RuntimeKey() + "'" : std::string("none");
}

}  // namespace

// Works in two stages. A save made inside a location is kept when the location resolves and the
// player has somewhere to come out: a resolving parent, or the location's own spot on a map. In
// the other cases the game goes on in the overland, at the first of several candidates that is on
// a map.
ResolvedSavePoint ResolveSavePoint(IWorldSerializer& serializer, IWorld& world, const MapObjectReference& startPlace) {
  ResolvedSavePoint saved;
  saved.wasInOverland = serializer.GetWasInOverland();
  std::tie(saved.place, saved.parent) = serializer.GetSavePointLocation();
  // The lookup asks for a Location, so a road or portal does not pass even if it resolves.
  auto registeredLocation = [&](const std::optional<MapObjectReference>& r) {
    return r && r->RuntimeKeyIsValid() && world.GetWorldObject<Location>(*r, false) != nullptr;
  };
  if (!saved.wasInOverland && registeredLocation(saved.place)) {
    // A parent that does not resolve is noted and dropped, so it does not cost the player the
    // location itself. The test that follows then needs that location to be on a map.
    if (saved.parent && !registeredLocation(saved.parent)) {
      serializer.NoteReadProblem("the saved parent place " + PlaceText(saved.parent) + " does not resolve");
      saved.parent.reset();
    }
    // Without a parent the location itself is where the map shows the player once they leave it.
    if (saved.parent || IsOnAMap(world, *saved.place)) return saved;
  }
  ResolvedSavePoint out;
  // Beyond this point the player stands on the map, so the result says overland even when the save
  // was made inside a location.
  out.wasInOverland = true;
  // In order of preference: the saved place for an overland save, the parent for a save inside a
  // location, then the start place. Suppose the save is inside a location that no longer resolves
  // and its parent is on a map: the first entry is empty, the parent is taken, and the change is
  // noted below.
  std::optional<MapObjectReference> candidates[] = {saved.wasInOverland ? saved.place : std::nullopt,
                                                    saved.wasInOverland ? std::nullopt : saved.parent,
                                                    startPlace.RuntimeKeyIsValid() ? std::optional(startPlace)
                                                                                   : std::nullopt};
  for (const auto& candidate : candidates) {
    if (candidate && IsOnAMap(world, *candidate)) {
      out.place = candidate;
      break;
    }
  }
  // The last resort, when neither the save nor the start place gives a spot on a map. It can come
  // back empty too, so callers have to allow for a result without a place.
  if (!out.place) out.place = AnyPlaceOnAMap(world);
  // An overland save that stays at its saved place passes without a note. A save from inside a
  // location that got this far is noted in any case, since landing on the map is already a change
  // of place.
  if (!(saved.wasInOverland && out.place == saved.place)) {
    serializer.NoteReadProblem("the saved place " + PlaceText(saved.place) + " does not resolve; the game goes on at " +
                               PlaceText(out.place));
    if (!out.place) Engine::Log::Error("Save: no place of the content resolves on a map.");
  }
  return out;
}

}  // namespace Vardune::SaveLoad
