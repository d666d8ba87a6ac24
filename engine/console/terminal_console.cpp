/*
 * Bridges a DeveloperConsole and a terminal: console events are printed as they are raised, and
 * Poll gathers input bytes into _pending and submits a line at each newline. Reading and printing
 * are independent, so output goes on after _reading turns false, which nothing here reverses. The
 * free functions hook Poll into the runtime's input stage.
 */
#include "engine/console/terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "engine/core/runtime.h"

namespace Engine::Console {
namespace {
// Bounds the work of one frame when input floods in.
constexpr int MAX_READS_PER_POLL = 16;
constexpr size_t READ_SIZE = 4096;
}  // namespace

// A negative descriptor, or a non-terminal when one is required, turns off reading alone. The
// handlers capture this; _subs is the last member, so it is destroyed first and no handler
// outlives the fields it uses.
TerminalConsole::TerminalConsole(DeveloperConsole& console, std::ostream& out, int fd, bool requireTerminal)
    : _console(console), _out(out), _fd(fd), _reading(fd >= 0 && (!requireTerminal || ::isatty(fd) == 1)) {
  _subs += _console.MessageWritten.Subscribe([this](const std::string& text) { _out << text << '\n' << std::flush; });
  _subs += _console.PromptShown.Subscribe([this](const std::string& text) { _out << text << ' ' << std::flush; });
  _subs += _console.WindowChanged.Subscribe([this] { PrintWindow(); });
}

void TerminalConsole::PrintWindow() {
  const ConsoleWindow& w = _console.Window();
  if (!w.visible) return;
  const ConsoleBuffer* b = _console.FindBuffer(w.buffer);
  if (!b) return;
  _out << "== " << b->name << " ==\n" << b->text;
  if (!b->text.empty() && b->text.back() != '\n') _out << '\n';
  _out << std::flush;
}

// A game started in the background of a shell must not read the terminal: the read would stop
// the whole process until it is brought to the foreground.
bool TerminalConsole::InBackground() const { return ::isatty(_fd) == 1 && ::tcgetpgrp(_fd) != ::getpgrp(); }

// Refuses in the background just as Poll does, otherwise a sleeping loop would be woken for input
// that stays unread.
bool TerminalConsole::InputWaiting() const {
  if (!_reading || InBackground()) return false;
  pollfd p{_fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
}

void TerminalConsole::Poll() {
  if (_reading && InBackground()) return;
  for (int reads = 0; _reading && reads < MAX_READS_PER_POLL; ++reads) {
    pollfd p{_fd, POLLIN, 0};
    int ready = ::poll(&p, 1, 0);
    // A retry uses up one of the reads, so repeated signals cannot hold the frame.
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    // Hang-up and errors must reach read too, since its result is what ends reading.
    if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) break;
    char buf[READ_SIZE];
    ssize_t n = ::read(_fd, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) break;
    if (n <= 0) {
      _reading = false;  // end of input or a broken descriptor: stop reading, keep running
      break;
    }
    for (ssize_t i = 0; i < n; ++i) {
      char c = buf[i];
      if (c == '\n') {
        if (!_discarding) {
          std::string line = std::move(_pending);
          _pending.clear();
          _console.Submit(line);
        } else {
          _console.WriteMessage("Input too long");
        }
        _pending.clear();
        _discarding = false;
      } else if (!_discarding) {
        _pending += c;
        // A line of exactly MAX_LINE bytes is kept; one byte more drops it, and the rest is
        // skipped up to the newline, where a single message reports it.
        if (_pending.size() > DeveloperConsole::MAX_LINE) {
          _pending.clear();
          _discarding = true;
        }
      }
    }
  }
}

void AddTerminalFrameStep(Runtime& runtime, TerminalConsole& terminal) {
  runtime.AddFrameStep(FrameStage::INPUT, [&terminal] { terminal.Poll(); });
}

void AddTerminalFrameStep(Runtime& runtime, std::function<TerminalConsole*()> current) {
  if (!current) return;
  runtime.AddFrameStep(FrameStage::INPUT, [current] {
    if (TerminalConsole* terminal = current()) terminal->Poll();
  });
  // The frame step above took a copy of current, so it can be moved only now.
  runtime.AddWakeQuery([current = std::move(current)] {
    TerminalConsole* terminal = current();
    if (!terminal || !terminal->Reading()) return std::numeric_limits<double>::infinity();
    return terminal->InputWaiting() ? 0.0 : POLL_INTERVAL;
  });
}

}  // namespace Engine::Console
