// The two controller shapes the app's scenes use, built from the scene's own clips and timings.
//
// Panel: "Closed" → "Opening" → "Open" → "Closing" → "Closed". The bool "IsOpen" opens and
// closes it; the trigger "IsOpenTrigger" plays the open once (with "IsOpen" false the panel then
// closes again by itself). An open or close that has begun plays to its end; a change of
// "IsOpen" meanwhile takes effect after it. The close clip's last moment sends closeEndEvent.
//
// Bowl: "Idle" → "Dip" on the trigger "ChangeColor" (dipEvent at dipEventTime, endEvent at the
// clip's end) → "Idle"; "Idle" → "FaceScene" on the trigger "FaceScene" → "Idle". A trigger
// fired while another clip plays waits for it to end.
#pragma once
#include <memory>
#include <string>

#include "platform/anim/AnimatorController.h"

namespace eng {

struct PanelAnimation {
  AnimationClipPtr open;   // plays while opening; its last pose is held while "Open"
  AnimationClipPtr close;  // plays while closing; its last pose is held while "Closed"
  std::string closeEndEvent;  // "" : none
  MessageArg closeEndArgument;
};
std::shared_ptr<AnimatorController> MakePanelController(const PanelAnimation& a);

struct BowlAnimation {
  AnimationClipPtr idle;  // may be none
  AnimationClipPtr dip;
  float dipEventTime = 0;  // seconds into the dip clip
  std::string dipEvent;
  std::string endEvent;
  AnimationClipPtr face;  // may be none
};
std::shared_ptr<AnimatorController> MakeBowlController(const BowlAnimation& a);

// Ready-made panel clips: a fade of the panel's CanvasGroup with a slight scale, in `seconds`.
PanelAnimation FadePanelClips(float seconds, std::string closeEndEvent);

}  // namespace eng
