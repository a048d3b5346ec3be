// The press gate: put on every button, slider, scroll view and scroll bar. While a press is held
// on one, GlobalVariables::clickedOnGUI is set and the egg ignores the pointer, so a drag that
// starts on a control never paints or turns the egg.
#pragma once
#include "platform/engine/Engine.h"
#include "platform/ui/EventHandlers.h"

class ScrollBarDisableRotOfModel : public eng::ComponentBase<ScrollBarDisableRotOfModel>,
                                   public eng::IPointerDownHandler,
                                   public eng::IPointerUpHandler {
 public:
  void OnPointerDown(eng::PointerEventData& eventData) override;
  void OnPointerUp(eng::PointerEventData& eventData) override;
};
