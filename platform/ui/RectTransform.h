// The rectangle of an interface object: anchors in its parent's rectangle, a size and a pivot.
// The object's Transform stays the source of rotation and scale (a scale of (-1, 1, 1) mirrors);
// its local position is kept in step with the anchored position by Sync.
#pragma once
#include <array>

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {

class RectTransform final : public ComponentBase<RectTransform> {
 public:
  // Anchors and pivot are fractions (0..1) of the parent's rectangle and of this one; sizes and
  // positions are in the parent's local units (canvas units below a canvas).
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  // Position of the pivot relative to the anchors' reference point.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Lower-left and upper-right corners relative to their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // Small helpers for scene code.
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
  void Stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; SetOffsetMin({0, 0}); SetOffsetMax({0, 0}); }
  void SetSize(Vector2 size);  // sizeDelta for the current anchors so that rect() has this size

  // The rectangle in local units with the pivot at the origin.
  Rect rect() const;
  // Corners in world space (screen pixels below a screen-space canvas): bottom-left, top-left,
  // top-right, bottom-right. Mirroring and rotation show in their order and placement.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The axis-aligned screen-pixel box of the world corners (origin bottom left).
  Rect screenRect() const;

  // The parent's rectangle (local units of the parent), or an empty one at the origin.
  Rect ParentRect() const;
  // Writes the local position from the anchored position (or takes the anchored position from a
  // local position that code moved). Ancestors must be in step already.
  void Sync();
  // Syncs every interface ancestor from the root down, then this one.
  void SyncChain();
  // The same two, given the parent's rectangle (for walks that already have it).
  Rect RectIn(const Rect& parentRect) const;
  void SyncIn(const Rect& parentRect);

 private:
  Vector2 AnchorReference(const Rect& parentRect) const;

  Vector2 anchored_{0, 0};
  mutable Vector2 lastLocal_{0, 0};
  mutable bool placed_ = false;  // the local position has been written at least once
  mutable bool anchoredFresh_ = true;  // anchored_ was set since the last write
};

// The screen rectangle of an interface object and whether it is shown at all (active, under an
// enabled canvas, not fully faded out by canvas groups, not wholly clipped away by masks).
struct ScreenRectInfo {
  Rect rect;
  Rect visible;  // rect clipped by the masks above it (rect itself when there are none)
  bool shown = false;
};

namespace ui {
ScreenRectInfo FindScreenRect(const GameObject* go);
// Runs the layout now if something asked for it since the last pass (new canvases, layout
// groups switched on); readers of rectangles call it so that rectangles are right after a build.
void LayoutIfDirty();
void MarkLayoutDirty();
}  // namespace ui

}  // namespace eng
