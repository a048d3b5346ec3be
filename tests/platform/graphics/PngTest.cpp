// PNG round trips through the frame read-back, and a table of bad PNG inputs.
#include <gtest/gtest.h>

#include "platform/graphics/FrameCapture.h"
#include "platform/graphics/Png.h"
#include "platform/graphics/Texture2D.h"
#include "platform/input/Input.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

// A frame whose every pixel differs from its neighbours, so shifted or flipped rows show.
std::vector<Color32> PatternFrame(int w, int h) {
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * w + x] = Color32(uint8_t(x * 7), uint8_t(y * 5), uint8_t(x ^ y), 255);
  return px;
}

uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void Put32BE(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (24 - 8 * i));
}

class PngTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Set(64, 48, 160);
    capture = std::make_shared<HeadlessFrameCapture>();
    capture->SetFrame(64, 48, PatternFrame(64, 48));
    FrameCapture::Set(capture);
  }
  void TearDown() override {
    FrameCapture::Set(nullptr);
    EngineTest::TearDown();
  }
  std::shared_ptr<HeadlessFrameCapture> capture;
};

}  // namespace

TEST_F(PngTest, ReadPixelsThenPngRoundTripKeepsEveryPixel) {
  const auto frame = PatternFrame(64, 48);
  for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
    Texture2D tex(20, 10, format);
    tex.ReadPixels(Rect{30, 12, 20, 10}, 0, 0);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) ASSERT_EQ(tex.GetPixel32(x, y), frame[(12 + y) * 64 + 30 + x]) << x << "," << y;

    // Transparency survives in RGBA; RGB files carry none.
    if (format == TextureFormat::RGBA32) tex.SetPixel32(3, 4, Color32(10, 20, 30, 40));
    for (int level : {0, 1, Png::kDefaultLevel, 9}) {
      Texture2D back(1024, 1024, format);
      ASSERT_TRUE(back.LoadImage(tex.EncodeToPNG(level))) << level;
      EXPECT_EQ(back.width(), 20);
      EXPECT_EQ(back.height(), 10);
      EXPECT_EQ(back.GetPixels32(), tex.GetPixels32()) << "level " << level;
    }
  }
}

TEST_F(PngTest, RgbFileDecodesAsOpaqueRgbTexture) {
  Texture2D tex(5, 3, TextureFormat::RGB24);
  tex.SetPixels32(std::vector<Color32>(15, Color32(1, 2, 3, 255)));
  auto decoded = Png::DecodeTexture(tex.EncodeToPNG());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->format(), TextureFormat::RGB24);
  EXPECT_EQ(decoded->GetPixel32(4, 2), Color32(1, 2, 3, 255));
}

TEST_F(PngTest, ReadPixelsClipsToScreenAndTexture) {
  const auto frame = PatternFrame(64, 48);
  Texture2D tex(8, 8);
  const Color32 untouched(9, 9, 9, 9);
  tex.SetPixels32(std::vector<Color32>(64, untouched));
  LogCapture log;
  // Half the block lies right of the screen; the destination offset pushes it half off the texture.
  tex.ReadPixels(Rect{60, 0, 8, 8}, 2, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ReadPixels"));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Destination x = 2 + (source x - 60); the source exists for 60..63.
      bool read = x >= 2 && x < 6;
      EXPECT_EQ(tex.GetPixel32(x, y), read ? frame[y * 64 + 60 + x - 2] : untouched) << x << "," << y;
    }
}

