// The drag threshold from the screen's density.
#include "core/EventTest.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

int EventTest::PixelsFor(float centimetres, float dpi) {
  const float pixels = centimetres * dpi / inchToCm;
  // A density the screen cannot report (0, negative, not a number) gives no threshold.
  if (!(pixels > 0.0f)) return 0;
  return static_cast<int>(std::min(pixels, 1.0e6f));
}

void EventTest::Start() {
  if (!eventSystem) eventSystem = GetComponent<eng::EventSystem>();
  if (eventSystem) eventSystem->pixelDragThreshold = PixelsFor(dragThresholdCM, eng::Screen::dpi());
}
