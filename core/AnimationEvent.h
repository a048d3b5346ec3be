// On the bowl: its dip animation's two events, "JajePotopljeno" (the egg is under) and
// "SerpaFinished" (the animation ended), passed on to the scene's controller.
#pragma once
#include "platform/engine/Engine.h"

class AnimationEvent : public eng::ComponentBase<AnimationEvent> {
 public:
  AnimationEvent();
  void JajePotopljeno();
  void SerpaFinished();
};
