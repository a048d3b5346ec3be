// A window for the X test: a big button in the middle of a 540 x 960 window. It exits 0 once a
// real click (from xdotool, through the X server and SDL) has pressed the button at the window's
// centre, 3 when the click arrived somewhere else, and 1 if none came within the frame budget.
// With --ready FILE it writes FILE once the first frames are shown.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/backend/Application.h"
#include "platform/backend/Backend.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/storage/Files.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

int main(int argc, char** argv) {
  using namespace eng;
  std::string ready = argc > 2 && std::string(argv[1]) == "--ready" ? argv[2] : "";
  SdlBackend backend;
  BackendConfig config;
  config.title = "Egg Studio click probe";
  config.sound = false;
  if (!backend.Init(config)) return 2;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* b = GameObject::Create("Button", canvas);
  auto* rt = b->AddComponent<RectTransform>();
  rt->sizeDelta = {600, 400};
  b->AddComponent<Image>()->color = {0.2f, 0.6f, 0.3f, 1};
  int result = 1;
  b->AddComponent<Button>()->onClick.AddListener([&] {
    // Window point (270, 480) from the top is pixel (270, 480) from the bottom of 960 rows.
    Vector3 p = Input::mousePosition();
    bool centre = std::abs(p.x - 270) < 3 && std::abs(p.y - 480) < 3;
    Log::Info("click probe: the button was clicked at " + std::to_string(p.x) + "," + std::to_string(p.y));
    result = centre ? 0 : 3;
    Application::Quit();
  });
  if (!ready.empty()) {
    RunLoop(backend, 5);
    Files::WriteText(ready, "ready\n");
  }
  RunLoop(backend, 60 * 60);  // a minute of frames at most
  backend.Shutdown();
  return result;
}
