// Clips the drawing (and the presses) of its object's descendants to its rectangle.
#pragma once
#include "platform/engine/Component.h"

namespace eng {

class Mask final : public ComponentBase<Mask> {
 public:
  // Whether the mask's own Image is drawn too.
  bool showMaskGraphic = true;
};

}  // namespace eng
