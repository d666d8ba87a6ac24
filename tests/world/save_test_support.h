/*
 * Builds a complete little game in memory that the serializer can save and load without the real
 * services. SavedGame owns the content records, the fakes and the container, while ListWorld
 * merely points at the records. Build puts everything into its starting state, Play changes it,
 * Save passes it to the serializer, and Restore feeds the objects back one at a time. Calling
 * Build between Save and Restore discards the played state, so a value that was not restored shows
 * up. The fakes keep their data in public fields, which tests set and inspect directly.
 */
#pragma once
// A small running game for save tests: content records built from JSON, a registry that lists
// them, the state directory and stand-ins for the services the serializer saves.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/config/converter_registry.h"
#include "engine/core/app_info.h"
#include "engine/data/json_reader.h"
#include "engine/di/container.h"
#include "world/console/developer_console.h"
#include "world/content/character.h"
#include "world/content/journal.h"
#include "world/content/map_objects.h"
#include "world/content/quest.h"
#include "world/save/saved_objects.h"
#include "world/save/type_string_converters.h"
#include "world/save/world_serializer.h"
#include "world/state/state_variable.h"

namespace SaveTest {

using namespace Vardune;
using namespace Vardune::SaveLoad;
using World::Overland::MapObject;
using World::Overland::Portal;
using World::Overland::Road;

// Pads the number on the left with 'a' to the 32 characters of a guid: Guid(10) is thirty times
// 'a' followed by "10". Different numbers give different guids, and the number stays readable in a
// failure message.
inline std::string Guid(int n) {
  std::string digits = std::to_string(n);
  return std::string(32 - digits.size(), 'a') + digits;
}

// A record from its content JSON, registered under guid and enabled as loading does.
template <class T>
std::unique_ptr<T> FromJson(const nlohmann::json& fields, const std::string& name, const std::string& guid = {}) {
  auto record = std::make_unique<T>();
  std::vector<Engine::Data::ContentProblem> problems;
  Engine::Data::ReadContext context{"test", &problems, nullptr};
  // Works on a copy, so the name can be added without touching the caller's JSON.
  nlohmann::json object = fields;
  object["name"] = name;
  Engine::Data::ReadFields(object, *record, "", context);
  // Decided at compile time because T need not be referenceable. Without a guid the record keeps
  // no reference of its own; the player is built that way and is reached through ListWorld::player
  // instead.
  if constexpr (std::is_base_of_v<IReferenceable, T>) {
    if (!guid.empty()) record->SetOwnReference(Engine::AssetReference(guid));
  }
  // Runs last, when the fields and the reference are already in place, so enabling sees the
  // finished record.
  if constexpr (std::is_base_of_v<IEnableable, T>) record->OnEnable();
  return record;
}

// The registry holds raw pointers and owns nothing; SavedGame keeps the records alive. Erasing a
// guid from objects makes that content count as gone, even though the record and the reference
// lists still exist.
class ListWorld : public IWorld {
 public:
  std::map<std::string, Engine::DataAsset*> objects;
  PlayerCharacter* player = nullptr;
  GameState::IStateProvider* state = nullptr;
  std::vector<Character::AssetReference> characters;
  std::vector<Location::AssetReference> locations;
  std::vector<Quests::Quest::AssetReference> quests;
  std::vector<Journal::JournalEntry::AssetReference> journalEntries;
  std::vector<World::Overland::Map::AssetReference> maps;

