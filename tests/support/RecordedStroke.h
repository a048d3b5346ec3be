// A stroke recorded once from the real decorating scene (tests/support/recorded-stroke.txt): the
// pointer samples a drag across the egg gave the painting engine, frame by frame, each with the
// egg's texel under it; read back to replay the same stroke in the painting tests and benchmarks.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "paint/MyPoint.h"
#include "platform/input/Input.h"
#include "platform/math/Vector.h"

class Farbanje;

namespace eggtest {

struct StrokeSample {
  enum class Event { Down, Move, Up };
  Event event = Event::Move;
  eng::Vector2 screen;           // window pixels from the bottom left
  std::optional<MyPoint> texel;  // the egg's texel under the pointer; none beside the egg
  bool operator==(const StrokeSample&) const = default;
};

struct RecordedStroke {
  int windowW = 0, windowH = 0;  // the window it was recorded in
  int textureSide = 0;           // the side of the egg's texture its texels are of
  std::vector<StrokeSample> samples;
};

// The committed recording.
std::string RecordedStrokePath();
// The journey the recording is made from.
std::string RecordedStrokeJourneyPath();

// The committed recording, read once; a program that cannot read it ends, saying why (benchmarks).
const RecordedStroke& CommittedStrokeOrExit();

// The stroke in a file of the recording's text form; nothing, with error saying which line is
// wrong, when it does not read.
std::optional<RecordedStroke> ReadRecordedStroke(const std::string& path, std::string& error);
std::optional<RecordedStroke> ParseRecordedStroke(const std::string& text, std::string& error);
// The text form: a header of comments, the window and texture lines, then one sample a line.
std::string FormatRecordedStroke(const RecordedStroke& stroke);

// The stroke's texels moved up by rows (kept inside the texture), for strokes side by side.
RecordedStroke ShiftedUp(const RecordedStroke& stroke, int rows);

// Where the sample goes on the shared decorating scene's flat egg: the screen point over its texel
// (ScreenOfTexel), or a corner of the screen beside the egg when it has none.
eng::Vector3 OnDecoratingEgg(const StrokeSample& sample);
// The pointer event of the sample, at that point.
eng::InputEvent OnDecoratingEggEvent(const StrokeSample& sample);

// Stamps the stroke straight into the engine as the touch handler stamps a parametric brush's
// samples: a press stamps its texel and takes the undo snapshot, each later sample on the egg the
// path from the last stamp (StrokePoints), with both uploads; a sample beside the egg ends the
// line, so the next one starts afresh. No input, no hit test: the engine's own share of a stroke.
void StampRecordedStroke(Farbanje& farbanje, const RecordedStroke& stroke);

}  // namespace eggtest
