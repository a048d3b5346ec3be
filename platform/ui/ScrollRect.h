// A scroll view: drags move its content inside the viewport, with inertia after release and an
// elastic pull back at the ends; scrollbars follow and can drive it; a position-changed event.
// Positions and bounds are worked out in double, so a content of any length (a list of millions
// of entries, ~5e8 units) scrolls by exact pixels; see ContentOrigin and SetContentLength.
#pragma once
#include <array>

#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEvent.h"

namespace eng {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public ComponentBase<ScrollRect>, public IInitializePotentialDragHandler,
                   public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
 public:
  ScrollRect() { RegisterReferences(&ScrollRect::content, &ScrollRect::viewport, &ScrollRect::horizontalScrollbar, &ScrollRect::verticalScrollbar, &ScrollRect::onValueChanged, &ScrollRect::onOriginMoved); }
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

  // A content too long for float geometry. Its true anchored position along an axis is its
  // RectTransform's anchored position plus this origin (0 until it moves), and its children's
  // true places are their anchored positions less the origin.
  using Point = std::array<double, 2>;
  double ContentOrigin(int axis) const { return origin_[static_cast<size_t>(axis)]; }
  Point ContentPosition() const;
  // The content's length along an axis in its own units, kept exact where its float rectangle
  // would round it; 0 (the default): its rectangle's size. Set by an owner that places the
  // content's children relative to the origin: the origin then follows the content, kept within
  // kOriginReach of it (where a float still resolves a 256th of a unit), and onOriginMoved
  // tells the owner to place them again, before anything is drawn.
  void SetContentLength(int axis, double length) { length_[static_cast<size_t>(axis)] = length; }
  static constexpr double kOriginReach = 65536;
  UIEvent<int> onOriginMoved;  // the axis

 private:
  // Screen pixels along one axis.
  struct Span {
    double min = 0, size = 0;
    double max() const { return min + size; }
    bool operator==(const Span&) const = default;
  };
  struct Bounds {
    std::array<Span, 2> view, content;  // content grown to at least the view's size
    bool operator==(const Bounds&) const = default;
  };
  Bounds GetBounds() const;
  Point CalculateOffset(const Bounds& b, Point deltaScreen) const;
  Vector2 PixelsPerUnit() const;  // of the content's parent
  void MoveContentTo(Point anchored);
  void SetNormalizedAxis(int axis, float v);
  void UpdateScrollbars(Point offset);
  void ReadScrollbars();

  bool dragging_ = false;
  Vector2 velocity_{};  // anchored units per second
  Vector2 pointerStart_{};
  Point contentStart_{};
  bool hasPrev_ = false;
  Point prevPosition_{};
  Bounds prevBounds_;
  Vector2 barValues_{-1, -1};  // what we last wrote into the scrollbars
  Point origin_{}, length_{};
};

}  // namespace eng
