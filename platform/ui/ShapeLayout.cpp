// Per-shape placements and the aspect fitter, applied at the start of the layout pass.
#include "platform/ui/ShapeLayout.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Registry.h"
#include "platform/ui/RectTransform.h"

namespace eng {

void ShapeLayout::Apply(ScreenShape shape) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  const RectPlacement& p = For(shape);
  rt->anchorMin = p.anchorMin;
  rt->anchorMax = p.anchorMax;
  rt->pivot = p.pivot;
  rt->sizeDelta = p.size;
  rt->SetAnchoredPosition(p.position);
  // Remembers the values written, which ApplyCurrentShape compares with the placement now due.
  applied_ = p;
}

void ShapeLayout::OnEnable() {
  Registry<ShapeLayout>::Add(this);
  // Written at once, whatever applied_ holds, so the rectangle has its placement before the next
  // layout pass.
  Apply(CurrentScreenShape());
  ui::MarkLayoutDirty();
}

void ShapeLayout::OnDisable() { Registry<ShapeLayout>::Remove(this); }

void ShapeLayout::ApplyCurrentShape() {
  const ScreenShape now = CurrentScreenShape();
  for (ShapeLayout* s : Registry<ShapeLayout>::All())
    if (s->applied_ != s->For(now)) s->Apply(now);
}

void AspectRatioFitter::Fit() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || aspectRatio <= 0) return;
  const Rect parent = rt->ParentRect();
  if (parent.width <= 0 || parent.height <= 0) return;
  // In a 400 x 300 parent with aspectRatio 2, the full width asks for height 200: enveloping takes
  // 300 (600 x 300, overflowing sideways), the other case 200 (400 x 200, fitting inside).
  const float h = aspectMode == AspectMode::EnvelopeParent ? std::max(parent.height, parent.width / aspectRatio)
                                                           : std::min(parent.height, parent.width / aspectRatio);
  // With both anchors at one point, sizeDelta is the size itself.
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = {h * aspectRatio, h};
  rt->SetAnchoredPosition({0, 0});
}

void AspectRatioFitter::OnEnable() {
  Registry<AspectRatioFitter>::Add(this);
  ui::MarkLayoutDirty();
}

void AspectRatioFitter::OnDisable() { Registry<AspectRatioFitter>::Remove(this); }

}  // namespace eng
