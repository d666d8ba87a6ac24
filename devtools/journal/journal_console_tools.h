/*
 * Ties one developer-console command to the lifetime of an injected object: Inject registers it
 * and LateDispose withdraws it. The handler captures this object, so the object has to stay alive
 * until LateDispose has run.
 */
#pragma once
// The console command that locks or unlocks a journal entry.
#include <optional>
#include <string>

#include "engine/di/container.h"
#include "world/console/developer_console.h"
#include "world/content/journal.h"

namespace Vardune::Journal::Debug {

class JournalConsoleTools final : public Engine::ILateDisposable {
 public:
  static constexpr const char* COMMAND_NAME = "set-journal-entry-unlocked";

  JournalConsoleTools() = default;
  JournalConsoleTools(const JournalConsoleTools&) = delete;
  JournalConsoleTools& operator=(const JournalConsoleTools&) = delete;

  void Inject(Copperloom::Utilities::IDeveloperConsole* console) {
    _console = console;
    if (!_console) return;
    // A null entry gives an empty answer here, which lets SetJournalEntryUnlocked take a
    // reference.
    _command = _console->RegisterCommand(COMMAND_NAME, std::nullopt, [this](JournalEntry* entry, bool unlocked) {
      return entry ? SetJournalEntryUnlocked(*entry, unlocked) : std::string();
    });
  }

  void LateDispose() override {
    if (_console) _console->UnregisterCommand(_command);
    _command = {};
  }

  // An entry titled Map with the name map_01 and unlocked false answers "Map (map_01) is now
  // locked".
  std::string SetJournalEntryUnlocked(JournalEntry& entry, bool unlocked) {
    entry.SetIsUnlocked(unlocked);
    return entry.title + " (" + entry.Name() + ") is now " + (unlocked ? "unlocked" : "locked");
  }

 private:
  Copperloom::Utilities::IDeveloperConsole* _console = nullptr;
  Copperloom::Utilities::ConsoleRegistration _command;
};

}  // namespace Vardune::Journal::Debug
