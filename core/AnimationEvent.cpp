// The bowl's animation events, by name, to the controller of the current scene.
#include "core/AnimationEvent.h"

#include "core/Aplikacija.h"

AnimationEvent::AnimationEvent() {
  Expose("JajePotopljeno", &AnimationEvent::JajePotopljeno);
  Expose("SerpaFinished", &AnimationEvent::SerpaFinished);
}

void AnimationEvent::JajePotopljeno() {
  if (Aplikacija* app = Aplikacija::Instance()) app->PotopljenoJaje();
}

void AnimationEvent::SerpaFinished() {
  if (Aplikacija* app = Aplikacija::Instance()) app->SerpaFinishAnima();
}
