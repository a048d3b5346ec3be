// Pressed and disabled tints; a tap on an active, interactable button raises its click.
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return interactable && EffectiveGroupState(gameObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  pressed_ = true;
  UpdateTint();
}

// Unlike a press, a release is taken whatever the button or the interactable state, so a control
// switched off while held still loses its pressed state.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  UpdateTint();
}

void Selectable::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  // A graphic already assigned is kept; the one on this object only fills an empty reference.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  UpdateTint();
}

void Selectable::OnDisable() {
  pressed_ = false;
  UpdateTint();
}

// Disabled wins over pressed. Update calls this too, so a change of interactable or of a canvas
// group above shows without any notification.
void Selectable::UpdateTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (!IsInteractable()) g->stateTint = colors.disabledColor;
  else if (pressed_) g->stateTint = colors.pressedColor;
  else g->stateTint = colors.normalColor;
}

void Button::OnPointerClick(PointerEventData& e) {
  // Asked again at the click, since the button may have been switched off after the press.
  if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng
