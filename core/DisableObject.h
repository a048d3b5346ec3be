// Hides its panel at the end of the close animation, unless the panel was opened again meanwhile.
#pragma once
#include "platform/engine/Engine.h"

class DisableObject : public eng::ComponentBase<DisableObject> {
 public:
  DisableObject();
  // The last event of the close animation.
  void DisableObjectFinction();
};
