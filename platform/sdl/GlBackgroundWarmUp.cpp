// The warm-up threads: each a context made and used only on it, programs compiled from the
// renderer's own sources (the driver's cache knows code by what it was built from, not by program
// object), each state drawn and finished before it counts. The threads take the jobs in order;
// the frame thread takes a job no thread has started when it needs the state itself.
#include "platform/sdl/GlBackgroundWarmUp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/log/Log.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlShader.h"
#include "platform/sdl/GlShaders.h"
#include "platform/sdl/GlWarmUp.h"

namespace eng {
namespace {
// The interface states the menu's first frame draws come before everything else.
constexpr size_t kFirstFrameStates = 3;
// A program loaded from the driver's cache costs this fraction of building it, or less.
constexpr double kLoadedShare = 0.5;
// Under this many CPU ms both builds of the interface program were loads (a cache filled before).
constexpr double kLoadedMs = 3;

enum class JobKind { Interface, Mesh, ReadBack };
struct JobRef {
  JobKind kind;
  size_t index;
};

JobRef JobAt(size_t job) {
  const size_t meshes = MeshWarmStateCount();
  if (job < kFirstFrameStates) return {JobKind::Interface, job};
  if (job < kFirstFrameStates + meshes) return {JobKind::Mesh, job - kFirstFrameStates};
  if (job < meshes + UiWarmStateCount()) return {JobKind::Interface, job - meshes};
  return {JobKind::ReadBack, 0};
}

unsigned CompileInterfaceProgram(bool gles) {
  return CompileProgram("interface", shaders::kUiVertex, shaders::kUiFragment, gles);
}
}  // namespace

size_t GlBackgroundWarmUp::JobCount() { return MeshWarmStateCount() + UiWarmStateCount() + 1; }
size_t GlBackgroundWarmUp::JobOfInterfaceState(size_t i) {
  return i < kFirstFrameStates ? i : i + MeshWarmStateCount();
}
size_t GlBackgroundWarmUp::JobOfMeshState(size_t i) { return kFirstFrameStates + i; }

GlBackgroundWarmUp::GlBackgroundWarmUp(bool gles, int threads, bool windowBuildsLater)
    : windowBuildsLater_(windowBuildsLater), startedAt_(SDL_GetTicks64()), jobs_(new Job[JobCount()]) {
  // Windows are made on the frame thread; each context on its own thread.
  for (int i = 0; i < std::max(1, threads); ++i) {
    SDL_Window* w = SDL_CreateWindow("warm-up", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) {
      Log::Warning(std::string("No hidden window for building shaders ahead: ") + SDL_GetError());
      break;
    }
    windows_.push_back(w);
  }
  if (windows_.empty()) {
    probed_.store(true, std::memory_order_release);
    return;
  }
  running_.store(static_cast<int>(windows_.size()), std::memory_order_release);
  for (size_t i = 0; i < windows_.size(); ++i)
    threads_.push_back(std::async(std::launch::async, [this, i, gles] { Run(i, gles); }));
}

GlBackgroundWarmUp::~GlBackgroundWarmUp() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
  for (auto& t : threads_) t.wait();
  for (SDL_Window* w : windows_) SDL_DestroyWindow(w);
}

void GlBackgroundWarmUp::FirstFrameShown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    firstFrameShown_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
}

void GlBackgroundWarmUp::WindowBuiltInterfaceProgram(double cpuMs) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    interfaceCompileMs_ = cpuMs;
  }
  changed_.notify_all();
}

bool GlBackgroundWarmUp::CacheFilledBefore() const {
  return !windowBuildsLater_ && interfaceCompileMs_ >= 0 && interfaceCompileMs_ < kLoadedMs;
}

bool GlBackgroundWarmUp::FirstFrameStatesReady() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (CacheFilledBefore()) return true;
  if ((probed_.load(std::memory_order_acquire) && !reused_.load(std::memory_order_acquire)) ||
      running_.load(std::memory_order_acquire) == 0)
    return true;
  for (size_t j = 0; j < kFirstFrameStates; ++j) {
    const uint8_t status = jobs_[j].status.load(std::memory_order_acquire);
    if (status != kBuilt && status != kTaken) return false;
  }
  return true;
}

bool GlBackgroundWarmUp::AwaitBuilt(size_t job, double waitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(waitMs);
  std::unique_lock<std::mutex> lock(mutex_);
  // The window's context loaded the interface program from the driver's cache: the cache was
  // filled before, and the frame loads each state as fast as a thread would.
  if (CacheFilledBefore()) return true;
  for (;;) {
    if (probed_.load(std::memory_order_acquire) && !reused_.load(std::memory_order_acquire)) return false;
    uint8_t status = jobs_[job].status.load(std::memory_order_acquire);
    if (status == kPending && jobs_[job].status.compare_exchange_strong(status, kTaken)) return false;
    if (status == kTaken) return false;
    if (status == kBuilt && probed_.load(std::memory_order_acquire)) return reused_.load(std::memory_order_acquire);
    if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
      return jobs_[job].status.load(std::memory_order_acquire) == kBuilt && probed_.load(std::memory_order_acquire) &&
             reused_.load(std::memory_order_acquire);
    }
  }
}