  bool IsLoaded() const override { return true; }
  PlayerCharacter* GetPlayerCharacter() override { return player; }
  bool CheckGuidIsValid(const std::string& guid) const override { return objects.count(guid) != 0; }
  // Looks up by guid alone and ignores a sub-object name, so a reference to the node "Cliff" on
  // Guid(20) gives the whole road. An unknown guid gives null.
  Engine::DataAsset* GetWorldObject(const Engine::AssetReference& r, bool) override {
    auto it = objects.find(r.AssetGUID());
    return it == objects.end() ? nullptr : it->second;
  }
  // The type is erased on return: the pointer is to a std::vector of exactly the asked reference
  // type, and the caller must cast it back to that. A type that is not listed here gives null, so
  // a new kind of record needs its own line.
  const void* GetAllReferencesOfType(std::type_index t) const override {
    if (t == typeid(Character::AssetReference)) return &characters;
    if (t == typeid(Location::AssetReference)) return &locations;
    if (t == typeid(Quests::Quest::AssetReference)) return &quests;
    if (t == typeid(Journal::JournalEntry::AssetReference)) return &journalEntries;
    if (t == typeid(World::Overland::Map::AssetReference)) return &maps;
    return nullptr;
  }
  GameState::IStateProvider* GetStateProvider() override { return state; }
  using IWorld::GetWorldObject;
};

struct FakePlace : ISavedPlace {
  MapObject::AssetReference place;
  MapObject::AssetReference GetMapLocation() const override { return place; }
};

// Both pointers are null until a test sets them, which stands for a display that is bound but
// shows no location.
struct FakeDisplay : ISavedLocationDisplay {
  Location* location = nullptr;
  Location* parent = nullptr;
  Location* DisplayedLocation() const override { return location; }
  Location* DisplayedParentLocation() const override { return parent; }
};

struct FakeInventory : ISavedInventory {
  std::vector<Weapon::AssetReference> weapons;
  std::vector<Armor::AssetReference> armor;
  std::vector<RuneCard::AssetReference> runeCards;
  std::vector<Consumables::Consumable::AssetReference> consumables;
  std::vector<Inventory::KeyItem::AssetReference> keyItems;
  std::vector<Character::AssetReference> allies;
  std::vector<Inventory::Loadout> loadouts;

  // These getters return the lists themselves, not copies, so the serializer can refill them in
  // place while restoring.
  std::vector<Weapon::AssetReference>& AllWeapons() override { return weapons; }
  std::vector<Armor::AssetReference>& AllArmor() override { return armor; }
  std::vector<RuneCard::AssetReference>& AllRuneCards() override { return runeCards; }
  std::vector<Consumables::Consumable::AssetReference>& AllConsumables() override { return consumables; }
  std::vector<Inventory::KeyItem::AssetReference>& AllKeyItems() override { return keyItems; }
  std::vector<Character::AssetReference>& AllAllies() override { return allies; }
  int32_t GetLoadoutCount() const override { return static_cast<int32_t>(loadouts.size()); }
  // at() throws for a position outside the list; a negative index turns into a huge unsigned one
  // and throws as well.
  const Inventory::Loadout& GetLoadout(int32_t i) const override { return loadouts.at(static_cast<size_t>(i)); }
  // What the inventory does after a restore: each loadout from the serializer.
  void RestoreFrom(IWorldSerializer& serializer, int32_t count) {
    // The item lists come back in this call, the loadouts one by one below. The caller supplies
    // the count, since it is not taken from the save.
    serializer.DeserializeWorldObject(this);
    // Pointers into loadouts are invalid from here on, so a loadout may be given to the player
    // only after the list has been rebuilt.
    loadouts.clear();
    for (int32_t i = 0; i < count; ++i) loadouts.push_back(serializer.DeserializedLoadout(i));
  }
};

// Obeys its locks and notes the calls that change it, so a test can check the order of a restore
// as well as its result. Setting the fields directly, as Play does, leaves no trace in calls.
struct FakeAudio : ISavedAudio {
  Audio::AudioClipReference music, ambient;
  bool musicLocked = false, ambientLocked = false;
  std::vector<std::string> calls;

