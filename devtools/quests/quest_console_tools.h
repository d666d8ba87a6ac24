/*
 * Lets a developer name a quest on the console and change it through follow-up prompts. A command
 * handler puts the quest's ids into a completer, opens a prompt that names this completer, and
 * makes the change in the callback of the answer; the quest is then printed again into a console
 * buffer. An answer may come after the tools are gone, so the callbacks hold a weak reference to a
 * shared flag and test it before they touch the object. Inject has to come first, because it sets
 * the completers the handlers use.
 */
#pragma once
// Console commands over the loaded quests: show one, unlock its entries and tasks, set a task's
// state. The entry and task ids are asked for with completion over the quest's own ids.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devtools/console/console_text.h"
#include "engine/di/container.h"
#include "world/console/developer_console.h"
#include "world/content/quest.h"

namespace Vardune::Quests::Debug {

using Copperloom::Utilities::BufferWindowSize;
using Copperloom::Utilities::ConsoleRegistration;
using Copperloom::Utilities::IDeveloperConsole;
using Copperloom::Utilities::ITypeCompleter;

// Offers the texts of the list it holds that start with what has been typed.
class ListTypeCompleter final : public ITypeCompleter {
 public:
  explicit ListTypeCompleter(std::vector<std::string> list) : _list(std::move(list)) {}
  void SetList(std::vector<std::string> list) { _list = std::move(list); }
  const std::vector<std::string>& List() const { return _list; }
  std::vector<std::string> GetCompletions(std::string_view input) override {
    std::vector<std::string> out;
    // substr stops at the end of the item, so an item shorter than the input fails the comparison:
    // "ma" offers "main" but not "m". An empty input matches every item, and case counts.
    for (const auto& item : _list)
      if (std::string_view(item).substr(0, input.size()) == input) out.push_back(item);
    return out;
  }

 private:
  std::vector<std::string> _list;
};

// A list completer registered under its name. It stays registered as long as the console lives:
// the console shares the list, so it may outlive this holder.
class QuestListCompleter {
 public:
  QuestListCompleter(IDeveloperConsole* console, const char* completerName, std::vector<std::string> list)
      : _completer(std::make_shared<ListTypeCompleter>(std::move(list))) {
    // Without a console nothing is registered, but List and GetCompletions still work on the list.
    if (console) console->RegisterTypeCompleter(completerName, _completer);
  }
  // A copy would share the same completer, so a new list set through one holder would also change
  // the other.
  QuestListCompleter(const QuestListCompleter&) = delete;
  QuestListCompleter& operator=(const QuestListCompleter&) = delete;

  const std::vector<std::string>& List() const { return _completer->List(); }
  std::vector<std::string> GetCompletions(std::string_view input) const { return _completer->GetCompletions(input); }

 protected:
  // Changes the contents of the shared completer and not the pointer, so the console offers the
  // new ids without another registration.
  void SetList(const std::vector<std::string>& list) { _completer->SetList(list); }

 private:
  std::shared_ptr<ListTypeCompleter> _completer;
};

class QuestEntryCompleter final : public QuestListCompleter {
 public:
  static constexpr const char* COMPLETER_NAME = "QuestEntry";
  using Dependencies = Engine::Deps<IDeveloperConsole*>;
  explicit QuestEntryCompleter(IDeveloperConsole* console, std::vector<std::string> list = {})
      : QuestListCompleter(console, COMPLETER_NAME, std::move(list)) {}
  // The ids are copied at this moment; ones the quest gains later are offered only after another
  // call.
  void SetCurrentQuest(const Quest& quest) { SetList(quest.AllEntryIDs()); }
};

class QuestTaskCompleter final : public QuestListCompleter {
 public:
  static constexpr const char* COMPLETER_NAME = "QuestTask";
  using Dependencies = Engine::Deps<IDeveloperConsole*>;
  explicit QuestTaskCompleter(IDeveloperConsole* console, std::vector<std::string> list = {})
      : QuestListCompleter(console, COMPLETER_NAME, std::move(list)) {}
  void SetCurrentQuest(const Quest& quest) { SetList(quest.AllTaskIDs()); }
};

class QuestConsoleTools final : public Engine::ILateDisposable {
 public:
  static constexpr const char* BUFFER_NAME = "QuestBuffer";
  static constexpr const char* SHOW_QUEST_CMD = "show-quest";
  static constexpr const char* UNLOCK_ENTRY_CMD = "unlock-quest-entry";
  static constexpr const char* UNLOCK_TASK_CMD = "unlock-quest-task";
  static constexpr const char* SET_TASK_STATE_CMD = "set-quest-task-state";

  QuestConsoleTools() = default;
  QuestConsoleTools(const QuestConsoleTools&) = delete;
  QuestConsoleTools& operator=(const QuestConsoleTools&) = delete;
  ~QuestConsoleTools() override { *_alive = false; }

  // Has to run before the unlock and set methods, which use the completers without a null check.
  // With a null console no command is registered, and those methods return before they ask
  // anything.
  void Inject(IDeveloperConsole* console, QuestEntryCompleter& entryCompleter, QuestTaskCompleter& taskCompleter) {
    _console = console;
    _questEntryCompleter = &entryCompleter;
    _questTaskCompleter = &taskCompleter;
    _sb.clear();
    if (!_console) return;
    _commands.push_back(_console->RegisterCommand(SHOW_QUEST_CMD, std::nullopt, [this](Quest* quest) {
      if (quest) PrintQuestDetails(*quest);
    }));
    _commands.push_back(_console->RegisterCommand(UNLOCK_ENTRY_CMD, std::nullopt, [this](Quest* quest) {
      if (quest) UnlockQuestEntry(*quest);
    }));
    _commands.push_back(_console->RegisterCommand(UNLOCK_TASK_CMD, std::nullopt, [this](Quest* quest) {
      if (quest) UnlockQuestTask(*quest);
    }));
    _commands.push_back(_console->RegisterCommand(SET_TASK_STATE_CMD, std::nullopt, [this](Quest* quest) {
      if (quest) SetQuestTaskState(*quest);
    }));
  }

