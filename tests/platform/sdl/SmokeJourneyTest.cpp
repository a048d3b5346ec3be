// The whole window path at once: a small scene (an egg, a text line in four scripts, a button)
// built from the engine's components, run by the frame loop in the window backend, driven by a
// journey that taps the button and takes a screenshot, which is then checked at known places.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/Application.h"
#include "platform/backend/Backend.h"
#include "platform/engine/GameObject.h"
#include "platform/graphics/Png.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/ShaderNames.h"
#include "platform/script/JourneyRunner.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/storage/Files.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "tests/support/EngineFixture.h"

namespace {
using namespace eng;

const char* kLines[4] = {"Decorate your egg",
                         "\xEF\xBA\x8E\xEF\xBA\x92\xEF\xBA\xA3\xEF\xBA\xAE\xEF\xBB\xA3",
                         "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94",
                         "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\xBD\xA9\xE8\x9B\x8B"};
constexpr Color32 kSky{242, 230, 217, 255};
constexpr Color32 kGreen{50, 150, 80, 255};

int Lum(Color32 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

class SmokeJourney : public eggtest::EngineTest {
 protected:
  GameObject* Rect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return go;
  }
  void Build() {
    auto* camGo = GameObject::Create("Camera");
    camGo->transform().localPosition = {0, 0, 7};
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 30;
    cam->backgroundColor = Color(kSky);
    auto* egg = GameObject::Create("Egg");
    egg->AddComponent<MeshFilter>()->sharedMesh = MeshGen::Egg();
    egg->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>(shader::kEgg);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    for (int i = 0; i < 4; ++i) {
      auto* t = Rect("Line" + std::to_string(i), canvas, {0, 880.0f - 90.0f * i}, {1000, 90})->AddComponent<Text>();
      t->text = kLines[i];
      t->fontSize = 60;
      t->alignment = TextAnchor::MiddleLeft;
      t->color = {0.05f, 0.05f, 0.1f, 1};
    }
    GameObject* button = Rect("ButtonPlay", canvas, {0, -760}, {500, 160});
    button->AddComponent<Image>()->color = Color(kGreen);
    button->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    auto* label = Rect("Text", button, {0, 0}, {500, 160})->AddComponent<Text>();
    label->text = "Play";
    label->fontSize = 80;
    label->color = Color::white();
  }
  int clicks = 0;
};

TEST_F(SmokeJourney, TapsTheButtonAndPhotographsEggTextAndButton) {
  SdlBackend backend;
  BackendConfig config;
  config.width = 540;
  config.height = 960;
  ASSERT_TRUE(backend.Init(config));
  Build();
  const char* shots = std::getenv("EGG_SHOTS_DIR");
  std::string file = (shots ? std::string(shots) : dataDir) + "/smoke_journey.png";
  std::string pressedFile = dataDir + "/pressed.png";
  std::string error;
  // The button's centre in reference coordinates: canvas (0, -760) is (540, 960 + 760).
  auto journey = ParseJourney("frames 3\npress 540 1720\nframes 2\nscreenshot " + pressedFile +
                                  "\nrelease 540 1720\nframes 2\ntap Canvas/ButtonPlay\nframes 2\nscreenshot " + file +
                                  "\nquit\n",
                              error);
  ASSERT_TRUE(journey) << error;
  JourneyRunner runner(std::move(*journey), true);
  RunLoop(backend, 600);
  backend.Shutdown();
  EXPECT_EQ(runner.exitCode(), 0);
  EXPECT_EQ(clicks, 2);
  // While held, the button shows its pressed tint.
  auto pressed = Files::ReadBytes(pressedFile);
  ASSERT_TRUE(pressed);
  auto pimg = Png::Decode(*pressed);
  ASSERT_TRUE(pimg);
  Color32 held = pimg->pixels[70 * 540 + 150];
  EXPECT_NEAR(held.g, kGreen.g * 0.78, 3);
  EXPECT_NEAR(held.r, kGreen.r * 0.78, 3);

  auto bytes = Files::ReadBytes(file);
  ASSERT_TRUE(bytes);
  auto img = Png::Decode(*bytes);
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, 540);
  ASSERT_EQ(img->height, 960);
  auto at = [&](int x, int y) { return img->pixels[static_cast<size_t>(y) * 540 + x]; };  // rows from the bottom
  EXPECT_EQ(at(5, 5), kSky);
  EXPECT_EQ(at(534, 500), kSky);
  // The white egg in the middle, lit from the upper left: bright, and brighter left than right.
  EXPECT_GT(Lum(at(230, 520)), 180);
  EXPECT_GT(Lum(at(150, 560)), Lum(at(390, 560)));
  // Four lines of ink on the left, one band each (canvas 880, 790, 700, 610 -> screen rows).
  for (int i = 0; i < 4; ++i) {
    int centre = 480 + (880 - 90 * i) / 2;
    int dark = 0;
    for (int y = centre - 20; y < centre + 20; ++y)
      for (int x = 30; x < 300; ++x) dark += Lum(at(x, y)) < 90;
    EXPECT_GT(dark, 120) << "line " << i;
  }
  // The button, back to its normal colour after the tap, with its white label.
  Color32 b = at(150, 70);
  EXPECT_NEAR(b.r, kGreen.r, 2);
  EXPECT_NEAR(b.g, kGreen.g, 2);
  EXPECT_NEAR(b.b, kGreen.b, 2);
  int white = 0;
  for (int y = 85; y < 115; ++y)
    for (int x = 220; x < 320; ++x) white += Lum(at(x, y)) > 230;
  EXPECT_GT(white, 40);
}

}  // namespace