  Audio::AudioClipReference CurrentMusic() const override { return music; }
  Audio::AudioClipReference CurrentAmbientTrack() const override { return ambient; }
  bool BackgroundMusicIsLocked() const override { return musicLocked; }
  void SetBackgroundMusicIsLocked(bool l) override { musicLocked = l; calls.push_back(l ? "lock music" : "unlock music"); }
  bool AmbientTrackIsLocked() const override { return ambientLocked; }
  void SetAmbientTrackIsLocked(bool l) override { ambientLocked = l; calls.push_back(l ? "lock ambient" : "unlock ambient"); }
  void ChangeBackgroundMusic(const Audio::AudioClipReference& c, float, bool) override {
    // Noted before the lock is looked at, so a refused change is visible too. If a restore locked
    // first, calls would still show the track but music would stay as it was.
    calls.push_back("music " + c.AssetGUID());
    if (!musicLocked) music = c;
  }
  void ChangeAmbientTrack(const Audio::AudioClipReference& c, float, bool) override {
    calls.push_back("ambient " + c.AssetGUID());
    if (!ambientLocked) ambient = c;
  }
};

// Hands the report out and takes it in by copy, so later changes to one side do not reach the
// other.
struct FakeReportCache : ISavedBattleReportCache {
  SavedBattleReport report;
  SavedBattleReport GetSavedReport() const override { return report; }
  void RestoreSavedReport(const SavedBattleReport& r) override { report = r; }
};

struct FakeQueue : ISavedConversationQueue {
  ConversationReference conversation;
  Character::AssetReference conversant;
  // The conversation alone decides; a conversant without a valid conversation does not count as
  // queued.
  bool HasQueuedConversation() const override { return conversation.RuntimeKeyIsValid(); }
  std::pair<ConversationReference, Character::AssetReference> GetQueuedConversationAndConversant() const override {
    return {conversation, conversant};
  }
  // There is room for one conversation: a second call replaces the first together with its
  // conversant.
  void EnqueueConversation(const ConversationReference& c, const Character::AssetReference& ch) override {
    conversation = c;
    conversant = ch;
  }
};

// Elapsed seconds per run-time key, as the cooldown writes them.
struct FakeCooldown : ISavedExplorationCooldown {
  std::vector<std::pair<std::string, float>> elapsed;
  // Writes in the order of the vector, which is also the order of reading, so a second save
  // produces the same lines.
  void WriteDataToSection(Engine::Config::Section& section) const override {
    for (auto& [key, seconds] : elapsed) section[key].SetValue(seconds);
  }
  void ReadDataFromSectin(const Engine::Config::Section& section) override {
    // Cleared first, so the saved times replace the present ones instead of joining them. Below, a
    // setting without a value is skipped and one that is no number counts as 0 seconds.
    elapsed.clear();
    for (const auto& s : section.Settings())
      if (!s.IsEmpty()) elapsed.emplace_back(s.Name(), s.GetValueOrDefault(0.0f));
  }
};

// Keeps registered commands and written buffers in maps so a test can run the former and read the
// latter. Registering a name again replaces its command under a new id.
struct FakeConsole : Copperloom::Utilities::DeveloperConsoleImpl::NullDeveloperConsole {
  struct Command {
    uint64_t id;
    CommandInvoker invoke;
  };
  std::map<std::string, Command> commands;
  std::map<std::string, std::string> buffers;
  std::vector<std::string> shown;
  uint64_t nextId = 1;

