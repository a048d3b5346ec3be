// A small decorating scene for painting through the real frame loop: an orthographic camera, the
// egg (Egg on "EggHolder", its surface the child "Egg": a flat 5 x 5 quad on layer 8 that fills
// most of a 540 x 960 screen), the painting engine on "Farbanje", the stencil with its surface
// "Egg", the controller with its undo buttons, and the input facade. Texture pixel (x, y) of the
// 1024 x 1024 colour texture lies under the screen point ScreenOf(x, y).
#pragma once
#include <functional>

#include "core/Aplikacija.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "paint/StencilController.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace painttest {

constexpr int kTex = 1024;
constexpr int kScreenW = 540, kScreenH = 960;
inline const eng::Color32 kWhite{255, 255, 255, 255};
inline const eng::Color32 kPaint{200, 30, 40, 255};
inline const eng::Color32 kClosed{255, 0, 0, 255};      // the stencil's base picture: closed everywhere
inline const eng::Color32 kStencilColour{1, 2, 3, 255}; // the stencil's own colour (skip test only)

// A square sprite of the given size whose pixel (x, y) is f(x, y).
eng::SpritePtr MakeSprite(int size, const std::function<eng::Color32(int, int)>& f, const char* name = "Picture");

struct SceneOptions {
  eng::SpritePtr picture;  // the scene's initial pattern (testSprite); fully opaque when none
  bool paint = true;       // isPaintEnabled
};

class PaintSceneTest : public eggtest::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Registers and loads the scene (the controller, engine and stencil wake up).
  void LoadScene(const SceneOptions& options = {});
  // Runs frames through the headless backend, so queued input is read as a window's would be.
  void Step(int frames = 1);
  // Runs until the stencil's delayed first build has happened.
  void WaitForStencil();

  static eng::Vector3 ScreenOf(float texX, float texY);
  static void Press(eng::Vector3 p);
  static void MoveTo(eng::Vector3 p);
  static void Release(eng::Vector3 p);

  eng::Color32 Pixel(int x, int y) const;  // the working colour buffer
  eng::Color32 Shown(int x, int y) const;  // the live colour texture
  PixelVector Snapshot() const { return *farbanje->arrayFarbe.GetArray(); }

  eng::HeadlessBackend backend;
  Farbanje* farbanje = nullptr;
  StencilController* stencil = nullptr;
  Aplikacija* app = nullptr;
  Egg* egg = nullptr;
};

}  // namespace painttest
