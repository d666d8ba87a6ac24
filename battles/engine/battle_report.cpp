/*
 * Carries a battle's report between three forms: the live BattleReport, a config section, and the
 * SavedBattleReport struct. WriteToSave and FromSave use the section and must agree on its key
 * strings; the cache's GetSavedReport and RestoreSavedReport copy the same fields to and from the
 * struct. A field added to the report has to be added to all four functions, or it is lost on one
 * of the routes.
 */
#include "battles/engine/battle_report.h"

#include "engine/config/document.h"
#include "engine/config/reference_converters.h"

namespace Vardune::Battles {

namespace {
// An absent key gives an unset reference, so a section without an ally still loads.
Character::AssetReference ReadCharacter(const Engine::Config::Section& section, const char* key) {
  const Engine::Config::Setting* s = section.FindSetting(key);
  return s ? Character::AssetReference(Engine::Config::ReferenceText::Parse(s->RawValue())) : Character::AssetReference();
}
template <class T>
T Read(const Engine::Config::Section& section, const char* key, T fallback) {
  const Engine::Config::Setting* s = section.FindSetting(key);
  return s ? s->GetValueOrDefault<T>(fallback) : fallback;
}
}  // namespace

void BattleReport::WriteToSave(Engine::Config::Section& section) const {
  section["isValid"].SetValue(isValid);
  section["playerAlly"].SetRawValue(Engine::Config::ReferenceText::Format(playerAlly));
  section["opponent"].SetRawValue(Engine::Config::ReferenceText::Format(opponent));
  section["opponentAlly"].SetRawValue(Engine::Config::ReferenceText::Format(opponentAlly));
  // Stored as its number, which makes the enumerator values part of the save format: a defeat is
  // written as 2, and renumbering BattleResult would change what existing saves mean.
  section["result"].SetValue(static_cast<int32_t>(result));
  section["turnCount"].SetValue(turnCount);
  section["playerUsedSpecialAbility"].SetValue(playerUsedSpecialAbility);
}

BattleReport BattleReport::FromSave(const Engine::Config::Section& section) {
  BattleReport report;
  // An empty section yields the default report: not valid, IN_PROGRESS, zero turns.
  if (section.SettingCount() == 0) return report;
  report.isValid = Read<bool>(section, "isValid", false);
  report.playerAlly = ReadCharacter(section, "playerAlly");
  report.opponent = ReadCharacter(section, "opponent");
  report.opponentAlly = ReadCharacter(section, "opponentAlly");
  // Kept as read: a result this build does not know is still not a victory or a defeat.
  report.result = static_cast<BattleResult>(Read<int32_t>(section, "result", 0));
  report.turnCount = Read<int32_t>(section, "turnCount", 0);
  report.playerUsedSpecialAbility = Read<bool>(section, "playerUsedSpecialAbility", false);
  return report;
}

SaveLoad::SavedBattleReport BattleReportCache::GetSavedReport() const {
  SaveLoad::SavedBattleReport saved;
  saved.isValid = _lastReport.isValid;
  saved.playerAlly = _lastReport.playerAlly;
  saved.opponent = _lastReport.opponent;
  saved.opponentAlly = _lastReport.opponentAlly;
  saved.result = static_cast<int32_t>(_lastReport.result);
  saved.turnCount = _lastReport.turnCount;
  saved.playerUsedSpecialAbility = _lastReport.playerUsedSpecialAbility;
  return saved;
}

// Replaces every field, so nothing of the previously cached report shows through.
void BattleReportCache::RestoreSavedReport(const SaveLoad::SavedBattleReport& saved) {
  _lastReport.isValid = saved.isValid;
  _lastReport.playerAlly = saved.playerAlly;
  _lastReport.opponent = saved.opponent;
  _lastReport.opponentAlly = saved.opponentAlly;
  _lastReport.result = static_cast<BattleResult>(saved.result);
  _lastReport.turnCount = saved.turnCount;
  _lastReport.playerUsedSpecialAbility = saved.playerUsedSpecialAbility;
}

}  // namespace Vardune::Battles