  Copperloom::Utilities::ConsoleRegistration RegisterCommandWithTypes(const std::string& name,
                                                                      const std::optional<std::string>&,
                                                                      std::vector<std::type_index>,
                                                                      CommandInvoker invoke) override {
    // The command stores nextId and the registration returned below carries the same number, as
    // the increment happens after its use. That shared id is what ties the two together.
    commands[name] = {nextId, std::move(invoke)};
    return {name, nextId++};
  }
  void UnregisterCommand(const Copperloom::Utilities::ConsoleRegistration& r) override {
    auto it = commands.find(r.Name());
    // The id must match as well as the name. If a name was registered as 1 and again as 2, giving
    // back registration 1 leaves the newer command in place.
    if (it != commands.end() && it->second.id == r.Id()) commands.erase(it);
  }
  void WriteBuffer(const std::string& name, const std::string& content) override { buffers[name] = content; }
  void ShowBuffer(const std::string& name, Copperloom::Utilities::BufferWindowSize) override { shown.push_back(name); }
  // Runs a command as if it had been typed. A name that is not registered throws from at().
  CommandResult Run(const std::string& name, std::vector<std::any> args = {}) { return commands.at(name).invoke(args); }
};

struct TempFolder {
  std::string path;
  TempFolder() {
    // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
    // writable array and not a string literal.
    char pattern[] = "/tmp/vardune-save-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  // Removes the folder with everything in it, so files a test wants to look at must be read while
  // this object lives.
  ~TempFolder() { std::filesystem::remove_all(path); }
};

// A game holding every kind of saved state, with hostile texts where players or content can put them.
struct SavedGame {
  Engine::Config::ConverterRegistry converters;
  ListWorld world;
  std::unique_ptr<PlayerCharacter> player;
  std::unique_ptr<Character> ally, guard;
  std::unique_ptr<Location> harbour, tavern;
  std::unique_ptr<Road> coast;
  std::unique_ptr<Portal> gate;
  std::unique_ptr<World::Overland::Map> map;  // holds the harbour, the coast and the gate; the tavern is inside the harbour
  std::unique_ptr<Quests::Quest> quest;
  std::unique_ptr<Journal::JournalEntry> lore, rumour;
  std::unique_ptr<GameState::GlobalStateDirectory> state;
  FakePlace place;
  FakeDisplay display;
  FakeInventory inventory;
  FakeAudio audio;
  FakeReportCache reportCache;
  FakeQueue queue;
  FakeCooldown cooldown;
  // Declared last and therefore destroyed first, while the fakes it points at still exist.
  Engine::DiContainer container{"game root"};

  SavedGame() {
    Converters::TypeStringConverterInstaller::RegisterConverters(converters);
    Build();
    // The fakes are members of this object, so the shared pointers get a deleter that does
    // nothing. The bindings are made once and stay valid through later calls of Build, because
    // Build assigns new values to the fakes and does not move them.
    container.Bind<ISavedLocationDisplay>().FromInstance(std::shared_ptr<FakeDisplay>(&display, [](FakeDisplay*) {}));
    container.Bind<ISavedBattleReportCache>().FromInstance(
        std::shared_ptr<FakeReportCache>(&reportCache, [](FakeReportCache*) {}));
    container.Bind<ISavedConversationQueue>().FromInstance(std::shared_ptr<FakeQueue>(&queue, [](FakeQueue*) {}));
  }

