// The frame: clear, cameras by depth, interface, then OnPostRender on each camera's components.
#include "platform/sdl/GlRenderer.h"

#include <algorithm>

#include "platform/sdl/GlApi.h"

namespace eng {

GlRenderer::GlRenderer(bool gles) : gles_(gles) {
  glGenVertexArrays(1, &vao_);
  ok_ = vao_ != 0 && glGetError() == GL_NO_ERROR;
}

GlRenderer::~GlRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlRenderer::RenderFrame(int width, int height) {
  width_ = width;
  height_ = height;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::vector<Color32> GlRenderer::ReadPixels(int x, int y, int w, int h) const {
  std::vector<Color32> out(static_cast<size_t>(std::max(0, w)) * std::max(0, h));
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  if (x1 <= x0 || y1 <= y0) return out;
  std::vector<Color32> block(static_cast<size_t>(x1 - x0) * (y1 - y0));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glFinish();
  glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, block.data());
  for (int row = y0; row < y1; ++row)
    std::copy_n(block.begin() + static_cast<long>(row - y0) * (x1 - x0), x1 - x0,
                out.begin() + static_cast<long>(row - y) * w + (x0 - x));
  return out;
}

}  // namespace eng
