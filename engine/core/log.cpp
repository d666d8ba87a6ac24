/*
 * Sends each line to standard error, unless that is switched off, and then to the registered sinks
 * in the order they were added. All of it works on one process-wide state, which LogCapture
 * changes while it lives and puts back at its end.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Engine {
namespace {

struct SinkEntry {
  int token;
  LogSink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  int nextToken = 1;
  bool defaultSink = true;
};

// Built on first use, so logging works even from the initialisers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::INFO: return "info";
    case LogLevel::WARNING: return "warning";
    case LogLevel::ERROR: return "error";
  }
  return "log";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (state.defaultSink) {
    // The length is passed because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  // A sink may add or remove sinks while being called.
  auto snapshot = state.sinks;
  // Changes a sink makes to the list count from the next line written.
  for (auto& entry : snapshot) entry.sink(level, text);
}

int Log::AddSink(LogSink sink) {
  LogState& state = State();
  int token = state.nextToken++;
  state.sinks.push_back({token, std::move(sink)});
  return token;
}

void Log::RemoveSink(int token) {
  auto& sinks = State().sinks;
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [&](const SinkEntry& e) { return e.token == token; }),
              sinks.end());
}

void Log::SetDefaultSinkEnabled(bool enabled) { State().defaultSink = enabled; }

// Captures nest when destroyed in reverse order: the inner one saves false and restores false, and
// the outer one then restores the original setting.
LogCapture::LogCapture() : _previousDefault(State().defaultSink) {
  _token = Log::AddSink([this](LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); });
  State().defaultSink = false;
}

LogCapture::~LogCapture() {
  Log::RemoveSink(_token);
  State().defaultSink = _previousDefault;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& line : _lines)
    if (line.level == level) out.push_back(line.text);
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(_lines.begin(), _lines.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace Engine