  // The content, in its state at the start of a game.
  void Build() {
    // Drops the pointers to the old records before those are replaced below. A raw pointer to a
    // record taken before Build must not be used after it.
    world = ListWorld();
    player = FromJson<PlayerCharacter>({{"_name", "Hero"}, {"_maxHealth", 30}, {"_might", 2}}, "Player");
    ally = FromJson<Character>({{"_name", "Mira"}, {"_maxHealth", 12}, {"_iconAsset", Guid(90)}}, "Mira", Guid(1));
    guard = FromJson<Character>({{"_name", "Guard"}, {"_maxHealth", 20}}, "Guard", Guid(2));
    harbour = FromJson<Location>({{"_displayName", "Harbour; \"old\" #1"}, {"_charactersAtStart", {Guid(2)}}},
                                 "Harbour", Guid(10));
    tavern = FromJson<Location>({{"_displayName", "Tavern"}}, "Tavern", Guid(11));
    // The JSON library reads braces made up of name and value pairs as an object and other braces
    // as an array, so this is an array holding one node object.
    coast = FromJson<Road>({{"nodes", {{{"name", "Cliff"}}}}}, "Coast", Guid(20));
    gate = FromJson<Portal>({{"displayName", "Gate"}}, "Gate", Guid(21));
    map = FromJson<World::Overland::Map>(
        {{"locations", {Guid(10)}}, {"roads", {Guid(20)}}, {"portals", {Guid(21)}}}, "Map", Guid(5));
    // Chosen to provoke trouble: the display name contains "=", and the second task is called
    // DisplayName, like a key the quest's section uses itself.
    quest = FromJson<Quests::Quest>({{"_questDisplayName", "Lost = found"},
                                     {"_entries", {{{"name", "start"}}, {{"name", "end"}}}},
                                     {"_tasks", {{{"name", "find"}}, {{"name", "DisplayName"}}}}},
                                    "Quest", Guid(30));
    // Lore starts locked, so finding it unlocked after a load proves the value came from the save.
    // Rumour leaves the field out and gets whatever the record has by default.
    lore = FromJson<Journal::JournalEntry>({{"_unlockedAtStart", false}}, "Lore", Guid(40));
    rumour = FromJson<Journal::JournalEntry>({}, "Rumour", Guid(41));
    state = std::make_unique<GameState::GlobalStateDirectory>(std::vector<GameState::StateVariable*>{});
    world.player = player.get();
    world.state = state.get();
    // The order here decides the order of the lists and with it the order of the sections that the
    // format test expects.
    for (auto* c : {ally.get(), guard.get()}) Register(*c, world.characters);
    for (auto* l : {harbour.get(), tavern.get()}) Register(*l, world.locations);
    // Road, portal and map have no typed list for single records, so they are entered by hand. The
    // map is also named in world.maps, through which its places are found.
    world.objects[Guid(20)] = coast.get();
    world.objects[Guid(21)] = gate.get();
    world.objects[Guid(5)] = map.get();
    world.maps = {World::Overland::Map::AssetReference(Guid(5))};
    Register(*quest, world.quests);
    for (auto* j : {lore.get(), rumour.get()}) Register(*j, world.journalEntries);
    inventory = FakeInventory();
    // Restore asks for two loadouts, so this number and the count there have to stay the same.
    inventory.loadouts = {Inventory::Loadout(0), Inventory::Loadout(1)};
    audio = FakeAudio();
    reportCache = FakeReportCache();
    queue = FakeQueue();
    cooldown = FakeCooldown();
    place = FakePlace();
    display = FakeDisplay();
  }

  // Play: change every kind of saved state.
  void Play() {
    player->SetName("Ann \"the Bold\" O'Neil; #1\nsecond line");
    player->SetIconAsset(AtlasedSpriteReference(Guid(91)));
    player->SetCurrentHealth(-3);
    player->SetMaxHealth(44);
    player->SetCurrency(125);
    player->SetMightLevel(BuffableStat<int32_t>(5, 9));
    player->SetArcaneLevel(BuffableStat<int32_t>(3));
    player->SetRuseLevel(BuffableStat<int32_t>(7));
    ally->SetCurrentHealth(4);
    harbour->SetCharacters({Character::AssetReference(Guid(1)), Character::AssetReference(Guid(2))});
    quest->UnlockEntry("start");
    quest->UnlockTask("find");
    // Unlocked and given a state on purpose: written as a setting, this task would overwrite the
    // quest's display name, so the save must leave it out.
    quest->UnlockTask("DisplayName");
    quest->SetTaskState("find", Quests::QuestTask::State::COMPLETE);
    quest->SetTaskState("DisplayName", Quests::QuestTask::State::ACTIVE);
    lore->SetIsUnlocked(true);
    rumour->SetIsUnlocked(false);
    // The directory was built empty, so these names come into being on first use. They cover names
    // differing only in case, separators, a leading bracket, outer blanks and the escape sign
    // itself.
    state->GetStateVariable("Gold").value = 5;
    state->GetStateVariable("gold").value = -7;
    state->GetStateVariable("zero").value = 0;
    state->GetStateVariable("a=b #c;d \"q\"").value = 1;
    state->GetStateVariable("[section]").value = 2;
    state->GetStateVariable(" padded ").value = 3;
    state->GetStateVariable("100%").value = 4;
    // The value looks like the braced form in which quests list their unlocked names, and must
    // still come back as plain text.
    state->Tags()["Mood"] = "{braced}";
    state->Tags()["mood"] = "  spaced ; \"quoted\" # hash\nline";
    state->Tags()[""] = "empty name";
    inventory.weapons = {Weapon::AssetReference(Guid(50)), Weapon::AssetReference(Guid(50)), Weapon::AssetReference(Guid(51))};
    inventory.armor = {Armor::AssetReference(Guid(52))};
    inventory.runeCards = {RuneCard::AssetReference(Guid(53))};
    inventory.consumables = {Consumables::Consumable::AssetReference(Guid(54))};
    inventory.keyItems = {Inventory::KeyItem::AssetReference(Guid(55))};
    inventory.allies = {Character::AssetReference(Guid(1))};
    inventory.loadouts[1].weapon = Weapon::AssetReference(Guid(51));
    inventory.loadouts[1].ally = Character::AssetReference(Guid(1));
    inventory.loadouts[1].runeCardDeck = {RuneCard::AssetReference(Guid(53)), RuneCard::AssetReference(Guid(53))};
    inventory.loadouts[1].isActive = true;
    // Points into inventory.loadouts, so that vector must not grow or be replaced while the player
    // uses the loadout.
    player->SetLoadout(&inventory.loadouts[1]);
    audio.music = Audio::AudioClipReference(Guid(60));
    audio.ambient = Audio::AudioClipReference(Guid(61));
    audio.musicLocked = true;
    reportCache.report = {true, Character::AssetReference(Guid(1)), Character::AssetReference(Guid(2)), {}, 2, 7, true};
    queue.conversation = ConversationReference(Guid(70));
    queue.conversant = Character::AssetReference(Guid(2));
    cooldown.elapsed = {{Guid(10), 30.5f}, {Guid(20) + "[Cliff]", 2.25f}};
    place.place = MapObject::AssetReference(Guid(20), "Cliff");
  }

