// Painting through the real frame loop in the shared decorating scene (tests/support), white at
// the start, brush kPaint. Texture pixel (x, y) of the 1024 x 1024 colour texture lies under the
// screen point ScreenOf(x, y).
#pragma once
#include <functional>

#include "core/Aplikacija.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "paint/StencilController.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/Input.h"
#include "tests/support/DecoratingScene.h"
#include "tests/support/EngineFixture.h"

namespace painttest {

constexpr int kTex = eggtest::kDecoratingTexture;
constexpr int kScreenW = eggtest::kDecoratingScreenW, kScreenH = eggtest::kDecoratingScreenH;
inline const eng::Color32 kWhite{255, 255, 255, 255};
inline const eng::Color32 kPaint{200, 30, 40, 255};
inline const eng::Color32 kClosed = eggtest::kStencilClosed;          // the stencil's base picture
inline const eng::Color32 kStencilColour = eggtest::kStencilColour;  // its own colour (skip test only)

using eggtest::MakeSprite;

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
