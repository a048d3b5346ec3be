// The app's playful random choices (a dye band's colour): unforeseeable for a person, and one
// fixed sequence while a journey replays, so the desktop and the page pick the same colours.
#pragma once
#include <cstdint>

namespace eng {

struct Chance {
  // The next number of the sequence (a 32-bit Mersenne twister, the same in every standard library).
  static uint32_t Next();
  // A number in [0, 1) from the top 24 bits of Next(): exactly the same float in every build.
  static float Unit();
  // From now on the sequence that `seed` starts; Unforeseeable() returns to a fresh random one.
  static void Seed(uint32_t seed);
  static void Unforeseeable();
};

}  // namespace eng
