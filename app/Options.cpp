// Parsing of the command line.
#include "app/Options.h"

#include <charconv>

namespace {
// Turns the argument list into an AppOptions, or into an error text and no options at all.
// ParseOptions walks the list once, from left to right, so a repeated option keeps its last value.
// ToInt is the strict number reader behind --frames and --size.
bool ToInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars stops at the first character it cannot use, so "12a" gives 12 without an error; the
  // pointer check is what rejects it.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

const char* UsageText() {
  return "usage: eggstudio [--headless] [--data-dir DIR] [--frames N] [--log FILE] [--log-times] [--size WxH] [--script FILE]\n"
         "  --headless       run without a window\n"
         "  --data-dir DIR   keep preferences and saved designs under DIR\n"
         "                   (default: $XDG_DATA_HOME/eggstudio or ~/.local/share/eggstudio)\n"
         "  --frames N       run N frames, then quit\n"
         "  --log FILE       also write the log to FILE\n"
         "  --log-times      start each log line with the milliseconds since start\n"
         "  --size WxH       window size in pixels (default 540x960)\n"
         "  --script FILE    replay a journey script\n";
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) { error = a + " needs a value"; return false; }
      // Moving i here keeps the loop from reading the value as an option. The next argument is
      // taken whatever it looks like: "--log --headless" names a log file "--headless".
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--log-times") {
      o.logTimes = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--log") {
      if (!value(o.logFile)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ToInt(v, o.frames) || o.frames < 0) { error = "--frames needs a whole number, not " + v; return std::nullopt; }
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      // "540x960" splits at index 3 into 540 and 960. In "540x960x2" the second part is "960x2",
      // which ToInt refuses. Both sides must lie between 64 and 16384, limits included.
      size_t x = v.find('x');
      if (x == std::string::npos || !ToInt(v.substr(0, x), o.width) || !ToInt(v.substr(x + 1), o.height) ||
          o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) {
        error = "--size needs WxH, for example 540x960, not " + v;
        return std::nullopt;
      }
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}
