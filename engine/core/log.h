#pragma once
// The application log: information, warning and error lines to pluggable sinks.
// The log is process-wide like standard error; tests swap sinks with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { INFO = 0, WARNING = 1, ERROR = 2 };

struct LogLine {
  LogLevel level;
  std::string text;
};

using LogSink = std::function<void(LogLevel, std::string_view)>;

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::INFO, text); }
  static void Warning(std::string_view text) { Write(LogLevel::WARNING, text); }
  static void Error(std::string_view text) { Write(LogLevel::ERROR, text); }
  static void Write(LogLevel level, std::string_view text);

  // Returns a token for RemoveSink. The default sink (standard error) is present until
  // SetDefaultSinkEnabled(false).
  static int AddSink(LogSink sink);
  static void RemoveSink(int token);
  static void SetDefaultSinkEnabled(bool enabled);
};

// Collects every line written while it lives and silences standard error meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return _lines; }
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  bool HasErrors() const { return !Texts(LogLevel::ERROR).empty(); }
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
  int _token;
  bool _previousDefault;
};

}  // namespace Engine
