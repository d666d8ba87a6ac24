#pragma once
// The console's terminal front end: command lines read from standard input without ever
// blocking the frame, messages, prompts and shown buffers printed to an output stream.
// Standard input is read only when it is a terminal; its end is ignored (the game goes on).
#include <functional>
#include <ostream>
#include <string>

#include "engine/console/developer_console.h"
#include "engine/core/event.h"

namespace Engine {
class Runtime;
}

namespace Engine::Console {

class TerminalConsole {
 public:
  // requireTerminal false lets tests feed a pipe.
  TerminalConsole(DeveloperConsole& console, std::ostream& out, int fd = 0, bool requireTerminal = true);
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  bool Reading() const { return _reading; }
  // Input is waiting to be read (never blocks).
  bool InputWaiting() const;
  // Takes whatever whole lines are waiting and submits them; returns at once when none are.
  void Poll();

 private:
  void PrintWindow();
  bool InBackground() const;

  DeveloperConsole& _console;
  std::ostream& _out;
  int _fd;
  bool _reading;
  bool _discarding = false;  // inside a line too long to keep
  std::string _pending;
  SubscriptionSet _subs;
};

// Polls the terminal in the frame's input stage; the terminal must outlive the runtime's frames.
void AddTerminalFrameStep(Runtime& runtime, TerminalConsole& terminal);
// Polls whichever terminal current gives (none when null): for a console that comes and goes
// with its scene while the runtime goes on. A window that sleeps while nothing happens wakes
// for waiting input at least every POLL_INTERVAL seconds.
constexpr double POLL_INTERVAL = 0.1;
void AddTerminalFrameStep(Runtime& runtime, std::function<TerminalConsole*()> current);

}  // namespace Engine::Console
