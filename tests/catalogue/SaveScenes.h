// Two small scenes for saving and opening designs through the frame loop. "MainMenu": the
// controller and its SaveManager, the sound button, language buttons and manager. "Decorating":
// the shared decorating scene with saving (tests/support/DecoratingScene.h): the interface camera
// "Camera", the egg, the painting engine with plain start textures, the controller with its
// SaveManager, and the saved-design alert under "Canvas".
#pragma once
#include <string>
#include <vector>

#include "catalogue/Parser.h"
#include "catalogue/SaveManager.h"
#include "core/Aplikacija.h"
#include "core/PopUpInfo.h"
#include "paint/Egg.h"
#include "paint/Farbanje.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/log/Log.h"
#include "platform/scene3d/Camera.h"
#include "tests/support/EngineFixture.h"

namespace savetest {

constexpr int kTex = SaveManager::kTextureSide;  // start textures of the test painting engine
inline const eng::Color32 kStartColour{250, 250, 250, 255};

class SaveSceneTest : public eggtest::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers both scenes; LoadMainMenu / LoadDecorating load one at once and run its first frame
  // (LoadMainMenu also waits for the files the start hands to the file writer).
  void RegisterScenes();
  void LoadMainMenu();
  void LoadDecorating();
  // Runs frames until the running save has ended (at most limit frames).
  void RunSave(int limit = 20);

  Aplikacija* App() const { return Aplikacija::Instance(); }
  SaveManager* Saves() const;
  Farbanje* Engine() const;
  Egg* EggOf() const;
  eng::Camera* InterfaceCamera() const;
  PopUpInfo* Alert() const;

  // Paints a test picture straight into the egg's live colour and glitter textures.
  void PaintSomething(eng::Color32 colour);

  static std::string Data(const std::string& name);  // a path under the data folder
  static std::vector<std::string> DesignFiles(int n);  // the four files of design n
  // A screen of w x h filled by the given function (for the headless capture).
  void SetScreen(int w, int h);

  std::shared_ptr<eng::HeadlessFrameCapture> capture;
  eng::LogCapture log;
};

}  // namespace savetest
