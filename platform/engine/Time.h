// The frame clock as the app reads it: deterministic, advanced once a frame by the loop.
#pragma once
#include "platform/engine/World.h"

namespace eng {

struct Time {
  static float deltaTime() { return World::Get().deltaTime(); }
  static float time() { return static_cast<float>(World::Get().time()); }
  static double timeAsDouble() { return World::Get().time(); }
  static int frameCount() { return World::Get().frameCount(); }
};

}  // namespace eng
