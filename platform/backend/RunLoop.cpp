// The frame loop shared by every backend.
#include "platform/backend/Application.h"
#include "platform/backend/Backend.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"

namespace eng {
namespace {
// Turns a backend into running frames. FrameLoop hooks the backend's input, drawing and presenting
// into World as systems, Step hands World the backend's frame time, and RunLoop repeats Step until
// the backend or the app asks to quit. The app's request is one process-wide flag that stays set
// until ClearQuit, so a loop started before that runs no frames.
bool& QuitFlag() {
  static bool q = false;
  return q;
}
}  // namespace

void Application::Quit() { QuitFlag() = true; }
bool Application::IsQuitRequested() { return QuitFlag(); }
void Application::ClearQuit() { QuitFlag() = false; }

FrameLoop::FrameLoop(Backend& backend) : backend_(backend) {
  World& w = World::Get();
  input_ = w.AddSystem(FramePhase::Input, [this] {
    Input::BeginFrame();
    backend_.PollEvents();
    Application::ReapChildren();
  });
  render_ = w.AddSystem(FramePhase::Render, [this] { backend_.Render(); });
  present_ = w.AddSystem(FramePhase::Present, [this] { backend_.Present(); });
}

FrameLoop::~FrameLoop() {
  World& w = World::Get();
  // The systems capture this loop, so they must leave World before it is gone.
  w.RemoveSystem(input_);
  w.RemoveSystem(render_);
  w.RemoveSystem(present_);
}

bool FrameLoop::Running() const { return !backend_.QuitRequested() && !Application::IsQuitRequested(); }

void FrameLoop::Step() { World::Get().Frame(backend_.NextFrameTime()); }

int RunLoop(Backend& backend, int maxFrames) {
  FrameLoop loop(backend);
  int frames = 0;
  while (loop.Running() && (maxFrames <= 0 || frames < maxFrames)) {
    loop.Step();
    ++frames;
  }
  return frames;
}

}  // namespace eng
