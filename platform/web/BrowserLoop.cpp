// One engine frame per animation frame; the canvas follows the page's size (rotation, resize).
#include "platform/web/BrowserLoop.h"

#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/log/Log.h"
#include "platform/script/JourneyRunner.h"

namespace eng::web {
namespace {
struct Driver {
  std::unique_ptr<Backend> backend;
  std::unique_ptr<FrameLoop> loop;
  std::function<void(int)> atEnd;
  int frames = 0;
};
Driver* current = nullptr;

void Frame(void* arg) {
  auto* d = static_cast<Driver*>(arg);
  if (!d->loop->Running()) {
    emscripten_cancel_main_loop();
    d->loop.reset();
    if (d->atEnd) d->atEnd(d->frames);
    d->backend->Shutdown();
    return;
  }
  // A replayed journey's frames stand still while the browser delivers its input or stores files.
  if (JourneyRunner::WaitingOnOutside()) return;
  d->loop->Step();
  ++d->frames;
}

EM_BOOL Resized(int, const EmscriptenUiEvent* e, void*) {
  if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_SetWindowSize(w, e->windowInnerWidth, e->windowInnerHeight);
  return EM_FALSE;
}
}  // namespace

void RunInBrowser(std::unique_ptr<Backend> backend, std::function<void(int)> atEnd) {
  current = new Driver{std::move(backend), nullptr, std::move(atEnd)};
  current->loop = std::make_unique<FrameLoop>(*current->backend);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, Resized);
  // 0: at the browser's animation-frame pace; false: main returns and the page goes on.
  emscripten_set_main_loop_arg(Frame, current, 0, false);
}

}  // namespace eng::web
