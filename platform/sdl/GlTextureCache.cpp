// Texture upload. Pixels are Color32 rows from the bottom, which is GL's own row order, so rows
// go up as they are (RGB24 textures keep alpha 255 and are uploaded as RGBA).
#include "platform/sdl/GlTextureCache.h"

#include <algorithm>
#include <memory>

#include "platform/graphics/Texture2D.h"
#include "platform/sdl/GlApi.h"

namespace eng {
namespace {
// Keeps a GL texture in step with each Texture2D it is given. Prepare finds or makes the GlTexture
// in gpuHandle, uploads when version or size differ, then sets the wrap mode; Bind does the same
// on a chosen unit. The serial ties a texture name to the context that made it: after
// NewGlContextSerial old names are neither used nor deleted, since the new context may have given
// the same number to another texture.
struct GlTexture {
  GLuint id = 0;
  int serial = 0;
  int version = -1;
  int width = 0, height = 0;
  TextureWrapMode wrap = TextureWrapMode::Repeat;
  bool mips = false;
  ~GlTexture() {
    if (id && serial == LiveGlContextSerial()) glDeleteTextures(1, &id);
  }
};
}  // namespace

int& LiveGlContextSerial() {
  static int serial = 0;
  return serial;
}
// Numbers start at 1, so 0 stands for no context announced yet.
int NewGlContextSerial() {
  static int next = 0;
  return LiveGlContextSerial() = ++next;
}

unsigned GlTextureCache::Prepare(Texture2D& t, std::optional<TextureWrapMode> wrap) {
  auto gt = std::static_pointer_cast<GlTexture>(t.gpuHandle);
  if (!gt || gt->serial != LiveGlContextSerial()) {
    gt = std::make_shared<GlTexture>();
    gt->serial = LiveGlContextSerial();
    glGenTextures(1, &gt->id);
    t.gpuHandle = gt;
  }
  glBindTexture(GL_TEXTURE_2D, gt->id);
  // A new GlTexture has version -1, which makes sameSize false, so its storage is allocated before
  // any sub-image upload.
  if (gt->version != t.version() || gt->width != t.width() || gt->height != t.height()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    int first = t.dirtyFirstRow(), last = t.dirtyLastRow();
    bool sameSize = gt->width == t.width() && gt->height == t.height() && gt->version >= 0;
    // Only a true part of the picture goes this way: with 100 rows, dirty rows 10 to 19 send 10
    // rows, while 0 to 99 falls through to the full upload.
    if (sameSize && first <= last && first >= 0 && last < t.height() && (first > 0 || last < t.height() - 1)) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, t.width(), last - first + 1, GL_RGBA, GL_UNSIGNED_BYTE,
                      t.data() + static_cast<size_t>(first) * t.width());
      ++stats.rowUploads;
      stats.uploadedRows += last - first + 1;
    } else if (sameSize) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, t.data());
      ++stats.fullUploads;
      stats.uploadedRows += t.height();
    } else {
      // An empty picture still gets 1x1 storage, with no pixels read from it.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, t.width()), std::max(1, t.height()), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, t.width() > 0 && t.height() > 0 ? t.data() : nullptr);
      gt->width = t.width();
      gt->height = t.height();
      ++stats.fullUploads;
      stats.uploadedRows += t.height();
    }
    gt->mips = t.mipChain();
    // The smaller levels derive from the base one, so even a row upload has to rebuild them.
    if (gt->mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gt->mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gt->version = t.version();
    t.ClearDirty();
  }
  const TextureWrapMode want = wrap.value_or(t.wrapMode);
  // Wrap is stored in the GL texture, so an override lasts until a later Prepare wants another
  // mode. A new texture starts at Repeat, GL's own default, and needs no call for it.
  if (gt->wrap != want) {
    GLint w = want == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    gt->wrap = want;
  }
  return gt->id;
}

int GlTextureCache::UploadedVersion(const Texture2D& t) {
  auto gt = std::static_pointer_cast<GlTexture>(t.gpuHandle);
  return gt && gt->serial == LiveGlContextSerial() ? gt->version : -1;
}

unsigned GlTextureCache::Bind(Texture2D& t, int unit, std::optional<TextureWrapMode> wrap) {
  // The unit is selected first because Prepare binds to whichever one is active.
  glActiveTexture(GL_TEXTURE0 + unit);
  return Prepare(t, wrap);
}

}  // namespace eng
