// Small layout helpers the scene builders share: where a widget sits (Box), plain nodes, images,
// labels, buttons with an icon, and the wiring of a button to an operation by name.
// Coordinates are canvas units of the 1080 x 1920 reference, y up, anchors as fractions.
#pragma once
#include <initializer_list>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/graphics/Sprite.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {
class Button;
}  // namespace eng

namespace kit {

// Where a widget sits in its parent: an anchor box, a pivot, a size and an offset from the
// anchors' reference point. With anchorMin == anchorMax the size is absolute.
struct Box {
  eng::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  eng::Vector2 pivot{0.5f, 0.5f};
  eng::Vector2 pos{0, 0};
  eng::Vector2 size{100, 100};

  // A fixed-size widget centred on the anchor point (ax, ay), moved by (x, y).
  static Box At(float ax, float ay, float x, float y, float w, float h);
  // Stretched over the whole parent, inset on every side.
  static Box Fill(float inset = 0);
  // A full-width strip of the given height whose bottom edge is y above the parent's bottom.
  static Box Strip(float y, float height);
  // A full-width strip hanging from the parent's top.
  static Box TopStrip(float height);
};

// Where widgets go on landscape screens (wider than tall), by path below a screen ("" is the
// screen itself); what the builders gave them stays their portrait place. The screen takes the
// placement of its shape, again whenever the window turns.
struct LandscapePlace {
  const char* path;
  Box box;
};
void InLandscape(eng::GameObject* screen, std::initializer_list<LandscapePlace> places);
void InLandscape(eng::GameObject* go, const Box& box);

// A sprite of the interface sheet ("Texture/Interface"), or of another sheet; none when the sheet
// or the sprite is not there (the image then shows its colour only).
eng::SpritePtr UiSprite(const std::string& name);
eng::SpritePtr SheetSprite(const std::string& sheet, const std::string& name);
// A whole picture (e.g. "Texture/Backgrounds/Pastel") as a sprite.
eng::SpritePtr PictureSprite(const std::string& path);

// An empty interface object with its rectangle.
eng::GameObject* Node(const std::string& name, eng::GameObject* parent, const Box& box);
eng::RectTransform* RectOf(eng::GameObject* go);

// An image; with no sprite it is a plain coloured rectangle.
eng::Image* AddImage(eng::GameObject* go, eng::SpritePtr sprite, eng::Color color = eng::Color::white());
eng::GameObject* ImageNode(const std::string& name, eng::GameObject* parent, const Box& box, eng::SpritePtr sprite,
                           eng::Color color = eng::Color::white());

// A picture that covers its parent at its own aspect, cropped (a screen's background).
eng::GameObject* CoverImage(const std::string& name, eng::GameObject* parent, eng::SpritePtr sprite);

// Labels fit their box in every language: they shrink from size down to a readable minimum
// (minSize; 0: 60 % of size, never below 24), then wrap.
struct LabelStyle {
  int size = 44;
  eng::Color color{0.36f, 0.25f, 0.55f, 1};
  eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter;
  int minSize = 0;
};
eng::Text* Label(const std::string& name, eng::GameObject* parent, const Box& box, const std::string& text,
                 const LabelStyle& style = {});

// A round button of the interface sheet ("Btn_Play", ...). tag names the ad action the click
// wiring adds ("Untagged": none). Every button carries the press gate.
eng::Button* IconButton(const std::string& name, eng::GameObject* parent, const Box& box,
                        const std::string& sprite, const std::string& tag = "Untagged");
// A pill button with a caption in its child "Text" and, if given, an icon at its left end.
struct Pill {
  std::string sprite = "Button_Pill_Pink";
  std::string caption;
  std::string icon;  // "" : none
  std::string tag = "Untagged";
};
eng::Button* PillButton(const std::string& name, eng::GameObject* parent, const Box& box, const Pill& pill);
eng::Text* CaptionOf(eng::Button* b);

// The press gate on an interactive control, so a drag that starts on it never paints.
void Gate(eng::GameObject* control);

// Wires the button's click to the operation `method` of the components of `target` (by name),
// with a fixed argument. Listeners run in the order they are added.
void OnClick(eng::Button* b, eng::GameObject* target, const std::string& method, eng::MessageArg arg = {});
// Shows or hides an object on click.
void OnClickShow(eng::Button* b, eng::GameObject* target, bool show);

}  // namespace kit