  void LateDispose() override {
    // Answers to prompts still open find the tools gone and change nothing.
    *_alive = false;
    // The handlers capture this, so they must be withdrawn before the object goes away. Clearing
    // the list afterwards leaves a second call nothing to unregister.
    if (_console)
      for (const auto& command : _commands) _console->UnregisterCommand(command);
    _commands.clear();
  }

  // The unlocking is done in the callback of the answer, so a return from here does not mean it
  // has happened. The callback refers to the quest itself, which must outlive the open prompt; the
  // flag covers the tools alone.
  void UnlockQuestEntry(Quest& quest) {
    _questEntryCompleter->SetCurrentQuest(quest);
    auto answer = _console ? _console->ReadInput<std::string>("Quest Entry:", QuestEntryCompleter::COMPLETER_NAME)
                           : nullptr;
    if (!answer) return;
    answer->Then([this, alive = std::weak_ptr<bool>(_alive), &quest](const std::string& entryId) {
      // Tested before anything else, because this may already point to a destroyed object.
      if (!IsAlive(alive)) return;
      quest.UnlockEntry(entryId);
      PrintQuestDetails(quest);
    });
  }

  void UnlockQuestTask(Quest& quest) {
    // Both task prompts share one completer, so its list is set before each prompt; otherwise it
    // would offer the ids of the quest asked about before.
    _questTaskCompleter->SetCurrentQuest(quest);
    auto answer = _console ? _console->ReadInput<std::string>("Quest Task:", QuestTaskCompleter::COMPLETER_NAME)
                           : nullptr;
    if (!answer) return;
    answer->Then([this, alive = std::weak_ptr<bool>(_alive), &quest](const std::string& taskId) {
      if (!IsAlive(alive)) return;
      quest.UnlockTask(taskId);
      PrintQuestDetails(quest);
    });
  }

  // Asks two questions in a row: the task id, and from inside that answer's callback the state.
  // Nothing is changed until both are answered.
  void SetQuestTaskState(Quest& quest) {
    _questTaskCompleter->SetCurrentQuest(quest);
    auto answer = _console ? _console->ReadInput<std::string>("Quest Task:", QuestTaskCompleter::COMPLETER_NAME)
                           : nullptr;
    if (!answer) return;
    answer->Then([this, alive = std::weak_ptr<bool>(_alive), &quest](const std::string& taskId) {
      if (!IsAlive(alive)) return;
      // The console needs no null check here, since this callback exists only if the first prompt
      // was opened on it.
      auto state = _console->ReadInput<QuestTask::State>("State:", "");
      if (!state) return;
      // The task id is copied into the callback because the outer one merely borrows it by
      // reference. The flag is tested again, as the tools may go away between the two answers.
      state->Then([this, alive, &quest, taskId](QuestTask::State value) {
        if (!IsAlive(alive)) return;
        quest.SetTaskState(taskId, value);
        PrintQuestDetails(quest);
      });
    });
  }

  void PrintQuestDetails(const Quest& quest) {
    _sb.clear();
    _sb += quest.DisplayName() + "\n";
    _sb += "(" + quest.Name() + ")\n";
    _sb += "\n";
    std::vector<const QuestEntry*> entries;
    quest.AddUnlockedEntriesToBuffer(entries);
    for (const QuestEntry* entry : entries) _sb += entry->text + "\n\n";
    _sb += "\n";
    std::vector<const QuestTask*> tasks;
    quest.AddUnlockedTasksToBuffer(tasks);
    for (const QuestTask* task : tasks) {
      // A name find_key gives "(find_key)", 10 characters, so 10 spaces fill the column and one
      // more separates it. A name over 18 characters pushes the rest of its row to the right.
      _sb += DevTools::PadRight("(" + task->Name() + ")", 20) + " ";
      // The brackets take two of the 8 characters, which leaves six for the state's name before
      // the text shifts.
      _sb += DevTools::PadRight("[" + DevTools::MemberName(task->CurrentState()) + "]", 8) + " ";
      _sb += task->text + "\n";
    }
    if (!_console) return;
    _console->WriteBuffer(BUFFER_NAME, _sb);
    _console->ShowBuffer(BUFFER_NAME, BufferWindowSize::FULL);
  }

 private:
  static bool IsAlive(const std::weak_ptr<bool>& alive) {
    // The lock fails once the tools are destroyed, while a false flag means they were disposed but
    // may still exist. Either one makes a callback give up.
    auto flag = alive.lock();
    return flag && *flag;
  }

  IDeveloperConsole* _console = nullptr;
  std::string _sb;
  QuestEntryCompleter* _questEntryCompleter = nullptr;
  QuestTaskCompleter* _questTaskCompleter = nullptr;
  std::vector<ConsoleRegistration> _commands;
  // The tools are the lasting owner; callbacks take weak references, so an open prompt does not
  // keep the flag alive.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Vardune::Quests::Debug
