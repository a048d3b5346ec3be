// Journey parsing. Every argument is checked here, so a run never stops half-way on a typo.
#include "platform/script/Journey.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/input/Input.h"

namespace eng {
namespace {
// The number must use up the whole word, so "1.5s" fails. from_chars accepts "inf" and "nan",
// hence the finite check; out may already be overwritten when this returns false.
bool Number(const std::string& s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}
// "3.0" fails because parsing stops at the dot, and a value too large for int fails through r.ec.
bool Whole(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}
}  // namespace

// Each axis scales on its own and y is flipped: on a 540 x 960 screen, (270, 480) becomes (135,
// 720).
Vector2 ReferenceToScreen(Vector2 p) {
  return {p.x / 1080.0f * static_cast<float>(Screen::width()),
          static_cast<float>(Screen::height()) - p.y / 1920.0f * static_cast<float>(Screen::height())};
}

// In a box at (100, 200) sized 50 x 80, the fraction (0.5, 0.25) lands on (125, 260).
Vector2 FractionToScreen(Vector2 f, const Rect& box) {
  return {box.x + f.x * box.width, box.y + (1 - f.y) * box.height};
}

std::optional<std::vector<JourneyCommand>> ParseJourney(const std::string& text, std::string& error) {
  std::vector<JourneyCommand> out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    // Counted before blank lines are skipped, so errors name the line's place in the script.
    ++lineNo;
    // Without a "#", find gives npos and substr keeps the whole line. A "#" inside a word cuts it
    // too, so no argument can contain one.
    std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    // Only blank characters (a vertical tab or form feed survives the trim): a blank line.
    if (w.empty()) continue;
    JourneyCommand c{};
    c.line = lineNo;
    c.source = line;
    const std::string& op = w[0];
    // Counts the arguments without the command word, so w[n] is the last one.
    size_t n = w.size() - 1;
    const bool pointer = op == "press" || op == "move" || op == "release" || op == "drag";
    // The suffix is taken off before the argument counts are checked: "press 0.5 0.5 on Panel"
    // drops from n = 4 to 2, as "press X Y" requires.
    if (pointer && n >= 2 && w[n - 1] == "on") {
      c.on = w[n];
      w.resize(w.size() - 2);
      n -= 2;
    }
    auto fail = [&](const std::string& why) {
      error = "journey line " + std::to_string(lineNo) + " (" + line + "): " + why;
      return std::nullopt;
    };
    // Reads w[i] and w[i + 1] unchecked, so callers must test n first and rely on || stopping
    // there.
    auto point = [&](size_t i, Vector2& p) { return Number(w[i], p.x) && Number(w[i + 1], p.y); };
    if (op == "wait") {
      c.kind = JourneyCommand::Kind::Wait;
      if (n != 1 || !Number(w[1], c.seconds) || c.seconds < 0) return fail("wait needs seconds, 0 or more");
    } else if (op == "frames") {
      c.kind = JourneyCommand::Kind::Frames;
      if (n != 1 || !Whole(w[1], c.count) || c.count < 0) return fail("frames needs a whole number, 0 or more");
    } else if (op == "tap") {
      c.kind = JourneyCommand::Kind::Tap;
      if (n < 1 || n > 3) return fail("tap needs a path and maybe a child number and a path below that child");
      c.path = w[1];
      // Without a child number count stays 0, meaning the object itself; a written 0 is refused.
      if (n >= 2 && (!Whole(w[2], c.count) || c.count < 1)) return fail("the child number counts from 1");
      if (n == 3) c.slot = w[3];
    } else if (op == "press" || op == "move" || op == "release") {
      c.kind = op == "press" ? JourneyCommand::Kind::Press
               : op == "move" ? JourneyCommand::Kind::Move
                              : JourneyCommand::Kind::Release;
      if (n != 2 || !point(1, c.from)) return fail(op + " needs X Y");
    } else if (op == "drag") {
      c.kind = JourneyCommand::Kind::Drag;
      // The runner divides by count to place each step along the line, so 0 must not get through.
      if (n != 5 || !point(1, c.from) || !point(3, c.to) || !Whole(w[5], c.count) || c.count < 1)
        return fail("drag needs X1 Y1 X2 Y2 and a number of steps, 1 or more");
    } else if (op == "wheel") {
      c.kind = JourneyCommand::Kind::Wheel;
      // The wheel steps travel in to.y, and may be negative or fractional.
      if (n != 3 || !point(1, c.from) || !Number(w[3], c.to.y)) return fail("wheel needs X Y and a number of steps");
    } else if (op == "key") {
      c.kind = JourneyCommand::Kind::KeyBack;
      if (n != 1 || w[1] != "back") return fail("the only key is back");
    } else if (op == "screenshot") {
      c.kind = JourneyCommand::Kind::Screenshot;
      if (n != 1) return fail("screenshot needs one file name");
      c.file = w[1];
    } else if (op == "dump") {
      c.kind = JourneyCommand::Kind::Dump;
      if (n != 3) return fail("dump needs a path, a material slot and a file name");
      c.path = w[1];
      c.slot = w[2];
      c.file = w[3];
    } else if (op == "quit") {
      c.kind = JourneyCommand::Kind::Quit;
      if (n != 0) return fail("quit takes nothing");
    } else {
      return fail("unknown command " + op);
    }
    out.push_back(std::move(c));
  }
  // A script with no commands yields an empty list, which differs from the nullopt of a failed
  // parse.
  return out;
}

}  // namespace eng
