// A scroll view: drags move its content inside the viewport, with inertia after release and an
// elastic pull back at the ends; scrollbars follow and can drive it; a position-changed event.
#pragma once
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEvent.h"

namespace eng {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public ComponentBase<ScrollRect>, public IInitializePotentialDragHandler,
                   public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
 public:
  ScrollRect() { RegisterReferences(&ScrollRect::content, &ScrollRect::viewport, &ScrollRect::horizontalScrollbar, &ScrollRect::verticalScrollbar, &ScrollRect::onValueChanged); }
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;       // seconds to pull back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float scrollSensitivity = 90;     // content units one wheel step moves
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  // Raised with the normalized position whenever the content moved or the sizes changed.
  UIEvent<Vector2> onValueChanged;

  // 0 at the left (bottom) end, 1 at the right (top) end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  // A wheel step turned away from the user shows what lies above (or to the left), never past
  // the ends whatever the movement type.
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  // After every layout pass: scrollbars take the new sizes and position.
  static void AfterLayoutAll();

 private:
  struct Bounds {
    Rect view, content;  // screen pixels; content grown to at least the view's size
  };
  Bounds GetBounds() const;
  Vector2 CalculateOffset(const Bounds& b, Vector2 deltaScreen) const;
  Vector2 PixelsPerUnit() const;  // of the content's parent
  void MoveContentTo(Vector2 anchored);
  void SetNormalizedAxis(int axis, float v);
  void UpdateScrollbars(Vector2 offset);
  void ReadScrollbars();

  bool dragging_ = false;
  Vector2 velocity_{};  // anchored units per second
  Vector2 pointerStart_{}, contentStart_{};
  bool hasPrev_ = false;
  Vector2 prevPosition_{};
  Rect prevView_, prevContent_;
  Vector2 barValues_{-1, -1};  // what we last wrote into the scrollbars
};

}  // namespace eng
