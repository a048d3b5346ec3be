// The warm-up thread: a context made and used only on it, programs compiled from the renderer's
// own sources (the driver's cache knows code by what it was built from, not by program object),
// each state drawn and finished before it counts.
#include "platform/sdl/GlBackgroundWarmUp.h"


#include <SDL2/SDL.h>

#include <time.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlWarmUp.h"

namespace eng {
namespace {
// Under this many ms of CPU a state's code was loaded, not built (building takes 45 or more).
constexpr double kLoadedMs = 20;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

GlBackgroundWarmUp::GlBackgroundWarmUp(bool gles) {
  // Windows are made on the frame thread; the context is made on the warm-up's own.
  window_ = SDL_CreateWindow("warm-up", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window_) {
    Log::Warning(std::string("No hidden window for building shaders ahead: ") + SDL_GetError());
    reused_.store(false, std::memory_order_release);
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
    reused_.store(false, std::memory_order_release);
  } else {
    WarmUpKit kit;
    kit.Make(0);
    std::string ms;
    // A program of its own for each state: the driver changes a program's code in place when it
    // builds the program's first state, so the cache would know a second state of the same
    // program by other keys than the window's context (which loads its first state instead).
    auto build = [&](size_t i) {
      const double c0 = ThreadCpuMs();
      if (const unsigned program = CompileMeshProgram(MeshWarmStateProgram(i), gles)) {
        DrawMeshWarmState(i, program, kit, 1, 1);
        glFinish();
        glDeleteProgram(program);
      }
      return ThreadCpuMs() - c0;
    };
    for (size_t i = 0; i < count && !stop_.load(std::memory_order_acquire); ++i) {
      const double took = build(i);
      ms += (i ? " " : "") + std::to_string(static_cast<int>(took + 0.5));
      if (i == 0) {
        // The first state once more, from a program of its own: loaded from the driver's cache it
        // costs a fraction of building it (unless both were loads: a cache filled before).
        const double again = build(0);
        reused_.store(again < kLoadedMs || again < took * 0.5, std::memory_order_release);
        ms += " (again " + std::to_string(static_cast<int>(again + 0.5)) + ")";
      }
      built_.store(i + 1, std::memory_order_release);
      if (!reused_.load(std::memory_order_acquire)) break;
    }
    Log::Info(std::string(reused_ ? "Shading built ahead, CPU ms per state: " :
                                    "Shading built here is not reused by other contexts (no driver cache); stopped: ") +
              ms);
    kit.Free();
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(context);
  }
  built_.store(count, std::memory_order_release);
  done_.store(true, std::memory_order_release);
}

}  // namespace eng
