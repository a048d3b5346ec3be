// Things the interface draws: the Graphic base (colour, ray target), Image (a sprite) and Text.
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/graphics/Sprite.h"
#include "platform/math/Color.h"
#include "platform/text/Font.h"

namespace eng {

class RectTransform;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 bottom, 0.5 middle, 1 top) fractions.
Vector2 AnchorFractions(TextAnchor a);

class Graphic : public Component {
 public:
  Color color = Color::white();
  // Whether a press can land on this graphic.
  bool raycastTarget = true;
  // The tint a Selectable shows for its state (pressed, disabled); multiplied into color.
  Color stateTint = Color::white();

  Color drawColor() const { return color * stateTint; }
  RectTransform* rectTransform() const;
  void Awake() override;
};

enum class ImageType { Simple, Sliced };

class Image : public ComponentBase<Image, Graphic> {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
};

class Text : public ComponentBase<Text, Graphic> {
 public:
  std::string text;
  // The font the text is drawn with; fontName is the family asked for (kept when no font object
  // is loaded, so a backend can resolve it itself).
  std::shared_ptr<Font> font;
  std::string fontName = Font::kDefaultFamily;
  int fontSize = 40;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool supportRichText = true;
  float lineSpacing = 1;
  // Best fit: fontSize is the largest size; the text shrinks, as far as minFontSize, until it
  // fits its rectangle wrapped at spaces, then breaks words too (and goes smaller only when even
  // that overflows). Off: it is drawn at fontSize, wrapped at spaces, and may overflow.
  bool bestFit = false;
  int minFontSize = 10;  // canvas units
};

}  // namespace eng
