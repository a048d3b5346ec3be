// Tunes the interface dispatcher's drag threshold for the screen at hand: the threshold is set
// in centimetres and turned into pixels from the screen's dots per inch, so a drag feels the
// same on every device.
#pragma once
#include "platform/engine/Engine.h"

namespace eng {
class EventSystem;
}

class EventTest : public eng::ComponentBase<EventTest> {
 public:
  static constexpr float inchToCm = 2.54f;
  eng::Ref<eng::EventSystem> eventSystem;  // when not set in the scene: the one on this object
  float dragThresholdCM = 0.5f;

  // Whole pixels for a length in centimetres on a screen of the given dots per inch (0 when the
  // screen reports no density).
  static int PixelsFor(float centimetres, float dpi);

  void Start() override;
};
