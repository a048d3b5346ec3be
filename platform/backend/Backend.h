// The backend contract: what a window (or no window) gives the frame loop.
#pragma once
#include <string>

namespace eng {

struct BackendConfig {
  int width = 540, height = 960;  // window size in pixels (portrait)
  std::string title = "Egg Studio";
  bool sound = true;              // a backend with sound may open the sound device
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Init(const BackendConfig& config) = 0;
  // Reads this frame's events into eng::Input (after Input::BeginFrame).
  virtual void PollEvents() = 0;
  virtual bool QuitRequested() const = 0;
  // The frame time to advance the clock by for the coming frame, in seconds.
  virtual float NextFrameTime() = 0;
  // Draws the cameras and the interface (frame step 7).
  virtual void Render() = 0;
  // Shows the drawn frame (after the end-of-frame routines have read it back).
  virtual void Present() = 0;
  virtual void Shutdown() = 0;
  virtual const char* Name() const = 0;
};

// The frame loop one frame at a time, for hosts that own the loop (the browser calls Step from
// its animation callback; benchmarks time each Step). While alive, the backend's input, render
// and present steps are systems of the world.
class FrameLoop {
 public:
  explicit FrameLoop(Backend& backend);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // Neither the backend nor the app has asked to quit.
  bool Running() const;
  // One frame: the backend's frame time (it paces the loop), then every step of the frame.
  void Step();

 private:
  Backend& backend_;
  int input_ = 0, render_ = 0, present_ = 0;
};

// Runs frames until the backend or the app asks to quit, or maxFrames have run (0: no limit).
// Returns the number of frames run.
int RunLoop(Backend& backend, int maxFrames = 0);

}  // namespace eng
