// Draws one frame with OpenGL: each camera's meshes in depth order, then the interface on top.
#pragma once
#include <vector>

#include "platform/math/Color.h"

namespace eng {

class GlRenderer {
 public:
  explicit GlRenderer(bool gles);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  bool ok() const { return ok_; }

  // Draws into the default framebuffer of width x height pixels.
  void RenderFrame(int width, int height);
  // RGBA pixels of the back buffer, rows from the bottom; the block is clipped to the frame
  // (pixels outside read as transparent black).
  std::vector<Color32> ReadPixels(int x, int y, int w, int h) const;

  Color clearColor{0.93f, 0.90f, 0.86f, 1.0f};

 private:
  bool gles_;
  bool ok_ = false;
  unsigned vao_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace eng