// A read in two halves puts in what a plain read of the frame it began on puts in, clipped the
// same way, and only when it is ended.
TEST_F(PngTest, ReadPixelsInTwoHalvesGivesTheFrameItBeganOn) {
  struct Case {
    Rect source;
    int destX, destY;
    TextureFormat format;
    bool clipped;
  };
  const Case cases[] = {
      {{30, 12, 20, 10}, 0, 0, TextureFormat::RGBA32, false},
      {{30, 12, 20, 10}, 3, 2, TextureFormat::RGB24, false},
      {{60, 0, 8, 8}, 2, 0, TextureFormat::RGBA32, true},  // off the screen's right and the texture's
      {{-4, 40, 10, 10}, 0, 0, TextureFormat::RGB24, true},
  };
  const Color32 untouched(9, 9, 9, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source.x << "," << c.source.y << " at " << c.destX << "," << c.destY);
    capture->SetFrame(64, 48, PatternFrame(64, 48));
    Texture2D plain(24, 16, c.format), late(24, 16, c.format);
    plain.SetPixels32(std::vector<Color32>(24 * 16, untouched));
    late.SetPixels32(std::vector<Color32>(24 * 16, untouched));
    const std::vector<Color32> before = late.GetPixels32();
    {
      LogCapture log;
      plain.ReadPixels(c.source, c.destX, c.destY);
      EXPECT_EQ(log.Contains(LogLevel::Error, "out of bounds"), c.clipped);
    }
    LogCapture log;
    Texture2D::ScreenRead pending = late.BeginReadPixels(c.source, c.destX, c.destY);
    EXPECT_EQ(log.Contains(LogLevel::Error, "out of bounds"), c.clipped);
    // The next frame looks different; the read keeps the one it began on.
    capture->SetFrame(64, 48, std::vector<Color32>(64 * 48, Color32(1, 2, 3, 255)));
    EXPECT_EQ(late.GetPixels32(), before);
    late.EndReadPixels(pending);
    EXPECT_EQ(late.GetPixels32(), plain.GetPixels32());
    late.EndReadPixels(pending);  // once only
    EXPECT_EQ(late.GetPixels32(), plain.GetPixels32());
  }
}

TEST_F(PngTest, ALateReadIntoATextureThatChangedItsSizeIsRefused) {
  Texture2D tex(20, 10);
  Texture2D::ScreenRead pending = tex.BeginReadPixels(Rect{30, 12, 20, 10}, 0, 0);
  tex.Reinitialize(8, 8);
  LogCapture log;
  tex.EndReadPixels(pending);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "changed its size"));
  EXPECT_EQ(tex.GetPixels32(), std::vector<Color32>(64, Color32(0, 0, 0, 0)));

  // Nothing on the screen to read: nothing begins.
  Texture2D::ScreenRead none = tex.BeginReadPixels(Rect{100, 100, 4, 4}, 0, 0);
  EXPECT_FALSE(none.read);
  tex.EndReadPixels(none);
}

TEST_F(PngTest, BlankHeadlessFrameIsTheBackgroundGrey) {
  FrameCapture::Set(nullptr);
  Texture2D tex(4, 4);
  tex.ReadPixels(Rect{0, 0, 4, 4}, 0, 0);
  EXPECT_EQ(tex.GetPixel32(3, 3), HeadlessFrameCapture::kBackground);
}

TEST_F(PngTest, BadInputGivesNoImageAndALoggedError) {
  Texture2D src(16, 16);
  src.SetPixels32(PatternFrame(16, 16));
  const std::vector<uint8_t> good = src.EncodeToPNG();

  std::vector<uint8_t> badCrc = good;
  badCrc[good.size() / 2] ^= 0x5A;  // inside the image data
  std::vector<uint8_t> huge = good;
  // IHDR starts at byte 8 (length) + 4 ("IHDR"); width and height follow. Keep its CRC valid so
  // only the size guard can refuse it.
  Put32BE(huge, 16, 100000);
  Put32BE(huge, 20, 100000);
  Put32BE(huge, 29, Crc32(&huge[12], 17));
  std::vector<uint8_t> zeroWidth = good;
  Put32BE(zeroWidth, 16, 0);
  Put32BE(zeroWidth, 29, Crc32(&zeroWidth[12], 17));

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not a PNG", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
      {"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"cut inside the image data", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"missing the end chunk", std::vector<uint8_t>(good.begin(), good.end() - 12)},
      {"damaged image data", badCrc},
      {"declares 100000 x 100000", huge},
      {"declares width 0", zeroWidth},
  };
  for (auto& c : cases) {
    LogCapture log;
    Texture2D tex(3, 2);
    tex.SetPixel32(1, 1, Color32(7, 7, 7, 7));
    bool loaded = tex.LoadImage(c.bytes);
    if (std::string(c.what) == "missing the end chunk" && loaded) {
      // libpng accepts a file whose pixels are all there; what matters is the picture is whole.
      EXPECT_EQ(tex.GetPixels32(), src.GetPixels32());
      continue;
    }
    EXPECT_FALSE(loaded) << c.what;
    EXPECT_EQ(tex.width(), 3) << c.what;
    EXPECT_EQ(tex.GetPixel32(1, 1), Color32(7, 7, 7, 7)) << c.what;
    EXPECT_GE(log.CountLevel(LogLevel::Error), 1) << c.what;
    EXPECT_EQ(Png::DecodeTexture(c.bytes), nullptr) << c.what;
  }
}
