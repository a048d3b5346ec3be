// Reading, writing and stamping the recorded stroke.
#include "tests/support/RecordedStroke.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "paint/Farbanje.h"
#include "paint/StrokePoints.h"
#include "platform/storage/Files.h"
#include "tests/support/DecoratingScene.h"

namespace eggtest {
namespace {
// Turns a recorded pointer stroke into text and back, and prepares it for replay.
// ReadRecordedStroke loads a file and leaves the checking to ParseRecordedStroke, which returns a
// stroke only when the whole text is acceptable; FormatRecordedStroke writes the same form. For
// replay as input, OnDecoratingEggEvent places each sample through OnDecoratingEgg, while
// StampRecordedStroke skips input and drives the painting engine directly.
constexpr int kCopiesAroundEgg = 8;

// These words are also the keys ParseRecordedStroke compares with, so a change here needs the same
// change there.
const char* Name(StrokeSample::Event e) {
  switch (e) {
    case StrokeSample::Event::Down: return "down";
    case StrokeSample::Event::Move: return "move";
    case StrokeSample::Event::Up: return "up";
  }
  return "?";
}
}  // namespace

std::string RecordedStrokePath() { return std::string(EGG_TEST_SUPPORT_DIR) + "/recorded-stroke.txt"; }
std::string RecordedStrokeJourneyPath() { return std::string(EGG_TEST_SUPPORT_DIR) + "/recorded-stroke.journey"; }

const RecordedStroke& CommittedStrokeOrExit() {
  // The lambda runs on the first call only; later calls return a reference to the same stroke,
  // which lives until the program ends.
  static const RecordedStroke stroke = [] {
    std::string error;
    std::optional<RecordedStroke> read = ReadRecordedStroke(RecordedStrokePath(), error);
    if (!read) {
      std::fprintf(stderr, "the recorded stroke does not read: %s\n", error.c_str());
      std::exit(1);
    }
    return *read;
  }();
  return stroke;
}

std::optional<RecordedStroke> ReadRecordedStroke(const std::string& path, std::string& error) {
  std::optional<std::string> text = eng::Files::ReadText(path);
  if (!text) {
    error = path + " cannot be read";
    return std::nullopt;
  }
  return ParseRecordedStroke(*text, error);
}

std::optional<RecordedStroke> ParseRecordedStroke(const std::string& text, std::string& error) {
  RecordedStroke stroke;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + " (" + line + "): " + why;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    // Without a '#', find gives npos and substr keeps the whole line. Blank and comment lines
    // yield no key and are skipped, but are still counted, so the reported number fits the file.
    const std::string content = line.substr(0, line.find('#'));
    std::istringstream words(content);
    std::string key;
    if (!(words >> key)) continue;
    if (key == "window") {
      if (!(words >> stroke.windowW >> stroke.windowH) || stroke.windowW <= 0 || stroke.windowH <= 0)
        return fail("a window is two sizes");
    } else if (key == "texture") {
      if (!(words >> stroke.textureSide) || stroke.textureSide <= 0) return fail("a texture is one side");
    } else if (key == "down" || key == "move" || key == "up") {
      StrokeSample s;
      s.event = key == "down" ? StrokeSample::Event::Down : key == "move" ? StrokeSample::Event::Move : StrokeSample::Event::Up;
      std::string u, v;
      if (!(words >> s.screen.x >> s.screen.y >> u >> v)) return fail("a sample is x y u v");
      // Only a pair of dashes means no texel; "- 5" goes on to stoi, which throws and is reported
      // below.
      if (u != "-" || v != "-") {
        try {
          size_t endU = 0, endV = 0;
          MyPoint t(std::stoi(u, &endU), std::stoi(v, &endV));
          // stoi stops quietly at the first character it cannot use: "12.5" gives 12 with an end
          // of 2, not 4, and is refused here.
          if (endU != u.size() || endV != v.size()) return fail("a texel is two whole numbers, or - -");
          // The side is 0 until the texture line is read, so that line must come before the first
          // sample with a texel.
          if (t.x < 0 || t.y < 0 || t.x >= stroke.textureSide || t.y >= stroke.textureSide)
            return fail("the texel lies outside the texture");
          s.texel = t;
        } catch (const std::exception&) {
          return fail("a texel is two whole numbers, or - -");
        }
      }
      stroke.samples.push_back(s);
    } else {
      return fail("unknown key " + key);
    }
  }
  if (stroke.windowW == 0 || stroke.textureSide == 0) {
    // This failure concerns the whole text; when the text has no final newline, the last line
    // would still be here and be quoted.
    line.clear();
    return fail("the window and texture lines are missing");
  }
  // Testing for no samples first is what allows front() and back() to be called.
  if (stroke.samples.empty() || stroke.samples.front().event != StrokeSample::Event::Down ||
      stroke.samples.back().event != StrokeSample::Event::Up) {
    line.clear();
    return fail("a stroke begins with down and ends with up");
  }
  return stroke;
}

