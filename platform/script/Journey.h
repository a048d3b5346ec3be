// Journey scripts: a user session written as lines of commands, replayed through the same input
// path as a real pointer (eng::Input::Queue), in either backend.
//
//   wait SECONDS            let the app run for that long (frame clock)
//   frames N                let N frames pass
//   tap PATH [N]            press and release at the centre of the interface object at PATH, or
//                           of its N-th shown child (from 1; the template "ButtonEmpty" skipped)
//   press X Y / move X Y / release X Y
//   drag X1 Y1 X2 Y2 STEPS  the pointer in reference coordinates: 1080 x 1920, origin top left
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

#include "platform/math/Vector.h"

namespace eng {

struct JourneyCommand {
  enum class Kind { Wait, Frames, Tap, Press, Move, Release, Drag, Wheel, KeyBack, Screenshot, Dump, Quit } kind;
  int line = 0;          // 1-based line in the file
  std::string source;    // the line as written, without its comment
  float seconds = 0;
  int count = 0;         // frames; tap child (0: the object itself); drag steps
  std::string path, slot, file;
  Vector2 from{}, to{};  // reference coordinates
};

// The commands of a journey, or nothing with error naming the first bad line.
std::optional<std::vector<JourneyCommand>> ParseJourney(const std::string& text, std::string& error);

// A screen pixel (origin bottom left) for a point in reference coordinates (origin top left).
Vector2 ReferenceToScreen(Vector2 reference);

}  // namespace eng
