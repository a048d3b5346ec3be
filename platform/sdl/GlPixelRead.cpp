// Pixel-buffer read-back. Desktop GL and GLES 3 map the buffer; WebGL 2 has no mapping for
// reading and copies the buffer out with getBufferSubData instead (the same single copy).
#include "platform/sdl/GlPixelRead.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sdl/GlApi.h"

namespace eng {

std::unique_ptr<GlPixelRead> GlPixelRead::Begin(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  std::unique_ptr<GlPixelRead> read(new GlPixelRead());
  read->w_ = w;
  read->h_ = h;
  read->serial_ = LiveGlContextSerial();
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(w) * h * 4;
  glGetError();  // an earlier, unrelated error must not be taken for this read's
  glGenBuffers(1, &read->buffer_);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, read->buffer_);
  glBufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  if (glGetError() != GL_NO_ERROR) return nullptr;  // the destructor frees the buffer
  read->fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Sent to the GPU now, so the copy runs while the frame thread goes on.
  glFlush();
  return read;
}

GlPixelRead::~GlPixelRead() {
  if (serial_ != LiveGlContextSerial()) return;  // the context took its objects with it
  if (fence_) glDeleteSync(static_cast<GLsync>(fence_));
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool GlPixelRead::Collect(Color32* dst, int stride) {
  if (!buffer_ || !dst || stride < w_ || serial_ != LiveGlContextSerial()) return false;
  if (fence_) {
    // By now the copy is normally done; otherwise this waits for it, as a plain read would have.
    glClientWaitSync(static_cast<GLsync>(fence_), GL_SYNC_FLUSH_COMMANDS_BIT, 0);
    glDeleteSync(static_cast<GLsync>(fence_));
    fence_ = nullptr;
  }
  const size_t row = static_cast<size_t>(w_) * 4;
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
  bool ok = false;
#ifdef __EMSCRIPTEN__
  if (stride == w_) {
    glGetBufferSubData(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(row * h_), dst);
  } else {
    for (int j = 0; j < h_; ++j)
      glGetBufferSubData(GL_PIXEL_PACK_BUFFER, static_cast<GLintptr>(row * j), static_cast<GLsizeiptr>(row),
                         dst + static_cast<long>(j) * stride);
  }
  ok = glGetError() == GL_NO_ERROR;
#else
  if (const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(row * h_), GL_MAP_READ_BIT)) {
    const auto* src = static_cast<const unsigned char*>(mapped);
    for (int j = 0; j < h_; ++j) std::memcpy(dst + static_cast<long>(j) * stride, src + row * j, row);
    ok = glUnmapBuffer(GL_PIXEL_PACK_BUFFER) == GL_TRUE;
  }
#endif
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  if (!ok) return false;
  for (int j = 0; j < h_; ++j) {
    Color32* p = dst + static_cast<long>(j) * stride;
    for (int i = 0; i < w_; ++i) p[i].a = 255;
  }
  return true;
}

}  // namespace eng
