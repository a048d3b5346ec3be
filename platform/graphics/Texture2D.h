// Pictures on the processor side. Pixels are Color32, row-major, rows counted from the bottom
// (index = y * width + x). Apply() only marks the texture for upload; a backend uploads it
// (or the changed rows) before the next draw.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/math/Color.h"
#include "platform/resources/Resources.h"

namespace eng {

enum class TextureFormat { RGBA32, RGB24 };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D : public Object {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
  // A texture that takes these width * height colours as its pixels, without clearing and
  // copying a picture that size first (a decoded picture becomes a texture this way). A wrong
  // count is logged and gives the blank texture.
  Texture2D(int width, int height, TextureFormat format, std::vector<Color32>&& pixels);
  // A copy is a new texture with the same pixels; it gets a GPU side of its own on first draw
  // (sharing the original's would let either overwrite the other's picture).
  Texture2D(const Texture2D& o);
  Texture2D& operator=(const Texture2D& o);
  ~Texture2D() override;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  // Its pixels go to PixelPool when the texture goes, for the next picture of their size (a
  // copy of the texture does not inherit this).
  bool recyclePixels = false;

  // A fresh copy of every pixel.
  std::vector<Color32> GetPixels32() const { return pixels_; }
  // Replaces every pixel; the array must hold width * height colours (else logged, ignored).
  void SetPixels32(const std::vector<Color32>& pixels);
  // A block as float colours (byte / 255), rows from the bottom; out-of-range blocks are logged
  // and give an empty array.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  std::vector<Color> GetPixels() const { return GetPixels(0, 0, width_, height_); }
  // Writes a block of float colours (truncated to bytes); RGB24 textures keep alpha at 255.
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 c);

  // Direct access for hot paths (the painting engine); call MarkRowsChanged or Apply after.
  Color32* data() { return pixels_.data(); }
  const Color32* data() const { return pixels_.data(); }

  // Copies the block `source` of the frame being drawn (screen pixels, origin bottom left) into
  // this texture with its lower-left corner at (destX, destY). Parts outside the screen or the
  // texture are left out with a logged error. Call Apply after, as with any pixel change.
  void ReadPixels(Rect source, int destX, int destY);
  // The same copy in two halves: BeginReadPixels (on the frame whose picture is wanted, at its
  // end) clips as ReadPixels does and starts the read; EndReadPixels, a frame or two later, puts
  // the pixels in place, so neither frame waits for the renderer. The texture must keep its size
  // in between; nothing changes when the read could not begin (logged) or is ended twice.
  struct ScreenRead {
    std::unique_ptr<PendingFrameRead> read;
    int destX = 0, destY = 0, width = 0, height = 0;
  };
  ScreenRead BeginReadPixels(Rect source, int destX, int destY);
  void EndReadPixels(ScreenRead& pending);

  // New size and format; every pixel becomes the format's blank (transparent black, or opaque
  // black for RGB24).
  void Reinitialize(int width, int height, TextureFormat format, bool mipChain = false);
  void Reinitialize(int width, int height) { Reinitialize(width, height, format_, mipChain_); }

  // PNG bytes of the pixels (8 bits a channel; RGB for RGB24, RGBA otherwise). level is the
  // zlib level 0..9, -1 for the engine's default (Png::kDefaultLevel).
  std::vector<uint8_t> EncodeToPNG(int level = -1) const;
  // Decodes PNG bytes into this texture, which takes the image's size and keeps its format.
  // A corrupt, truncated or oversized image is logged and leaves the texture unchanged (false).
  bool LoadImage(const std::vector<uint8_t>& png);

  // Marks the texture for upload. Rows changed since the last upload are tracked when known.
  void Apply();
  void MarkRowsChanged(int firstRow, int lastRow);

  // ---- the backend's side ----
  int version() const { return version_; }         // grows with every Apply
  int dirtyFirstRow() const { return dirtyFirst_; } // rows to upload, inclusive; first > last: none
  int dirtyLastRow() const { return dirtyLast_; }
  void ClearDirty() { dirtyFirst_ = height_; dirtyLast_ = -1; }
  // Opaque per-backend data (the GPU texture), released with the texture.
  std::shared_ptr<void> gpuHandle;

  // Frees the pixels and the GPU side; Ref<Texture2D> handles read empty afterwards.
  void Destroy();

 private:
  int width_, height_;
  TextureFormat format_;
  bool mipChain_;
  std::vector<Color32> pixels_;
  int version_ = 0;
  int dirtyFirst_ = 0, dirtyLast_ = -1;
  bool rowsKnown_ = false;

  // The part of the screen block `source` that lies on the screen and, placed at dest, on this
  // texture (logged when that cuts anything off); false when nothing is left.
  struct ScreenBlock {
    int x, y, w, h, destX, destY;
  };
  bool ClipScreenBlock(Rect source, int destX, int destY, ScreenBlock& block) const;
  void FinishScreenRows(const ScreenBlock& block);
};

using TexturePtr = std::shared_ptr<Texture2D>;

// Resources::Load<Texture2D>("Texture/Backgrounds/Meadow") reads resources/Texture/Backgrounds/Meadow.png;
// the texture is named by the file's base name.
template <> struct ResourceLoader<Texture2D> {
  static constexpr const char* kind = "Texture2D";
  static std::vector<std::string> extensions() { return {".png"}; }
  static TexturePtr One(const std::string& file, const std::string& path);
  static std::vector<TexturePtr> All(const std::string& file, const std::string& path);
};

}  // namespace eng
