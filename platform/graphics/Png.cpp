// PNG over libpng: the simplified reader (it reports corrupt data as an error, never aborts) and
// the classic writer, for its zlib level.
#include "platform/graphics/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/graphics/Texture2D.h"
#include "platform/log/Log.h"

namespace eng {
namespace {

// Turns Color32 pictures stored from the bottom row up into PNG bytes and back, and gives
// Texture2D its PNG saving and loading. Encode packs the pixels into top-down rows and passes them
// to EncodeRows, which drives libpng's writer; the callbacks reach the output vector and the error
// text through one WriteState. Decode checks the size in the header before it allocates and reads
// the pixels, and its form without an error argument logs the failure.
struct WriteState {
  std::vector<uint8_t>* out;
  const char* error = nullptr;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t len) {
  auto* st = static_cast<WriteState*>(png_get_io_ptr(png));
  st->out->insert(st->out->end(), data, data + len);
}
// WriteBytes appends straight to the vector, so there is nothing to flush.
void FlushNothing(png_structp) {}
// libpng requires that an error handler never returns. The jump lands at the setjmp in EncodeRows,
// which then returns false.
void OnWriteError(png_structp png, png_const_charp msg) {
  auto* st = static_cast<WriteState*>(png_get_error_ptr(png));
  st->error = msg;
  png_longjmp(png, 1);
}
void OnWriteWarning(png_structp, png_const_charp) {}

// Kept free of objects with destructors between setjmp and any longjmp back to it.
bool EncodeRows(WriteState& st, png_bytep* rows, int width, int height, bool alpha, int level) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &st, OnWriteError, OnWriteWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Zero on the first pass; a later libpng error comes back here with 1. png and info were set
  // before this point and do not change after it, so both are still valid to destroy.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &st, WriteBytes, FlushNothing);
  png_set_compression_level(png, level);
  // One fixed filter: adaptive filtering triples the encode time of a 1024² texture for about a
  // fifth smaller files (bench_platform), and saves happen while the user waits.
  png_set_filter(png, 0, PNG_FILTER_UP);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<uint8_t> Png::Encode(const Color32* pixels, int width, int height, bool alpha, int level) {
  if (width <= 0 || height <= 0 || !pixels) {
    Log::Error("EncodeToPNG: the picture is empty");
    return {};
  }
  // The default argument -1 ends up here; 0 is a valid level and is kept.
  if (level < 0 || level > 9) level = kDefaultLevel;
  const int channels = alpha ? 4 : 3;
  const size_t stride = static_cast<size_t>(width) * channels;
  std::vector<uint8_t> packed(stride * height);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) {
    // PNG row y is the texture's row height-1-y.
    const Color32* src = pixels + static_cast<size_t>(height - 1 - y) * width;
    // In a 5 x 4 RGB picture stride is 15: PNG row 1 starts at byte 15 and is filled from texture
    // row 2, whose first pixel is number 10.
    uint8_t* dst = packed.data() + stride * y;
    if (alpha) {
      std::memcpy(dst, src, stride);
    } else {
      for (int x = 0; x < width; ++x) {
        dst[3 * x] = src[x].r;
        dst[3 * x + 1] = src[x].g;
        dst[3 * x + 2] = src[x].b;
      }
    }
    rows[y] = dst;
  }
  std::vector<uint8_t> out;
  // A quarter of the raw size is only a first guess to save regrowth; the vector still grows past
  // it.
  out.reserve(stride * height / 4 + 1024);
  WriteState st{&out};
  if (!EncodeRows(st, rows.data(), width, height, alpha, level)) {
    // No text is set when libpng could not create its structs, hence the fallback.
    Log::Error(std::string("EncodeToPNG failed: ") + (st.error ? st.error : "out of memory"));
    return {};
  }
  return out;
}

std::optional<DecodedImage> Png::Decode(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<DecodedImage> out = Decode(data, size, error);
  if (!out) Log::Error(error);
  return out;
}

std::optional<DecodedImage> Png::Decode(const uint8_t* data, size_t size, std::string& error) {
  if (!data || size == 0) {
    error = "PNG decode: no data";
    return std::nullopt;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = std::string("PNG decode: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  // Both limits matter: 8192 x 8192 is exactly kMaxPixels and passes, while 16384 x 16384 passes
  // the side limit but is refused for its total. The product is taken in 64 bits so it cannot
  // overflow.
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxSide) ||
      image.height > static_cast<png_uint_32>(kMaxSide) ||
      static_cast<int64_t>(image.width) * image.height > kMaxPixels) {
    error = "PNG decode: image size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " is refused";
    png_image_free(&image);
    return std::nullopt;
  }
  DecodedImage out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  // Must be read before the next line replaces the file's format with the requested one.
  out.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  // A negative row stride makes libpng write the top row last: rows come out from the bottom.
  const png_int_32 stride = -static_cast<png_int_32>(out.width * 4);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), stride, nullptr)) {
    error = std::string("PNG decode: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  // A mere warning does not set this bit, so such a picture is still returned.
  if (image.warning_or_error & PNG_IMAGE_ERROR) {
    error = std::string("PNG decode: ") + image.message;
    return std::nullopt;
  }
  return out;
}

std::shared_ptr<Texture2D> Png::DecodeTexture(const std::vector<uint8_t>& bytes, const std::string& name) {
  auto img = Decode(bytes);
  if (!img) return nullptr;
  auto tex = std::make_shared<Texture2D>(img->width, img->height,
                                         img->hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24,
                                         std::move(img->pixels));
  tex->name = name;
  return tex;
}

std::vector<uint8_t> Texture2D::EncodeToPNG(int level) const {
  return Png::Encode(pixels_.data(), width_, height_, format_ != TextureFormat::RGB24, level);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& png) {
  auto img = Png::Decode(png);
  if (!img) return false;
  // Reached only after a successful decode, so a bad file leaves the texture as it was. The size
  // is set before the pixels that must match it.
  Reinitialize(img->width, img->height);
  SetPixels32(img->pixels);
  return true;
}

}  // namespace eng
