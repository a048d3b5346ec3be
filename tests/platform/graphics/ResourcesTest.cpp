// Textures and sprite sheets from the resource folders, their cache, background loads and
// file:// fetches.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/graphics/ImageResize.h"
#include "platform/graphics/PicturePrefetch.h"
#include "platform/graphics/Png.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/TextureFetch.h"
#include "platform/storage/Files.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

// The ASSERT inside this helper ends the helper alone: a failed write marks the test as failed,
// but the caller carries on. Both sides must be at least 1, because the marker is written to px[0]
// unconditionally. With the rest one flat fill, that marker shows whether rows kept their
// bottom-up order after a load.
void WritePng(const std::string& path, int w, int h, Color32 fill) {
  std::vector<Color32> px(static_cast<size_t>(w) * h, fill);
  px[0] = Color32(255, 0, 0, 255);  // bottom-left marker
  auto bytes = Png::Encode(px.data(), w, h, true);
  ASSERT_TRUE(Files::WriteBytes(path, bytes.data(), bytes.size()));
}

// Each test starts from an empty cache and a temporary folder of its own as the single resource
// root. The roots and the cache are reached through static calls and outlive a test, so TearDown
// has to put them back.
class ResourcesTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = eggtest::MakeTempDir("eggres-");
    oldRoots = Resources::Roots();
    Resources::SetRoots({root});
    // Tests reuse the same resource paths, so a picture cached by an earlier test could otherwise
    // answer for the files written below.
    Resources::ClearCache();
    Files::CreateDirectories(root + "/Texture/Backgrounds");
    WritePng(root + "/Texture/Patterns.png", 256, 128, Color32(0, 0, 255, 255));
    // The sheet is 256x128. TooBig would end at x = 200 + 128 = 328, past the right side, while
    // NoPivot ends at exactly 192 + 64 = 256 and ThumbPattern_1 at y = 64 + 64 = 128, so touching
    // an edge still counts as inside.
    Files::WriteText(root + "/Texture/Patterns.xml",
                     "<sheet>"
                     "<sprite name=\"Pattern_1\" x=\"0\" y=\"0\" w=\"128\" h=\"128\" px=\"0.5\" py=\"0.5\"/>"
                     "<sprite name=\"ThumbPattern_1\" x=\"128\" y=\"64\" w=\"64\" h=\"64\" px=\"0\" py=\"1\"/>"
                     "<sprite name=\"TooBig\" x=\"200\" y=\"0\" w=\"128\" h=\"128\"/>"
                     "<sprite name=\"NoPivot\" x=\"192\" y=\"0\" w=\"64\" h=\"32\"/>"
                     "</sheet>");
    WritePng(root + "/Texture/Backgrounds/Meadow.png", 32, 16, Color32(0, 255, 0, 255));
  }
  void TearDown() override {
    Resources::ClearCache();
    Resources::SetRoots(oldRoots);
    // With an error code passed in, a folder that cannot be removed does not throw out of
    // TearDown.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    EngineTest::TearDown();
  }
  // Gives the first sprite of that name, or null when none has it, so callers that dereference the
  // result rely on the name being in the sheet.
  static SpritePtr Named(const std::vector<SpritePtr>& all, const std::string& name) {
    for (auto& s : all)
      if (s->name == name) return s;
    return nullptr;
  }
  std::string root;
  std::vector<std::string> oldRoots;
};

}  // namespace

TEST_F(ResourcesTest, SpriteSheetSpritesByNameInFileOrder) {
  LogCapture log;
  auto all = Resources::LoadAll<Sprite>("Texture/Patterns");
  ASSERT_EQ(all.size(), 3u);  // "TooBig" runs off the sheet and is left out
  EXPECT_TRUE(log.Contains(LogLevel::Error, "TooBig"));
  EXPECT_EQ(all[0]->name, "Pattern_1");
  EXPECT_EQ(all[1]->name, "ThumbPattern_1");
  EXPECT_EQ(all[2]->name, "NoPivot");

  auto thumb = Named(all, "ThumbPattern_1");
  // The rectangle comes through with the numbers of the XML: y = 64 is not flipped against the
  // sheet's height.
  EXPECT_EQ(thumb->rect, (Rect{128, 64, 64, 64}));
  EXPECT_EQ(thumb->pivot, (Vector2{0, 1}));
  // The entry has no px or py, and the pivot falls back to the middle.
  EXPECT_EQ(Named(all, "NoPivot")->pivot, (Vector2{0.5f, 0.5f}));
  // All share the sheet's texture, whose rows count from the bottom.
  EXPECT_EQ(all[0]->texture, all[2]->texture);
  // Pointers are compared here: loading the sheet as a texture must give the very object the
  // sprites hold, not a second decode of the file.
  EXPECT_EQ(all[0]->texture, Resources::Load<Texture2D>("Texture/Patterns"));
  EXPECT_EQ(all[0]->texture->GetPixel32(0, 0), Color32(255, 0, 0, 255));
  EXPECT_EQ(Named(all, "Missing"), nullptr);
}

