// Texture copies are independent textures, down to the GPU side; textures made from given pixels.
#include <gtest/gtest.h>

#include "platform/graphics/Texture2D.h"
#include "platform/log/Log.h"

using namespace eng;

TEST(TextureTest, CopyHasItsOwnPixelsAndNoSharedGpuSide) {
  Texture2D original(4, 2);
  original.SetPixel32(1, 1, Color32(1, 2, 3, 4));
  original.Apply();
  original.gpuHandle = std::make_shared<int>(7);  // as a backend would after an upload

  Texture2D copy(original);
  Texture2D assigned(1, 1);
  assigned.gpuHandle = std::make_shared<int>(8);
  assigned = original;
  for (Texture2D* t : {&copy, &assigned}) {
    EXPECT_EQ(t->gpuHandle, nullptr);
    EXPECT_EQ(t->GetPixels32(), original.GetPixels32());
    EXPECT_NE(t->GetInstanceID(), original.GetInstanceID());
    t->SetPixel32(1, 1, Color32(9, 9, 9, 9));
  }
  EXPECT_EQ(original.GetPixel32(1, 1), Color32(1, 2, 3, 4));
  EXPECT_NE(original.gpuHandle, nullptr);
  EXPECT_GT(assigned.version(), original.version());  // a backend re-uploads it
}

// A decoded picture becomes a texture by handing over its pixels: they arrive as given (RGB24
// opaque), and a count that does not fit the size gives the blank texture, logged.
TEST(TextureTest, ATextureMadeFromPixelsTakesThemWhenTheyFitItsSize) {
  const std::vector<Color32> px = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19, 20},
                                   {21, 22, 23, 24}};
  std::vector<Color32> given = px;
  Texture2D rgba(3, 2, TextureFormat::RGBA32, std::move(given));
  EXPECT_EQ(rgba.GetPixels32(), px);
  EXPECT_EQ(rgba.GetPixel32(2, 1), Color32(21, 22, 23, 24));  // rows from the bottom, as given

  Texture2D rgb(3, 2, TextureFormat::RGB24, std::vector<Color32>(px));
  EXPECT_EQ(rgb.format(), TextureFormat::RGB24);
  EXPECT_EQ(rgb.GetPixel32(0, 0), Color32(1, 2, 3, 255));

  struct Case {
    TextureFormat format;
    Color32 blank;
  };
  for (const Case& c : {Case{TextureFormat::RGBA32, {0, 0, 0, 0}}, Case{TextureFormat::RGB24, {0, 0, 0, 255}}}) {
    LogCapture log;
    Texture2D wrong(2, 2, c.format, std::vector<Color32>(px));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "6 colours for a 2x2 texture"));
    EXPECT_EQ(wrong.GetPixels32(), std::vector<Color32>(4, c.blank));
  }
}
