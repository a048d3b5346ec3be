// Slider and scrollbar values, their handles and fills, and pointer input along the track.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace eng {

namespace {
// Turns pointer positions into slider and scrollbar values, and values into anchors for the handle
// and fill. Pointer handlers measure along the screen rectangle Track finds, and the resulting
// fraction goes through the value setter to Set. Set drops unchanged values, then moves the
// visuals and raises the event last, so listeners see the new state. A scrollbar drag also needs
// OnBeginDrag first, because it records in grab_ the offset that OnDrag subtracts.
bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// The track: the handle's parent, else the fill's parent, else the control itself.
RectTransform* Track(const Component& c, const Ref<RectTransform>& handle, const Ref<RectTransform>& fill) {
  for (const Ref<RectTransform>* r : {&handle, &fill})
    if (*r && (*r)->gameObject()->parent())
      if (auto* p = (*r)->gameObject()->parent()->GetComponent<RectTransform>()) return p;
  return c.GetComponent<RectTransform>();
}
}  // namespace

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Inverted bounds still work: min 10, max 0 and value 2.5
  // give -7.5 / -10 = 0.75.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  // Under the default rounding mode halves go to the even number: 2.5 becomes 2, 3.5 becomes 4.
  if (wholeNumbers) v = std::nearbyint(v);
  // Also ends the recursion when a listener sets the same value again.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = Horizontal(direction) ? 0 : 1;
  bool rev = Reversed(direction);
  if (RectTransform* f = fillRect.get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    float& lo = axis == 0 ? mn.x : mn.y;
    float& hi = axis == 0 ? mx.x : mx.y;
    // The fill keeps one end at the track's start: at t = 0.3 it spans 0 to 0.3, or 0.7 to 1 when
    // reversed.
    if (rev) lo = 1 - t; else hi = t;
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.get()) {
    Vector2 mn{0, 0}, mx{1, 1};
    // Both anchors on the axis meet at this point, while the other axis stays stretched over the
    // whole track.
    float at = rev ? 1 - t : t;
    (axis == 0 ? mn.x : mn.y) = at;
    (axis == 0 ? mx.x : mx.y) = at;
    h->SetAnchors(mn, mx);
  }
}

void Slider::FromPointer(Vector2 p) {
  RectTransform* track = Track(*this, handleRect, fillRect);
  if (!track) return;
  Rect r = track->screenRect();
  bool h = Horizontal(direction);
  float len = h ? r.width : r.height;
  if (len <= 0) return;
  // On a track from x = 100 with width 200, a pointer at 150 gives 0.25, or 0.75 once reversed.
  float t = std::clamp(((h ? p.x - r.x : p.y - r.y)) / len, 0.0f, 1.0f);
  if (Reversed(direction)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button == 0 && IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button == 0 && IsInteractable()) FromPointer(e.position);
}

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

// ---------------------------------------------------------------- scrollbar

void Scrollbar::SetSize(float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  if (s == size_) return;
  size_ = s;
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  // The value moves the handle only through the room it leaves free: size 0.2 at value 0.5 spans
  // 0.4 to 0.6, and at value 1 it ends exactly at 1.
  float lo = value_ * (1 - size_), hi = lo + size_;
  if (direction == ScrollbarDirection::LeftToRight) h->SetAnchors({lo, 0}, {hi, 1});
  else h->SetAnchors({0, lo}, {1, hi});
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  grab_ = 0;
  RectTransform* track = Track(*this, handleRect, {});
  if (!handleRect || !track) return;
  Rect hr = handleRect->screenRect();
  bool horiz = direction == ScrollbarDirection::LeftToRight;
  float centre = horiz ? hr.x + hr.width / 2 : hr.y + hr.height / 2;
  float pos = horiz ? e.pressPosition.x : e.pressPosition.y;
  float half = horiz ? hr.width / 2 : hr.height / 2;
  // A press on the handle keeps its offset, so the handle does not jump. A press elsewhere leaves
  // 0, which centres the handle on the pointer.
  if (std::fabs(pos - centre) <= half) grab_ = pos - centre;
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  RectTransform* track = Track(*this, handleRect, {});
  if (!track) return;
  Rect r = track->screenRect();
  bool horiz = direction == ScrollbarDirection::LeftToRight;
  float len = horiz ? r.width : r.height;
  float free = len * (1 - size_);
  // A handle as long as the track has no travel, and the division below needs some.
  if (free <= 0) return;
  // With length 200, size 0.2, grab 10 and the pointer 110 along the track, the handle starts at
  // 110 - 10 - 20 = 80. Of 160 free that is 0.5.
  float handleStart = (horiz ? e.position.x - r.x : e.position.y - r.y) - grab_ - len * size_ / 2;
  SetValue(handleStart / free);
}

void Scrollbar::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

}  // namespace eng
