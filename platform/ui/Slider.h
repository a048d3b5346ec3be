// A value between min and max set by pressing or dragging along the control, and a scrollbar
// (a handle of a given size along a track, value 0..1).
#pragma once
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ComponentBase<Slider, Selectable>, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  Slider() { RegisterReferences(&Slider::fillRect, &Slider::handleRect, &Slider::onValueChanged); }
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value; its parent is the track
  // Raised only when the value really changes (not when set to the value it has).
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnDrag(PointerEventData& e) override;
  void Awake() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FromPointer(Vector2 screen);
  float value_ = 0;
};

enum class ScrollbarDirection { LeftToRight, BottomToTop };

class Scrollbar : public ComponentBase<Scrollbar, Selectable>, public IInitializePotentialDragHandler,
                  public IBeginDragHandler, public IDragHandler {
 public:
  Scrollbar() { RegisterReferences(&Scrollbar::handleRect, &Scrollbar::onValueChanged); }
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  Ref<RectTransform> handleRect;
  UIEvent<float> onValueChanged;

  float size() const { return size_; }  // the handle's share of the track, 0..1
  void SetSize(float s);
  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }

  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Awake() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  float value_ = 0;
  float size_ = 0.2f;
  float grab_ = 0;  // where on the handle the drag took hold, track units
};

}  // namespace eng
