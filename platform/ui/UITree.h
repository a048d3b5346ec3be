// The walk over every enabled canvas in draw order shared by drawing and press routing: for each
// element its corners, clip and group state, with each transform computed once.
#pragma once
#include <array>
#include <functional>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/CanvasGroup.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;

struct UIElement {
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;  // the sorting canvas
  Matrix4x4 world;                 // local units → screen pixels
  Rect local;                      // the element's rectangle in local units
  std::array<Vector2, 4> corners{};
  Rect box;                        // axis-aligned box of the corners
  Rect clip;
  bool clipped = false;
  bool maskGraphicHidden = false;  // a Mask that does not show its own graphic
  GroupState group;
};

namespace ui {
// Visits every graphic of every enabled canvas, bottom-most first.
void VisitElements(const std::function<void(const UIElement&)>& fn);
// True when the screen point lies inside the element's rectangle and clip.
bool ElementContains(const UIElement& e, Vector2 screenPoint);
}  // namespace ui

}  // namespace eng
