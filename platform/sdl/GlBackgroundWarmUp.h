// Builds a software renderer's code for the shading states the app will draw, on threads of
// their own, each in a GL context of its own on a hidden window of the same pixel format, from
// the moment the window opens. The driver keeps what they built in its shader cache, so the
// window's context, drawing the same states later, loads the code instead of building it on a
// frame someone waits for.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

struct SDL_Window;

namespace eng {

class GlBackgroundWarmUp {
 public:
  // What the threads build, in this order: the interface states the first frame draws, the
  // decorating scene's mesh states, then the interface states of later screens and the captures'
  // read-back.
  static size_t JobCount();
  static size_t JobOfInterfaceState(size_t i);
  static size_t JobOfMeshState(size_t i);

  // Call on the frame thread, with the window's GL attributes still set as its context was made;
  // threads: how many build at once. windowBuildsLater: the window's context builds the
  // interface program after the threads have (its first frames are composed), so that build
  // being a load tells nothing of the cache before the start, and the first thread builds a
  // state before it compares.
  GlBackgroundWarmUp(bool gles, int threads, bool windowBuildsLater = false);
  // Waits for the threads (at most the state each is drawing).
  ~GlBackgroundWarmUp();
  GlBackgroundWarmUp(const GlBackgroundWarmUp&) = delete;
  GlBackgroundWarmUp& operator=(const GlBackgroundWarmUp&) = delete;

  // Known once probed(): whether the driver hands what these threads build to other contexts
  // (its shader cache is on and within reach). When it does not, the threads stop and drawing
  // the states ahead would build them on the window's frames after all; nor without a hidden
  // window or a context of its own.
  bool probed() const { return probed_.load(std::memory_order_acquire); }
  bool reused() const { return reused_.load(std::memory_order_acquire); }
  // Every thread has finished.
  bool done() const { return running_.load(std::memory_order_acquire) == 0; }
  // Job built, and when (SDL ticks); 0 while not.
  bool built(size_t job) const { return builtAt(job) != 0; }
  uint64_t builtAt(size_t job) const { return jobs_[job].builtAt.load(std::memory_order_acquire); }

  // The window has shown its first frame: the threads go on past the states it draws, which
  // until then they leave the renderer's cores to.
  void FirstFrameShown();

  // Whether the window's context can draw the first frame's interface states without building
  // them: a thread has built each, the driver's cache held them already, or none will be built
  // ahead (the threads stopped, or what they build does not reach other contexts).
  bool FirstFrameStatesReady();

  // What building the interface program cost the window's context (its CPU ms): the first
  // thread compares its own to it (see reused()).
  void WindowBuiltInterfaceProgram(double cpuMs);

  // For the frame thread about to draw a job's state itself: true (the draw will load the code)
  // once a thread has built it, waiting up to waitMs for one that is building it. False at once
  // when no thread has started it (none will now), or the driver's cache is out of reach.
  bool AwaitBuilt(size_t job, double waitMs);

 private:
  enum : uint8_t { kPending, kBuilding, kBuilt, kTaken };
  struct Job {
    std::atomic<uint8_t> status{kPending};
    std::atomic<uint64_t> builtAt{0};
  };
  void Run(size_t worker, bool gles);
  void Probe(bool gles);
  void Finish();

  double interfaceCompileMs_ = -1;  // under the mutex; -1 until the window's is known
  bool windowBuildsLater_;
  // The window's build of the interface program was a load from a cache filled before the start.
  bool CacheFilledBefore() const;
  uint64_t startedAt_;
  std::vector<SDL_Window*> windows_;
  std::unique_ptr<Job[]> jobs_;
  std::atomic<size_t> next_{0};
  std::atomic<int> running_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> firstFrameShown_{false};
  std::atomic<bool> probed_{false};
  std::atomic<bool> reused_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::future<void>> threads_;
};

}  // namespace eng