std::string FormatRecordedStroke(const RecordedStroke& stroke) {
  std::string out =
      "# A stroke across the egg of the decorating scene, recorded from recorded-stroke.journey by\n"
      "# tests/scenes/RecordedStrokeTest.cpp (EGG_RECORD_STROKE=1 writes it again): each frame's pointer\n"
      "# as the painting engine reads it, from the press on the egg to the release.\n"
      "#   event  x y: window pixels from the bottom left  u v: the egg's texel under it (- -: beside it)\n";
  out += "window " + std::to_string(stroke.windowW) + " " + std::to_string(stroke.windowH) + "\n";
  out += "texture " + std::to_string(stroke.textureSide) + "\n";
  char buffer[96];
  // Screen positions are written to a tenth of a pixel; anything finer is lost when the text is
  // read back.
  for (const StrokeSample& s : stroke.samples) {
    if (s.texel)
      std::snprintf(buffer, sizeof buffer, "%s %.1f %.1f %d %d\n", Name(s.event), s.screen.x, s.screen.y, s.texel->x,
                    s.texel->y);
    else
      std::snprintf(buffer, sizeof buffer, "%s %.1f %.1f - -\n", Name(s.event), s.screen.x, s.screen.y);
    out += buffer;
  }
  return out;
}

// Only the texels move. The screen positions stay, so StampRecordedStroke measures the same
// pointer travel for the shifted stroke. On a side of 1024, row 1000 shifted by 50 stops at 1023.
RecordedStroke ShiftedUp(const RecordedStroke& stroke, int rows) {
  RecordedStroke out = stroke;
  for (StrokeSample& s : out.samples)
    if (s.texel) s.texel->y = std::clamp(s.texel->y + rows, 0, stroke.textureSide - 1);
  return out;
}

eng::Vector3 OnDecoratingEgg(const StrokeSample& sample) {
  // The quad begins at x 30 and y 240 on this screen, so (2, 2) misses it.
  if (!sample.texel) return {2, 2, 0};
  return ScreenOfTexel(static_cast<float>(sample.texel->x), static_cast<float>(sample.texel->y));
}

eng::InputEvent OnDecoratingEggEvent(const StrokeSample& sample) {
  using Kind = eng::InputEvent::Kind;
  const Kind kind = sample.event == StrokeSample::Event::Down ? Kind::PointerDown
                    : sample.event == StrokeSample::Event::Up ? Kind::PointerUp
                                                              : Kind::PointerMove;
  return {kind, OnDecoratingEgg(sample), 0, {}};
}

void StampRecordedStroke(Farbanje& f, const RecordedStroke& stroke) {
  // The touch handler's own rules, with the window the stroke was recorded in: a sample counts
  // once the pointer has moved more than width / 200 pixels since the last one that counted.
  const float threshold = static_cast<float>(stroke.windowW / 200);
  std::optional<MyPoint> last;
  eng::Vector2 lastScreen;
  // Set by a press and cleared by the first stamp, so one stroke asks for one snapshot. A press
  // beside the egg leaves it set for the first path that stamps something.
  bool needsSnapshot = false;
  auto stamp = [&f](std::span<const MyPoint> points, bool parametric) {
    return f.NamestiListuBojaZaTexturu(points, static_cast<int>(points.size()), FarbanjeMode::BrushColor, f.arrayFarbe,
                                       f.poludimenzija, f.bojaCetkice, f.arrayCetkice, parametric,
                                       &f.arrayFarbeMaskaSljokice, kCopiesAroundEgg);
  };
  for (const StrokeSample& s : stroke.samples) {
    if (s.event == StrokeSample::Event::Up) continue;
    if (s.event == StrokeSample::Event::Down) {
      lastScreen = s.screen;
      needsSnapshot = true;
      last = s.texel;
      if (!s.texel) continue;
      const MyPoint at[1] = {*s.texel};
      stamp(at, f.parametarskaCetkica);
      f.UpdateSljokiceTexture(true);
      f.UpdateBaseTexture(true);
      needsSnapshot = false;
      continue;
    }
    // A sample dropped here does not move lastScreen, so slow travel adds up: with a threshold of
    // 2, steps of one pixel count at the third.
    if (std::hypot(s.screen.x - lastScreen.x, s.screen.y - lastScreen.y) <= threshold) continue;
    lastScreen = s.screen;
    if (!s.texel) {
      last.reset();
      continue;
    }
    // An empty last never equals a texel, so the first sample back on the egg always gets past
    // this test.
    if (last == s.texel) continue;
    const std::vector<MyPoint> points = StrokePoints(last.value_or(MyPoint(0, 0)), *s.texel, f.poludimenzija);
    if (stamp(points, true)) {
      const bool first = needsSnapshot;
      needsSnapshot = false;
      f.UpdateBaseTexture(first);
      f.UpdateSljokiceTexture(first);
    }
    // The path continues from here even when the stamp reported false and nothing was uploaded.
    last = s.texel;
  }
}

}  // namespace eggtest
