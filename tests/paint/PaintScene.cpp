// The painting tests' fixture on the shared decorating scene.
#include "tests/paint/PaintScene.h"

#include "core/GlobalVariables.h"
#include "input/Input.h"

namespace painttest {

// Clears the static input and paint settings, which outlive a test, so that a case starts from a
// tiling of 1 whichever test ran before it.
void PaintSceneTest::SetUp() {
  EngineTest::SetUp();
  ::Input::ResetState();
  GlobalVariables::isFirstSceneLoaded = true;
  GlobalVariables::clickedOnGUI = false;
  Farbanje::scaleTex = 1;
  Farbanje::rotateTexX = 1;
  Farbanje::rotateTexY = 1;
  Farbanje::isGlitter = false;
  eng::BackendConfig config;
  config.width = kScreenW;
  config.height = kScreenH;
  // The backend needs its screen size before Step runs a frame; queued pointer positions are
  // pixels of this screen.
  backend.Init(config);
}

void PaintSceneTest::TearDown() {
  ::Input::ResetState();
  GlobalVariables::clickedOnGUI = false;
  Farbanje::scaleTex = 1;
  Farbanje::rotateTexX = 1;
  Farbanje::rotateTexY = 1;
  EngineTest::TearDown();
}

// Call after SetUp and before anything that uses farbanje, stencil, app or egg, which are null
// until the end of this method.
void PaintSceneTest::LoadScene(const SceneOptions& options) {
  eggtest::DecoratingOptions scene;
  scene.brush = kPaint;
  scene.pattern = options.picture;
  scene.paint = options.paint;
  eng::World::Get().RegisterScene("MainMenu", 0, [] {});
  // The builder captures scene by value, so it does not depend on this call's locals.
  eng::World::Get().RegisterScene("Decorating", 1, [scene] { eggtest::BuildDecoratingScene(scene); });
  eng::World::Get().LoadSceneNow(1);
  const eggtest::DecoratingScene parts = eggtest::DecoratingScene::Find();
  farbanje = parts.farbanje;
  stencil = parts.stencil;
  app = parts.app;
  egg = parts.egg;
}

void PaintSceneTest::Step(int frames) { eng::RunLoop(backend, frames); }

// Waits on the world's clock, not a frame count; at 0.45 or later it returns without a frame.
void PaintSceneTest::WaitForStencil() {
  while (eng::World::Get().time() < 0.45) Step();
}

eng::Vector3 PaintSceneTest::ScreenOf(float texX, float texY) { return eggtest::ScreenOfTexel(texX, texY); }

// These three only queue an event; a following Step delivers it.
void PaintSceneTest::Press(eng::Vector3 p) { eng::Input::Queue({eng::InputEvent::Kind::PointerDown, p, 0, {}}); }
void PaintSceneTest::MoveTo(eng::Vector3 p) { eng::Input::Queue({eng::InputEvent::Kind::PointerMove, p, 0, {}}); }
void PaintSceneTest::Release(eng::Vector3 p) { eng::Input::Queue({eng::InputEvent::Kind::PointerUp, p, 0, {}}); }

eng::Color32 PaintSceneTest::Pixel(int x, int y) const { return farbanje->arrayFarbe.GetColor(x, y); }
eng::Color32 PaintSceneTest::Shown(int x, int y) const { return farbanje->teksturaFarbe->GetPixel32(x, y); }

}  // namespace painttest
