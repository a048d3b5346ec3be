// Per-shape placement of an interface object: the scene gives its rectangle once for portrait
// screens and once for landscape ones, and the object takes the one that fits the screen now,
// again whenever the screen turns (a resized window, a tablet turned). Also the aspect fitter.
#pragma once
#include <optional>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"
#include "platform/ui/ScreenShape.h"

namespace eng {

// Where a rectangle sits in its parent: anchors, pivot, the anchored position and sizeDelta
// (the fields of RectTransform, in the parent's units).
struct RectPlacement {
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{0, 0};
  Vector2 size{100, 100};
  bool operator==(const RectPlacement&) const = default;
};

class ShapeLayout : public ComponentBase<ShapeLayout> {
 public:
  RectPlacement portrait, landscape;

  const RectPlacement& For(ScreenShape shape) const { return shape == ScreenShape::Landscape ? landscape : portrait; }
  // Writes the shape's placement into the object's rectangle.
  void Apply(ScreenShape shape);

  void OnEnable() override;
  void OnDisable() override;

  // Every enabled one whose rectangle does not have the current shape's placement yet (the
  // screen turned, or the scene changed the placement); the layout pass calls it before it fits
  // and arranges anything.
  static void ApplyCurrentShape();

 private:
  std::optional<RectPlacement> applied_;
};

// Sizes its object, centred in its parent, at a fixed width-to-height ratio: the largest such
// rectangle inside the parent (FitInParent), or the smallest that covers it (EnvelopeParent; a
// picture shown this way is cropped on one axis, never stretched and never boxed in bars).
enum class AspectMode { FitInParent, EnvelopeParent };
class AspectRatioFitter : public ComponentBase<AspectRatioFitter> {
 public:
  AspectMode aspectMode = AspectMode::EnvelopeParent;
  float aspectRatio = 1;  // width / height
  void Fit();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