TEST_F(ResourcesTest, PictureWithoutSlicingDataIsOneSprite) {
  // Meadow.png has no XML beside it, so the whole 32x16 picture becomes one sprite named after the
  // file.
  auto all = Resources::LoadAll<Sprite>("Texture/Backgrounds/Meadow");
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->name, "Meadow");
  EXPECT_EQ(all[0]->rect, (Rect{0, 0, 32, 16}));
  auto tex = Resources::Load<Texture2D>("Texture/Backgrounds/Meadow");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->name, "Meadow");
  EXPECT_EQ(Resources::Load<Sprite>("Texture/Backgrounds/Meadow"), all[0]);
}

TEST_F(ResourcesTest, MissingOrBrokenResourcesGiveNothing) {
  // The file exists, so the lookup succeeds and the failure comes from decoding; that is the case
  // whose error must name the resource.
  Files::WriteText(root + "/Texture/Broken.png", "not a picture");
  LogCapture log;
  EXPECT_EQ(Resources::Load<Texture2D>("Texture/Nothing"), nullptr);
  EXPECT_TRUE(Resources::LoadAll<Sprite>("Texture/Nothing").empty());
  EXPECT_EQ(Resources::Load<Texture2D>("Texture/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture/Broken"));
}

TEST_F(ResourcesTest, CacheKeepsWhatIsHeldAndUnloadDropsTheRest) {
  // Weak pointers watch the objects without keeping them alive; a strong one here would make the
  // expiry checks below fail.
  std::weak_ptr<Texture2D> sheetTexture;
  std::weak_ptr<Sprite> sprite;
  {
    auto all = Resources::LoadAll<Sprite>("Texture/Patterns");
    sheetTexture = all[0]->texture;
    sprite = all[0];
    EXPECT_EQ(Resources::LoadAll<Sprite>("Texture/Patterns")[0], all[0]);
    Resources::UnloadUnusedAssets();  // still held here
    EXPECT_EQ(Resources::LoadAll<Sprite>("Texture/Patterns")[0], all[0]);
  }
  auto meadow = Resources::Load<Texture2D>("Texture/Backgrounds/Meadow");
  // The block's sprites are out of scope by now, so nothing outside the cache holds the sheet,
  // while the local meadow still holds its texture.
  Resources::UnloadUnusedAssets();
  EXPECT_TRUE(sprite.expired());
  EXPECT_TRUE(sheetTexture.expired());
  EXPECT_EQ(Resources::Load<Texture2D>("Texture/Backgrounds/Meadow"), meadow);

  // A cached texture someone destroyed is loaded afresh.
  meadow->Destroy();
  // The old pointer is still held, so the new texture cannot land at the same address and the
  // inequality below is meaningful.
  auto again = Resources::Load<Texture2D>("Texture/Backgrounds/Meadow");
  ASSERT_TRUE(again);
  EXPECT_NE(again, meadow);
  EXPECT_EQ(again->width(), 32);
}

TEST_F(ResourcesTest, BackgroundLoadCompletesOnALaterFrame) {
  auto req = Resources::LoadAsync<Texture2D>("Texture/Backgrounds/Meadow");
  auto missing = Resources::LoadAsync<Texture2D>("Texture/Backgrounds/Nowhere");
  EXPECT_FALSE(req->isDone);
  Frames(1);
  ASSERT_TRUE(req->isDone);
  ASSERT_TRUE(req->asset);
  EXPECT_EQ(req->asset->width(), 32);
  // A missing resource also finishes its request, with a null asset, so code waiting on isDone
  // does not wait forever.
  EXPECT_TRUE(missing->isDone);
  EXPECT_EQ(missing->asset, nullptr);
}

TEST_F(ResourcesTest, FileFetchCompletesOnALaterFrame) {
  const std::string thumb = dataDir + "/thumbScreenShoot2.png";
  WritePng(thumb, 12, 8, Color32(1, 2, 3, 255));
  Files::WriteText(dataDir + "/garbage.png", "garbage");
  struct Case {
    std::string url;
    bool ok;
    bool logged;  // refused addresses are logged at once by the fetch itself
  } cases[] = {
      {"file://" + thumb, true, false},
      {"file://" + dataDir + "/thumbScreenShoot99.png", false, false},
      {"file://" + dataDir + "/garbage.png", false, true},  // the decoder logs
      {"file://" + dataDir, false, false},                  // a folder
      {"http://example.invalid/a.png", false, true},
      {"ftp:///etc/passwd", false, true},
  };
  for (auto& c : cases) {
    // The capture must exist before Start, since a refused address logs during that call.
    LogCapture log;
    auto f = TextureFetch::Start(c.url);
    // Even an address refused at once reports completion on a later frame, so callers see the same
    // order for success and failure.
    EXPECT_FALSE(f->isDone) << c.url;
    Frames(1);
    ASSERT_TRUE(f->isDone) << c.url;
    EXPECT_EQ(f->error.empty(), c.ok) << c.url << ": " << f->error;
    EXPECT_EQ(f->texture != nullptr, c.ok) << c.url;
    EXPECT_EQ(log.CountLevel(LogLevel::Error) > 0, c.logged) << c.url;
  }
  auto f = TextureFetch::Start("file://" + thumb);
  Frames(1);
  EXPECT_EQ(f->texture->width(), 12);
  EXPECT_EQ(f->texture->GetPixel32(0, 0), Color32(255, 0, 0, 255));
}

