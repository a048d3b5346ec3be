// What the interface looks like this frame, as an ordered list for a backend to draw: every
// enabled canvas in sort order (camera canvases first), each tree in hierarchy order, later
// siblings over earlier ones.
//
// Contract: positions are screen pixels, origin at the bottom left. `corners` are bottom-left,
// top-left, top-right, bottom-right of the element after its transforms; draw the sprite's
// rectangle with its own bottom-left at corners[0] and its top-right at corners[2], so a
// mirrored or rotated element simply shows in the corners. `rect` is their axis-aligned box.
// `color` is straight (not premultiplied) and already includes canvas-group alpha and the
// pressed/disabled tint. `clip` is the visible screen box (from masks; the whole screen when
// there are none); `clipped` says whether any mask applies.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Sprite.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/Graphic.h"

namespace eng {

class Canvas;
class GameObject;

struct DrawCommand {
  enum class Kind { Image, Text } kind = Kind::Image;
  const GameObject* object = nullptr;  // the element's object (for debugging and tests)
  const Canvas* canvas = nullptr;      // the canvas it belongs to
  bool cameraCanvas = false;           // drawn with the canvas's camera, under the overlays
  std::array<Vector2, 4> corners{};
  Rect rect;
  Color color = Color::white();
  Rect clip;
  bool clipped = false;

  // Image: the sprite (none: a plain rectangle of colour). With preserveAspect the corners are
  // already fitted to the sprite's aspect. sliced: draw nine-sliced (borders from the sprite).
  SpritePtr sprite;
  bool sliced = false;

  // Text: the string (rich-text tags left in when richText is set, for the backend to read),
  // font, size in screen pixels (canvas size × scale), alignment within rect.
  std::string text;
  std::shared_ptr<Font> font;
  std::string fontName;
  float fontSize = 0;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = false;
  float lineSpacing = 1;
  bool bestFit = false;
  float minFontSize = 0;  // screen pixels, like fontSize
};

struct DrawList {
  std::vector<DrawCommand> commands;
};

namespace ui {
// Builds the draw list of every enabled canvas of the world (after the layout pass).
DrawList BuildDrawList();
}  // namespace ui

}  // namespace eng
