// Journey scripts: a user session written as lines of commands, replayed through the same input
// path as a real pointer (eng::Input::Queue), in either backend.
//
//   wait SECONDS            let the app run for that long (frame clock)
//   frames N                let N frames pass
//   tap PATH [N [SUB]]      press and release at the centre of the interface object at PATH, or
//                           of its N-th shown child (from 1; the template "ButtonEmpty" skipped),
//                           or of the object at the path SUB below that child
//   press X Y / move X Y / release X Y
//   drag X1 Y1 X2 Y2 STEPS  the pointer in reference coordinates: 1080 x 1920, origin top left
//   ... on PATH             after any of these four: X and Y are fractions (0..1, origin top left)
//                           of the object at PATH as it shows on the screen now (an interface
//                           object's rectangle, a 3-D object's projected box), on every shape
//   wheel X Y STEPS         the mouse wheel at that point: STEPS > 0 turned away from the user
//   key back                the back key
//   screenshot FILE         the window's picture as PNG (read at the end of the frame)
//   dump PATH SLOT FILE     the texture in a material slot of the renderer at PATH, as PNG
//   quit                    ends the app
// "#" starts a comment; blank lines are skipped.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {

struct JourneyCommand {
  enum class Kind { Wait, Frames, Tap, Press, Move, Release, Drag, Wheel, KeyBack, Screenshot, Dump, Quit } kind;
  int line = 0;          // 1-based line in the file
  std::string source;    // the line as written, without its comment
  float seconds = 0;
  int count = 0;         // frames; tap child (0: the object itself); drag steps
  std::string path, slot, file;  // slot: a material slot (dump), the path below a child (tap)
  Vector2 from{}, to{};  // reference coordinates, or fractions of the object at `on`
  std::string on;        // the object the pointer's points are relative to ("": the screen)
};

// The commands of a journey, or nothing with error naming the first bad line.
std::optional<std::vector<JourneyCommand>> ParseJourney(const std::string& text, std::string& error);

// A screen pixel (origin bottom left) for a point in reference coordinates (origin top left).
Vector2 ReferenceToScreen(Vector2 reference);
// The same for fractions of a screen box (origin bottom left) counted from its top left.
Vector2 FractionToScreen(Vector2 fraction, const Rect& box);

}  // namespace eng
