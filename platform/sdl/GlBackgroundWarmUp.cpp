// The warm-up thread: a context made and used only on it, programs compiled from the renderer's
// own sources (the driver's cache knows code by what it was built from, not by program object),
// each state drawn and finished before it counts.
#include "platform/sdl/GlBackgroundWarmUp.h"


#include <SDL2/SDL.h>

#include <chrono>
#include <string>

#include "platform/log/Log.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlWarmUp.h"

namespace eng {

GlBackgroundWarmUp::GlBackgroundWarmUp(bool gles) {
  // Windows are made on the frame thread; the context is made on the warm-up's own.
  window_ = SDL_CreateWindow("warm-up", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) {
    Log::Warning(std::string("No hidden window for building shaders ahead: ") + SDL_GetError());
    built_.store(MeshWarmStateCount(), std::memory_order_release);
    done_.store(true, std::memory_order_release);
    return;
  }
  job_ = std::async(std::launch::async, [this, gles] { Run(gles); });
}

GlBackgroundWarmUp::~GlBackgroundWarmUp() {
  stop_.store(true, std::memory_order_release);
  if (job_.valid()) job_.wait();
  if (window_) SDL_DestroyWindow(window_);
}

void GlBackgroundWarmUp::Run(bool gles) {
  SDL_GLContext context = SDL_GL_CreateContext(window_);
  const size_t count = MeshWarmStateCount();
  if (!context) {
    Log::Warning(std::string("No GL context for building shaders ahead: ") + SDL_GetError());
  } else {
    WarmUpKit kit;
    kit.Make(0);
    std::string ms;
    for (size_t i = 0; i < count && !stop_.load(std::memory_order_acquire); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      // A program of its own for each state: the driver changes a program's code in place when
      // it builds the program's first state, so the cache would know a second state of the same
      // program by other keys than the window's context (which loads its first state instead).
      if (const unsigned program = CompileMeshProgram(MeshWarmStateProgram(i), gles)) {
        DrawMeshWarmState(i, program, kit, 1, 1);
        glFinish();
        glDeleteProgram(program);
      }
      const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      ms += (i ? " " : "") + std::to_string(static_cast<int>(took + 0.5));
      built_.store(i + 1, std::memory_order_release);
    }
    Log::Info("Shading built ahead, ms per state: " + ms);
    kit.Free();
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(context);
  }
  built_.store(count, std::memory_order_release);
  done_.store(true, std::memory_order_release);
}

}  // namespace eng
