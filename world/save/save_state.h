#pragma once
// The sections of a save document by name, the value-or-default readers, and the adapter
// through which state owners write and read their own sections.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/config/converter_registry.h"
#include "engine/config/document.h"
#include "world/state/save_section.h"

namespace Vardune::SaveLoad {

class SaveState {
 public:
  static constexpr const char* META_SECTION = "Meta";
  static constexpr const char* PLAYER_SECTION = "Player";
  static constexpr const char* INVENTORY_SECTION = "Inventory";
  static constexpr const char* EXPLORATION_COOLDOWN_SECTION = "Explore";
  static constexpr const char* AUDIO_SECTION = "Audio";
  static constexpr const char* GLOBAL_STATE_SECTION = "GlobalState";
  static constexpr const char* GLOBAL_TAGS_SECTION = "GlobalTags";
  static constexpr const char* LOADOUT_SECTION_PREFIX = "Loadout";
  static constexpr const char* JOURNAL_ENTRY_SECTION = "Journal";
  static constexpr const char* BATTLE_REPORT_CACHE_SECTION = "BattleReportCache";
  static constexpr const char* POST_BATTLE_CONVERTSATION_QUEUE_SECTION = "PostBattleConversationQueue";

  using Document = Engine::Config::Document;
  using Section = Engine::Config::Section;
  using Setting = Engine::Config::Setting;

  static Section& GetMetaSection(Document& d) { return d[META_SECTION]; }
  static Section& GetPlayerSection(Document& d) { return d[PLAYER_SECTION]; }
  static Section& GetInventorySection(Document& d) { return d[INVENTORY_SECTION]; }
  static Section& GetAudioSection(Document& d) { return d[AUDIO_SECTION]; }
  static Section& GetExplorationCooldownSection(Document& d) { return d[EXPLORATION_COOLDOWN_SECTION]; }
  static Section& GetGlobalStateSection(Document& d) { return d[GLOBAL_STATE_SECTION]; }
  static Section& GetGlobalTagsSection(Document& d) { return d[GLOBAL_TAGS_SECTION]; }
  static Section& GetJournalSection(Document& d) { return d[JOURNAL_ENTRY_SECTION]; }
  static Section& GetBattleReportCacheSection(Document& d) { return d[BATTLE_REPORT_CACHE_SECTION]; }
  static Section& GetPostBattleConversationQueueSection(Document& d) {
    return d[POST_BATTLE_CONVERTSATION_QUEUE_SECTION];
  }
  static std::string GetLoadoutSectionName(int32_t index) { return LOADOUT_SECTION_PREFIX + std::to_string(index); }
  static Section& GetLoadoutSection(Document& d, int32_t index) { return d[GetLoadoutSectionName(index)]; }

  // The default for an empty setting; text that does not read as the type logs a warning and
  // also gives the default.
  static int32_t GetIntValueOrDefault(const Setting& s, int32_t fallback) { return s.GetValueOrDefault(fallback); }
  static bool GetBoolValueOrDefault(const Setting& s, bool fallback) { return s.GetValueOrDefault(fallback); }
  static uint8_t GetByteValueOrDefault(const Setting& s, uint8_t fallback) { return s.GetValueOrDefault(fallback); }
  template <class T>
  static T GetValueOrDefault(const Engine::Config::ConverterRegistry& converters, const Setting& s, const T& fallback) {
    return s.GetValueOrDefault(converters, fallback);
  }

  // Setting names that come from content or play (state ids, tag names, task ids) are written
  // with '%' escapes for what the text form cannot hold as a name: '%', '=', '#', ';', '"', '\',
  // control characters, a leading '[' and spaces at either end. Plain names stay as they are;
  // the empty name is written "%".
  static std::string EscapeKey(std::string_view name);
  static std::string UnescapeKey(std::string_view key);
};

// A save-document section as the state owners see it. Names go through SaveState::EscapeKey.
// In APPEND form every write adds a setting, so names that differ only in letter case (which
// the document would otherwise match as one) stay apart; in BY_NAME form a write replaces the
// setting of that name.
class ConfigSaveSection final : public ISaveSection {
 public:
  enum class Writes { BY_NAME, APPEND };
  explicit ConfigSaveSection(Engine::Config::Section& section, Writes writes = Writes::BY_NAME)
      : _section(section), _writes(writes) {}
  // Reads that find a value that does not read as its kind tell this, besides logging.
  void SetProblemSink(std::function<void(std::string)> sink) { _problems = std::move(sink); }

  void SetInt(std::string_view name, int32_t value) override;
  void SetByte(std::string_view name, uint8_t value) override;
  void SetBool(std::string_view name, bool value) override;
  void SetText(std::string_view name, std::string_view value) override;
  void SetTextList(std::string_view name, const std::vector<std::string>& values) override;

  uint8_t GetByteOrDefault(std::string_view name, uint8_t fallback) override;
  bool GetBoolOrDefault(std::string_view name, bool fallback) override;
  std::vector<std::string> GetTextList(std::string_view name) override;

 private:
  void Put(std::string_view name, std::string raw);
  const Engine::Config::Setting* Find(std::string_view name) const;
  template <class T>
  T Get(std::string_view name, const T& fallback);

  Engine::Config::Section& _section;
  Writes _writes;
  std::function<void(std::string)> _problems;
};

}  // namespace Vardune::SaveLoad
