// Builds a software renderer's code for the mesh shading states on a thread of its own, in a GL
// context of its own on a hidden window of the same pixel format, while the menu shows. The
// driver keeps what it built in its shader cache, so the window's context, drawing the same
// states later, loads the code instead of building it on a frame someone waits for.
#pragma once
#include <atomic>
#include <cstddef>
#include <future>

struct SDL_Window;

namespace eng {

class GlBackgroundWarmUp {
 public:
  // Call on the frame thread, with the window's GL attributes still set as its context was made.
  explicit GlBackgroundWarmUp(bool gles);
  // Waits for the thread (at most the state it is drawing).
  ~GlBackgroundWarmUp();
  GlBackgroundWarmUp(const GlBackgroundWarmUp&) = delete;
  GlBackgroundWarmUp& operator=(const GlBackgroundWarmUp&) = delete;

  // States drawn and finished so far, in the order of MeshWarmStateCount's list; once done(),
  // the ones it did not reach (no context, a program that does not build) count as well.
  size_t statesBuilt() const { return built_.load(std::memory_order_acquire); }
  bool done() const { return done_.load(std::memory_order_acquire); }
  // Known once statesBuilt() > 0: whether the driver hands what this thread built to other
  // contexts (its shader cache is on and within reach). When it does not, the thread stops there
  // and drawing the states on the window's frames would build them there after all; nor without
  // a hidden window or a context of its own.
  bool reused() const { return reused_.load(std::memory_order_acquire); }

 private:
  void Run(bool gles);

  SDL_Window* window_ = nullptr;
  std::atomic<size_t> built_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> stop_{false};
  std::atomic<bool> reused_{true};
  std::future<void> job_;
};

}  // namespace eng
