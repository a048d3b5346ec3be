// Log sinks. Lines come mostly from the frame thread, but helper threads (picture encodes and
// decodes, sound conversion) may log a failure too: one lock keeps lines whole and captures sound.
#include "platform/log/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>

namespace eng {
namespace {
// Sends log lines to stderr and an optional file, and copies entries to the live LogCapture
// objects. The sinks and their settings sit in one LogState, and Write, the setters and capture
// registration take its lock. Write builds the formatted line once, and only if stderr or the file
// wants it. The level threshold applies to stderr alone: file and captures get every level, and
// captures hold the bare text without tag or stamp.
struct LogState {
  std::unique_ptr<std::ofstream> file;
  std::vector<LogCapture*> captures;
  LogLevel stderrLevel = LogLevel::Info;
  bool stderrOn = true;
  bool timestamps = false;
  std::mutex lock;
};
// Read at static initialisation, so the clock starts with the process rather than the first line.
const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();
// Built on the first call, so code that logs during static initialisation elsewhere finds it
// ready.
LogState& State() {
  static LogState s;
  return s;
}
const char* Prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "";
}
}  // namespace

double Log::ElapsedMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}

std::string Log::FormatLine(LogLevel level, std::string_view text, double elapsedMs, bool timestamps) {
  std::string line;
  // The 32 extra characters cover the usual additions: a stamp of 15 and the longest tag,
  // "[warning] ", of 10.
  line.reserve(text.size() + 32);
  if (timestamps) {
    char stamp[32];
    // For example, 1234.5 gives "[   1234.5 ms] "; the fixed width keeps lines aligned.
    std::snprintf(stamp, sizeof stamp, "[%9.1f ms] ", elapsedMs);
    line += stamp;
  }
  line += '[';
  line += Prefix(level);
  line += "] ";
  line += text;
  return line;
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  // Held to the end, so a capture cannot be destroyed while its entry is added. The mutex is not
  // recursive: nothing called under it may log.
  std::lock_guard hold(s.lock);
  bool toStderr = s.stderrOn && level >= s.stderrLevel;
  bool toFile = s.file && *s.file;
  if (toStderr || toFile) {
    const std::string line = FormatLine(level, text, ElapsedMs(), s.timestamps);
    if (toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (toFile) {
      *s.file << line << '\n';
      // Flushing each line hands it to the system at once, so it is not lost in the stream's
      // buffer if the process dies.
      s.file->flush();
    }
  }
  for (LogCapture* c : s.captures) c->entries_.push_back({level, std::string(text)});
}

bool Log::SetFile(const std::string& path) {
  auto& s = State();
  std::lock_guard hold(s.lock);
  // The old file is closed before the new one is tried, so a failed open leaves file logging off
  // rather than going on in the old file.
  s.file.reset();
  if (path.empty()) return true;
  s.file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*s.file) { s.file.reset(); return false; }
  return true;
}

void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard hold(State().lock);
  State().stderrLevel = level;
}
void Log::SetStderrEnabled(bool on) {
  std::lock_guard hold(State().lock);
  State().stderrOn = on;
}
void Log::SetTimestamps(bool on) {
  std::lock_guard hold(State().lock);
  State().timestamps = on;
}

LogCapture::LogCapture() {
  std::lock_guard hold(State().lock);
  State().captures.push_back(this);
}
LogCapture::~LogCapture() {
  auto& s = State();
  std::lock_guard hold(s.lock);
  // Write keeps using the registered pointers, so this one must be gone before the object is.
  s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(text) != std::string::npos;
  });
}
// Compares the whole text, where Contains looks for a part: "bad" does not count an entry "bad
// file".
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; }));
}
int LogCapture::CountLevel(LogLevel level) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace eng
