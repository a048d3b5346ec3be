// PNG decoding as the app opens a design's pictures: a 1024 x 1024 RGBA texture that takes the
// file's image. Outcome: a file that is not a usable picture is logged and leaves the texture
// as it was; a picture read has its size within the limits, and encodes and decodes again to
// the same pixels.
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "platform/graphics/Png.h"
#include "platform/graphics/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Data();
  const std::vector<uint8_t> bytes(data, data + size);
  eng::Texture2D texture(1024, 1024, eng::TextureFormat::RGBA32, false);
  texture.SetPixel32(7, 9, eng::Color32{1, 2, 3, 4});
  eng::LogCapture log;
  if (!texture.LoadImage(bytes)) {
    fuzz::Check(fuzz::LoggedError(log), "a refused picture is logged");
    fuzz::Check(texture.width() == 1024 && texture.height() == 1024 && texture.GetPixel32(7, 9) == eng::Color32{1, 2, 3, 4},
                "a refused picture leaves the texture as it was");
    return 0;
  }
  fuzz::Check(texture.width() >= 1 && texture.height() >= 1 && texture.width() <= eng::Png::kMaxSide &&
                  texture.height() <= eng::Png::kMaxSide &&
                  int64_t(texture.width()) * texture.height() <= eng::Png::kMaxPixels,
              "a picture read is within the size limits");
  const std::vector<eng::Color32> pixels = texture.GetPixels32();
  fuzz::Check(pixels.size() == size_t(texture.width()) * texture.height(), "one colour a pixel");
  const std::vector<uint8_t> again = eng::Png::Encode(pixels.data(), texture.width(), texture.height(), true);
  std::optional<eng::DecodedImage> back = eng::Png::Decode(again);
  fuzz::Check(back && back->width == texture.width() && back->height == texture.height() && back->pixels == pixels,
              "a picture read encodes and decodes to the same pixels");
  return 0;
}
