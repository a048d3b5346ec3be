// The window backend: an SDL2 window with an OpenGL 3.3 core (or GLES 3) context, real frame
// times, mouse, touch and keys into eng::Input, drawing of the cameras and the interface.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/math/Color.h"

struct SDL_Window;

namespace eng {

class GlRenderer;
class SdlInput;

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
  // Pixels of the frame drawn last (back buffer), rows from the bottom, RGBA.
  std::vector<Color32> ReadPixels(int x, int y, int w, int h) const;
  GlRenderer* renderer() const { return renderer_.get(); }
  // What each frame draws after the clear (the scene and the interface); tests set their own.
  std::function<void(GlRenderer&)> drawHook;
  Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};

 private:
  void UpdateGeometry();
  void DrawWorld();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<GlRenderer> renderer_;
  std::string glVersion_;
  bool gles_ = false;
  bool quit_ = false;
  bool started_ = false;
  bool ownsAudio_ = false;
  bool vsync_ = false;
  uint64_t lastCounter_ = 0;
  int windowW_ = 0, windowH_ = 0, drawableW_ = 0, drawableH_ = 0;
};

}  // namespace eng