void GlBackgroundWarmUp::Run(size_t worker, bool gles) {
  SDL_GLContext context = SDL_GL_CreateContext(windows_[worker]);
  if (!context) {
    Log::Warning(std::string("No GL context for building shaders ahead: ") + SDL_GetError());
    if (worker == 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      probed_.store(true, std::memory_order_release);
    }
    Finish();
    return;
  }
  // The first thread compares its build of the interface program with the window's; when the
  // window builds its own later, the thread first builds a state the first frame waits for.
  bool probe = worker == 0;
  if (probe && !windowBuildsLater_) {
    Probe(gles);
    probe = false;
  }
  WarmUpKit meshKit;
  UiWarmUpKit uiKit;
  for (;;) {
    if (probe && next_.load(std::memory_order_acquire) >= kFirstFrameStates) {
      Probe(gles);
      probe = false;
    }
    if (stop_.load(std::memory_order_acquire)) break;
    const size_t j = next_.fetch_add(1);
    if (j >= JobCount()) break;
    if (j >= kFirstFrameStates) {
      // The first frame is rasterised on the renderer's threads: what it does not draw waits.
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] {
        return firstFrameShown_.load(std::memory_order_acquire) || stop_.load(std::memory_order_acquire);
      });
      if (stop_.load(std::memory_order_acquire)) break;
    }
    uint8_t pending = kPending;
    if (!jobs_[j].status.compare_exchange_strong(pending, kBuilding)) continue;  // the frame thread's now
    // A program of its own for each state: the driver changes a program's code in place when it
    // builds the program's first state, so the cache would know a second state of the same
    // program by other keys than the window's context (which loads its first state instead).
    bool ok = true;
    const JobRef ref = JobAt(j);
    if (ref.kind == JobKind::Interface) {
      if (!uiKit.vao) uiKit.Make();
      const unsigned program = CompileInterfaceProgram(gles);
      if (program) DrawUiWarmState(ref.index, program, uiKit);
      glFinish();
      if (program) glDeleteProgram(program);
      ok = program != 0;
    } else if (ref.kind == JobKind::Mesh) {
      if (!meshKit.made()) meshKit.Make(0);
      const unsigned program = CompileMeshProgram(MeshWarmStateProgram(ref.index), gles);
      if (program) DrawMeshWarmState(ref.index, program, meshKit, 1, 1);
      glFinish();
      if (program) glDeleteProgram(program);
      ok = program != 0;
    } else {
      WarmPixelBufferRead();
      glFinish();
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_[j].builtAt.store(std::max<uint64_t>(1, SDL_GetTicks64()), std::memory_order_release);
      jobs_[j].status.store(ok ? kBuilt : kTaken, std::memory_order_release);
    }
    changed_.notify_all();
  }
  if (probe) Probe(gles);
  meshKit.Free();
  uiKit.Free();
  SDL_GL_MakeCurrent(nullptr, nullptr);
  SDL_GL_DeleteContext(context);
  Finish();
}

void GlBackgroundWarmUp::Probe(bool gles) {
  // Whether what is built here reaches other contexts: once the window's context has built the
  // interface program, building it here is a load from the driver's cache, if the cache is on
  // and within reach.
  double windowMs = -1;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return interfaceCompileMs_ >= 0 || stop_.load(std::memory_order_acquire); });
    windowMs = interfaceCompileMs_;
  }
  bool reused = false;
  double ms = 0;
  if (windowMs >= 0) {
    const double c0 = ThreadCpuMs();
    if (const unsigned p = CompileInterfaceProgram(gles)) glDeleteProgram(p);
    ms = ThreadCpuMs() - c0;
    reused = ms < windowMs * kLoadedShare || (ms < kLoadedMs && windowMs < kLoadedMs);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    reused_.store(reused, std::memory_order_release);
    probed_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
  if (!reused && windowMs >= 0)
    Log::Info("Shading built here is not reused by other contexts (no driver cache): the interface program took " +
              std::to_string(static_cast<int>(ms + 0.5)) + " CPU ms here, " +
              std::to_string(static_cast<int>(windowMs + 0.5)) + " in the window's");
  if (!reused) stop_.store(true, std::memory_order_release);
}

void GlBackgroundWarmUp::Finish() {
  bool last = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    last = running_.fetch_sub(1, std::memory_order_acq_rel) == 1;
  }
  changed_.notify_all();
  if (!last || !reused()) return;
  size_t built = 0;
  for (size_t j = 0; j < JobCount(); ++j) built += jobs_[j].status.load(std::memory_order_acquire) == kBuilt;
  Log::Info("Shading built ahead: " + std::to_string(built) + " of " + std::to_string(JobCount()) + " states on " +
            std::to_string(windows_.size()) + " threads in " + std::to_string(SDL_GetTicks64() - startedAt_) + " ms");
}

}  // namespace eng
