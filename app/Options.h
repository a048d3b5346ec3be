// Command-line options of eggstudio.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  std::string dataDir;     // empty: the default data folder
  int frames = 0;          // 0: run until quit
  std::string logFile;
  bool logTimes = false;   // elapsed milliseconds at the start of each log line
  int width = 540, height = 960;
  std::string script;      // a journey to replay
};

// Nothing when the arguments are not understood; error then says why.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
