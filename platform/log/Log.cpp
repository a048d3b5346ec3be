// Log sinks. Everything runs on the frame thread, so no locking.
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace eng {
namespace {
struct LogState {
  std::unique_ptr<std::ofstream> file;
  std::vector<LogCapture*> captures;
  LogLevel stderrLevel = LogLevel::Info;
  bool stderrOn = true;
};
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

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (s.stderrOn && level >= s.stderrLevel)
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  if (s.file && *s.file) {
    *s.file << '[' << Prefix(level) << "] " << text << '\n';
    s.file->flush();
  }
  for (LogCapture* c : s.captures) c->entries_.push_back({level, std::string(text)});
}

bool Log::SetFile(const std::string& path) {
  auto& s = State();
  s.file.reset();
  if (path.empty()) return true;
  s.file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*s.file) { s.file.reset(); return false; }
  return true;
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }
void Log::SetStderrEnabled(bool on) { State().stderrOn = on; }

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() {
  auto& v = State().captures;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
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
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; }));
}
int LogCapture::CountLevel(LogLevel level) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace eng