  Engine::Config::Document Save(WorldSerializer& serializer) {
    return serializer.SerializeWorld(world, place, *state, inventory, container, audio, cooldown);
  }

  // What a load does: the registry, the inventory and the start of a loaded game hand each
  // object to the serializer.
  void Restore(WorldSerializer& serializer) {
    // Takes the objects in turn, each cast to the type it is saved as. The road, the portal and
    // the map are left out, as the game does not change them.
    serializer.DeserializeWorldObject(state.get());
    serializer.DeserializeWorldObject(static_cast<Engine::DataAsset*>(player.get()));
    for (Engine::DataAsset* o : std::initializer_list<Engine::DataAsset*>{ally.get(), guard.get(), harbour.get(),
                                                                          tavern.get(), quest.get(), lore.get(),
                                                                          rumour.get()})
      serializer.DeserializeWorldObject(o);
    inventory.RestoreFrom(serializer, 2);
    // Has to follow RestoreFrom, which rebuilds the list; an address taken earlier would point at
    // a destroyed loadout.
    for (auto& loadout : inventory.loadouts)
      if (loadout.isActive) player->SetLoadout(&loadout);
    serializer.DeserializeWorldObject(static_cast<ISavedAudio*>(&audio));
    serializer.DeserializeWorldObject(static_cast<ISavedExplorationCooldown*>(&cooldown));
    serializer.DeserializeWorldObject(static_cast<ISavedBattleReportCache*>(&reportCache));
    serializer.DeserializeWorldObject(static_cast<ISavedConversationQueue*>(&queue));
    auto [savedPlace, parent] = serializer.GetSavePointLocation();
    // The map place is overwritten only when the save was made on the map and names a place. After
    // a save inside a sub-location it stays as Build left it.
    if (serializer.GetWasInOverland() && savedPlace) place.place = *savedPlace;
  }

 private:
  template <class T, class R>
  void Register(T& record, std::vector<R>& list) {
    // The guid comes from the record's own reference, so FromJson must have been given one. An
    // existing entry under the same guid would be replaced.
    world.objects[record.OwnReference().AssetGUID()] = &record;
    list.push_back(R(record.OwnReference()));
  }
};

// Month, day, hour, minute and second all differ, so two swapped parts would show in the written
// time stamp, which puts the month before the day.
inline Engine::Config::DateTime FixedTime() { return {2024, 5, 6, 7, 8, 9}; }

}  // namespace SaveTest
