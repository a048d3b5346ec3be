// The decorating scene the painting and saving tests and benchmarks share, built as a scene of
// the app would be: the input facade; "Main Camera", orthographic, looking at the egg; the egg
// (Egg on "EggHolder", its surface the child "Egg": a flat 5 x 5 quad on layer 8 with a collider,
// filling most of a 540 x 960 screen) and its "Background"; the painting engine on "Farbanje";
// the stencil with its surface "Egg"; the controller on "Aplikacija" with its undo and redo
// buttons. With saving, also the interface camera "Camera", the controller's SaveManager, and
// "Canvas" with the menus and the saved-design alert "PopUpInfo", and the ad bridge.
#pragma once
#include <functional>

#include "core/Aplikacija.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "paint/StencilController.h"
#include "platform/scene3d/Camera.h"

namespace eggtest {

constexpr int kDecoratingTexture = 1024;  // the side of the start textures made when none is given
constexpr int kDecoratingScreenW = 540, kDecoratingScreenH = 960;

// A texture of the given side in one colour.
eng::TexturePtr FilledTexture(int side, eng::Color32 colour);
// A square sprite of the given size whose pixel (x, y) is f(x, y).
eng::SpritePtr MakeSprite(int size, const std::function<eng::Color32(int, int)>& f, const char* name = "Picture");

struct DecoratingOptions {
  eng::TexturePtr colourStart;   // teksturaFarbeStart; white when none
  eng::TexturePtr glitterStart;  // teksturaSljokiceStart; no glitter when none
  eng::Color32 brush{200, 30, 40, 255};  // bojaCetkice and lastBojaCetkice
  eng::SpritePtr pattern;        // testSprite, the first pattern; fully opaque when none
  bool paint = true;             // isPaintEnabled
  bool stencil = true;           // the pattern stencil (its first build comes 0.4 s after the start)
  bool saving = false;           // the interface camera, SaveManager, the alert and the ad bridge
};

// The colours the stencil starts with: its base picture, closed everywhere, and its own colour.
inline const eng::Color32 kStencilClosed{255, 0, 0, 255};
inline const eng::Color32 kStencilColour{1, 2, 3, 255};

// Makes the objects; call it as a scene's build, or between World::BeginBuild and EndBuild.
void BuildDecoratingScene(const DecoratingOptions& options = {});

// The scene's parts, found by their names once it is built (null where an option left one out).
struct DecoratingScene {
  Farbanje* farbanje = nullptr;
  StencilController* stencil = nullptr;
  Aplikacija* app = nullptr;
  Egg* egg = nullptr;
  eng::Camera* camera = nullptr;  // "Main Camera"
  static DecoratingScene Find();
};

// The screen point (pixels from the bottom left, 540 x 960 screen) over the centre of pixel (x, y)
// of the egg's 1024 x 1024 texture.
eng::Vector3 ScreenOfTexel(float texX, float texY);

}  // namespace eggtest