TEST(ImageResizeTest, BilinearShrinkKeepsFlatColoursAndAverages) {
  Texture2D flat(1080, 1080);
  flat.SetPixels32(std::vector<Color32>(1080 * 1080, Color32(200, 100, 50, 255)));
  ImageResize::Bilinear(flat, 270, 270);
  ASSERT_EQ(flat.width(), 270);
  ASSERT_EQ(flat.height(), 270);
  for (Color32 c : flat.GetPixels32()) ASSERT_EQ(c, Color32(200, 100, 50, 255));

  // Two columns, black and white: halving the width gives the grey between.
  std::vector<Color32> stripes = {Color32(0, 0, 0, 255), Color32(255, 255, 255, 255),
                                  Color32(0, 0, 0, 255), Color32(255, 255, 255, 255)};
  // Each output pixel averages 0 and 255, which is 127.5; the tolerance of 1 accepts rounding
  // either way.
  auto half = ImageResize::Bilinear(stripes, 2, 2, 1, 2);
  ASSERT_EQ(half.size(), 2u);
  EXPECT_NEAR(half[0].r, 128, 1);
  EXPECT_EQ(half[0].a, 255);

  LogCapture log;
  // A zero width is refused with a logged error, and the texture keeps its 270 pixels.
  ImageResize::Bilinear(flat, 0, 10);
  EXPECT_EQ(flat.width(), 270);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resize"));
}

namespace {

// Pictures decoded ahead on helpers load with the pixels a plain load gives, and are handed over
// once; a damaged or missing one is left to the usual load, which logs what is wrong with it.
TEST_F(ResourcesTest, PrefetchedPicturesLoadAsTheirFilesSay) {
  ASSERT_TRUE(Files::WriteText(root + "/Texture/Broken.png", "not a png"));
  // The pending count is shared by the whole process, so the checks below are relative to what was
  // already waiting.
  const size_t before = PicturePrefetch::Pending();
  PicturePrefetch::Start({"Texture/Backgrounds/Meadow", "Texture/Patterns", "Texture/Broken", "Texture/Missing"});
  EXPECT_EQ(PicturePrefetch::Pending(), before + 3) << "nothing to decode ahead for a missing file";
  PicturePrefetch::Start({"Texture/Patterns"});  // asked again while it is decoded
  EXPECT_EQ(PicturePrefetch::Pending(), before + 3);
  // Without helper threads each is decoded on a later frame's call, and still waits to be taken.
  int decodedAhead = 0;
  while (PicturePrefetch::DecodeOneAhead()) ++decodedAhead;
#ifdef __EMSCRIPTEN__
  EXPECT_EQ(decodedAhead, 3);
#else
  EXPECT_EQ(decodedAhead, 0) << "helper threads decode them";
#endif
  // Decoding does not lower the count; a picture stays pending until a load takes it.
  EXPECT_EQ(PicturePrefetch::Pending(), before + 3);

  TexturePtr meadow = Resources::Load<Texture2D>("Texture/Backgrounds/Meadow");
  ASSERT_TRUE(meadow);
  // Decoding the file directly goes round both the cache and the prefetch, which gives an
  // independent reference for the pixels.
  auto plain = Png::Decode(*Files::ReadBytes(root + "/Texture/Backgrounds/Meadow.png"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(meadow->width(), 32);
  EXPECT_EQ(meadow->height(), 16);
  EXPECT_EQ(meadow->format(), TextureFormat::RGBA32);
  EXPECT_EQ(meadow->name, "Meadow");
  EXPECT_EQ(meadow->GetPixels32(), plain->pixels);
  EXPECT_EQ(meadow->GetPixel32(0, 0), Color32(255, 0, 0, 255));
  SpritePtr pattern = Named(Resources::LoadAll<Sprite>("Texture/Patterns"), "Pattern_1");
  ASSERT_TRUE(pattern);
  EXPECT_EQ(pattern->texture->width(), 256);
  // Three were waiting; the Meadow and Patterns loads took one each, leaving Broken.
  EXPECT_EQ(PicturePrefetch::Pending(), before + 1);

  LogCapture log;
  EXPECT_FALSE(Resources::Load<Texture2D>("Texture/Broken"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "PNG decode"));
  // The failed load used up Broken's entry too, so a damaged picture does not stay pending.
  EXPECT_EQ(PicturePrefetch::Pending(), before);
  // The local meadow pointer keeps the texture alive, which is what makes this request a no-op.
  PicturePrefetch::Start({"Texture/Backgrounds/Meadow"});  // loaded and alive: not decoded again
  EXPECT_EQ(PicturePrefetch::Pending(), before);
}

}  // namespace
