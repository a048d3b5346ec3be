// The frame loop shared by every backend.
#include "platform/backend/Application.h"
#include "platform/backend/Backend.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace eng {
namespace {
bool& QuitFlag() {
  static bool q = false;
  return q;
}
}  // namespace

void Application::Quit() { QuitFlag() = true; }
bool Application::IsQuitRequested() { return QuitFlag(); }
void Application::ClearQuit() { QuitFlag() = false; }

int RunLoop(Backend& backend, int maxFrames) {
  World& w = World::Get();
  int input = w.AddSystem(FramePhase::Input, [&] {
    Input::BeginFrame();
    backend.PollEvents();
    Application::ReapChildren();
  });
  int render = w.AddSystem(FramePhase::Render, [&] { backend.Render(); });
  int present = w.AddSystem(FramePhase::Present, [&] { backend.Present(); });
  int frames = 0;
  while (!backend.QuitRequested() && !Application::IsQuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    w.Frame(backend.NextFrameTime());
    ++frames;
  }
  w.RemoveSystem(input);
  w.RemoveSystem(render);
  w.RemoveSystem(present);
  return frames;
}

}  // namespace eng
