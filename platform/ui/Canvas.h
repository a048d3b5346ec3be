// The root of an interface tree: how it maps to the screen (scaled from a reference resolution)
// and where it sorts among the other canvases.
#pragma once
#include <optional>

#include "platform/engine/Component.h"
#include "platform/math/Vector.h"
#include "platform/ui/ScreenShape.h"

namespace eng {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public ComponentBase<Canvas> {
 public:
  Canvas() { RegisterReferences(&Canvas::worldCamera); }
  // Both modes lay the interface out in screen pixels (origin bottom left). An overlay canvas is
  // drawn over everything; a camera canvas is drawn by its camera (worldCamera, if set) after
  // that camera's 3-D objects, at planeDistance, under every overlay canvas.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Component> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;
  // A canvas inside another canvas sorts on its own only with this set.
  bool overrideSorting = false;

  // The scaler: with ScaleWithScreenSize one canvas unit is scaleFactor pixels, blended in log
  // space between matching the reference width (0) and height (1).
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  // A floor on the canvas's size in units: the scale shrinks until both axes hold at least this
  // many, so a layout drawn for this much room keeps it on any screen of its shape. 0: no floor.
  Vector2 minimumSize{0, 0};
  float constantScaleFactor = 1;

  // The scaler for screens wider than tall; unset, those use the settings above too.
  struct Scaler {
    Vector2 referenceResolution;
    float matchWidthOrHeight = 0.5f;
    Vector2 minimumSize{0, 0};
  };
  std::optional<Scaler> landscape;

  // Pixels per canvas unit for the current screen's view (ScreenView: the whole screen unless
  // it is letterboxed). A root canvas covers the view.
  float scaleFactor() const;
  // True for a canvas with no enabled canvas above it (it drives its object's transform).
  bool isRootCanvas() const;
  // The canvas that sorts this one: itself when root or overriding, else its parent's.
  const Canvas* sortingCanvas() const;
  // The root canvas's rectangle and transform follow the screen.
  void Drive();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

// The sort key of a canvas: camera canvases first (they draw under overlays), then by order.
int CanvasSortKey(const Canvas& c);

}  // namespace eng
