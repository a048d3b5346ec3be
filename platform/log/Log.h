// The app log: three levels, to stderr, to an optional file, and to captures that tests read.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Also append every line to this file (empty: none). Returns false when it cannot be opened.
  static bool SetFile(const std::string& path);
  // Lines below this level are not printed to stderr (captures and the file still get them).
  static void SetStderrLevel(LogLevel level);
  static void SetStderrEnabled(bool on);
  // Starts each printed and filed line with the milliseconds since the process started
  // ("[  1234.5 ms] [info] ..."), so start-up and hitches can be read from a log. Captures keep
  // the bare text.
  static void SetTimestamps(bool on);
  // The line as it is printed: the level tag, and the elapsed time when timestamps are on.
  static std::string FormatLine(LogLevel level, std::string_view text, double elapsedMs, bool timestamps);
  // Milliseconds since the process started (the clock the timestamps read).
  static double ElapsedMs();
};

// While alive, records every log line. Captures nest; each sees the lines written during its life.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(std::string_view text) const;                   // any level, substring
  bool Contains(LogLevel level, std::string_view text) const;   // that level, substring
  int Count(std::string_view text) const;                       // lines equal to text
  int CountLevel(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
};

}  // namespace eng
