// Controls that take presses: Selectable (interactable switch, pressed and disabled tints) and
// Button (a click event raised by a tap or by code).
#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvent.h"

namespace eng {

struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Selectable() { RegisterReferences(&Selectable::targetGraphic); }
  bool interactable = true;
  // The graphic that shows the state (default: the Graphic on the same object).
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  // Its own switch and every canvas group above it.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // A drag taken over by another control (a scroll view) ends the pressed look.
  void CancelPressedLook() {
    pressed_ = false;
    UpdateTint();
  }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void Awake() override;
  void Update() override { UpdateTint(); }
  void OnDisable() override;

 protected:
  void UpdateTint();
  bool pressed_ = false;
};

class Button : public ComponentBase<Button, Selectable>, public IPointerClickHandler {
 public:
  Button() { RegisterReferences(&Button::onClick); }
  UIEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
