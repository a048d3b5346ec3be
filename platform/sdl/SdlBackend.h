// The window backend: an SDL2 window with an OpenGL 3.3 core (or GLES 3) context, real frame
// times, mouse, touch and keys into eng::Input, drawing of the cameras and the interface.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/math/Color.h"
#include "platform/sdl/RedrawGate.h"
#include "platform/sdl/SceneDraw.h"
#include "platform/ui/DrawList.h"

struct SDL_Window;

namespace eng {

// How the mesh shading states are built ahead of the scenes that draw them (EGG_WARM_UP=off,
// frames or thread): not at all; drawn on frames that draw nothing; or built first on a thread
// of their own, each then drawn on such a frame once the thread has built it. The page draws
// them on its idle frames, into a framebuffer of their own (see SdlBackend.cpp).
enum class WarmUpMode { Off, Frames, Thread };

class GlBackgroundWarmUp;
class GlRenderer;
class SdlInput;
class SdlAudioDevice;

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  bool Init(const BackendConfig& config) override;
  void PollEvents() override;
  bool QuitRequested() const override { return quit_; }
  float NextFrameTime() override;
  void Render() override;
  void Present() override;
  void Shutdown() override;
  const char* Name() const override { return "window"; }

  // What the context turned out to be ("4.5 (Core Profile) Mesa ...", "OpenGL ES 3.2 ...").
  const std::string& glVersion() const { return glVersion_; }
  bool isGles() const { return gles_; }
  // Pixels of this frame (drawn first if Render left it undrawn), rows from the bottom, RGBA.
  std::vector<Color32> ReadPixels(int x, int y, int w, int h);
  GlRenderer* renderer() const { return renderer_.get(); }
  // What each frame draws after the clear (the scene and the interface); tests set their own.
  // With a hook every frame is drawn.
  std::function<void(GlRenderer&)> drawHook;
  Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  // Draw every frame, changed or not (EGG_REDRAW=always sets it; for comparisons).
  bool redrawEveryFrame = false;
  // While the threads are still building the first frame's interface shading, a frame without
  // meshes is composed in memory and copied in, rather than wait for them (EGG_COMPOSE=off turns
  // it off; for comparisons).
  bool composeWhileBuilding = true;
  // Whether the last drawn frame was composed so.
  bool composedThisFrame() const { return composed_; }

  // The framebuffer keeps its picture from frame to frame (the page's canvas is made so): a frame
  // that changes only some texture rows draws only the box of the screen they reach.
  bool keepsPicture() const { return keepsPicture_; }
  // The box the last drawn frame was limited to; nothing when it drew the whole frame.
  const std::optional<PixelBox>& lastClip() const { return clip_; }
  // For tests: treat the framebuffer as kept (frames not presented in between keep it too).
  void KeepPicture(bool keep);

  // Whether the last Render drew (a frame that looks like the one on screen is not drawn, nor
  // shown again).
  bool drewThisFrame() const { return drawn_; }
  // Draws the frame now if Render left it undrawn: a read-back must see the frame's picture.
  void EnsureDrawn();

 private:
  void UpdateGeometry();
  void BeginDrawing(std::optional<PixelBox> clip = {});
  bool ComposesThisFrame();
  // Whether frames may be composed while the threads build (the settings and the context allow it).
  bool ComposesFirstFrames() const;
  // The renderer's interface program, once; a program that does not build ends the run.
  bool BuildInterface();
  void DrawPassAt(size_t pass);
  void FinishDrawing();
  // As the window opens: the threads that build the shading states ahead, where the mode asks.
  void StartWarmUp();
  // Once the renderer is made: the threads learn what its interface program cost, and its frames
  // wait for an interface state a thread is building before drawing it.
  void ShareWarmUpWithRenderer();
  // On a frame that draws nothing: the next step of building the shading a later scene needs.
  void WarmAhead();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<GlBackgroundWarmUp> warmUp_;  // from the window's opening to its closing
  WarmUpMode warmUpMode_ = WarmUpMode::Thread;
  double warmFrameMs_ = 0;     // the longest a frame spent drawing a state ahead
  std::string glVersion_;
  bool gles_ = false;
  bool quit_ = false;
  bool started_ = false;
  std::shared_ptr<SdlAudioDevice> audio_;  // set while this backend's device is the active one
  bool vsync_ = false;
  bool keepsPicture_ = false;
  std::optional<PixelBox> clip_;
  bool drawn_ = false;      // this frame's picture is (being) drawn
  bool composed_ = false;   // and composed in memory
  int composedFrames_ = 0;  // composed since the last frame GL drew
  bool shownOnce_ = false;  // a picture of this window has been swapped in
  bool inRender_ = false;   // Render is telling the cameras, pass by pass
  size_t passesDrawn_ = 0;  // passes of this frame drawn so far
  size_t notifying_ = 0;    // the pass whose camera is being told it rendered
  RedrawGate gate_;
  SceneFrame scene_;  // this frame's cameras and interface, as collected by Render
  DrawList ui_;
  uint64_t lastCounter_ = 0;
  bool pacedOnce_ = false;  // a frame of this window has been paced (the first one never waits)
  int windowW_ = 0, windowH_ = 0, drawableW_ = 0, drawableH_ = 0;
};

}  // namespace eng
