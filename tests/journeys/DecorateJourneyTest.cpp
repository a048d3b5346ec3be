// A first start through every decorating screen: dye, paint, undo, a band, paint through the
// pattern stencil, stickers, a face, a background, save, share and home. Checked on the egg's
// textures as dumped along the way, on the files the save and the share wrote, and on the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Chance.h"
#include "platform/script/JourneyRunner.h"
#include "platform/storage/Files.h"
#include "tests/journeys/JourneyHarness.h"

namespace {

using journey::Backend;
using journey::Differing;

std::optional<eng::DecodedImage> Dump(const journey::Session& s, const char* name) { return journey::Shot(s, name); }

class DecorateJourney : public ::testing::TestWithParam<Backend> {};

TEST_P(DecorateJourney, FromAWhiteEggToASavedAndSharedDesign) {
  journey::Session s = journey::NewSession("decorate");
  journey::Run run = journey::Replay("decorate", s, GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.log;

  // Dyed whole in the third dye colour of the catalogue.
  auto dyed = Dump(s, "dyed.png");
  ASSERT_TRUE(dyed);
  const eng::Color32 middle = dyed->pixels[dyed->pixels.size() / 2 + dyed->width / 2];
  EXPECT_EQ(middle, (eng::Color32{245, 154, 59, 255}));

  // A stroke paints, undo takes exactly that stroke back, a stroke through a pattern paints again.
  auto stroke1 = Dump(s, "stroke1.png"), undone = Dump(s, "undone.png"), stroke2 = Dump(s, "stroke2.png");
  EXPECT_GT(Differing(dyed, stroke1), 100);
  EXPECT_EQ(Differing(dyed, undone), 0);
  EXPECT_GT(Differing(dyed, stroke2), 100);
  // The bottom band button colours the band at the egg's bottom, an eighth of its rows, in the
  // colour a journey's fixed chance gives: the same in every build.
  auto band = Dump(s, "band.png");
  ASSERT_TRUE(band);
  const int changed = Differing(undone, band);
  EXPECT_GT(changed, static_cast<int>(band->pixels.size()) / 10);
  EXPECT_LT(changed, static_cast<int>(band->pixels.size()) / 6);
  eng::Chance::Seed(eng::JourneyRunner::kChanceSeed);
  const float r = eng::Chance::Unit(), g = eng::Chance::Unit(), b = eng::Chance::Unit();
  eng::Chance::Unforeseeable();
  EXPECT_EQ(band->pixels[static_cast<size_t>(band->width) * 2 + band->width / 2], eng::Color32(eng::Color(r, g, b, 1.0f)));
  // A press in the sticker screen lays the stickers.
  EXPECT_GT(Differing(stroke2, Dump(s, "sticker.png")), 100);

  // The face slot holds a face.
  auto face = Dump(s, "face.png");
  ASSERT_TRUE(face);
  int opaque = 0;
  for (const auto& p : face->pixels) opaque += p.a > 128;
  EXPECT_GT(opaque, 100);
  EXPECT_TRUE(Dump(s, "background.png"));

  // The save wrote design 2 (the first number after the bundled designs) and indexed it.
  for (const char* f : {"/Save/XML/EggSave2.xml", "/MainTex2.png", "/Maskazasljokice2.png", "/thumbScreenShoot2.png"})
    EXPECT_TRUE(eng::Files::Exists(s.data + f)) << f;
  auto index = eng::Files::ReadText(s.data + "/Save/XML/SavedItems.xml");
  ASSERT_TRUE(index);
  EXPECT_NE(index->find("indexName=\"2\""), std::string::npos) << *index;

  // The share wrote a square picture and handed it to the native side, which copied it into the
  // session's own Pictures folder.
  auto shared = eng::Files::ReadBytes(s.data + "/ShareScreenShoot.png");
  ASSERT_TRUE(shared);
  auto picture = eng::Png::Decode(*shared);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, picture->height);
  EXPECT_NE(run.log.find("native: ShareToAll " + s.data + "/ShareScreenShoot.png"), std::string::npos);
  int copies = 0;
  if (std::filesystem::exists(s.home + "/Pictures"))
    for (const auto& e : std::filesystem::directory_iterator(s.home + "/Pictures")) copies += e.path().extension() == ".png";
  EXPECT_EQ(copies, 1);

  std::string missing;
  EXPECT_TRUE(run.LogHasInOrder({"ShowMenu: KuvanjeMenu", "ShowMenu: PatternMenu", "ShowMenu: StickerMenu",
                                 "ShowMenu: EmoticonMenu", "ShowMenu: SaveShareMenu", "native: startAction Save",
                                 "native: ShareToAll", "ShowMenu: MainMenu"},
                                &missing))
      << missing;
  // One save and one share: one ad action each (the save's as its alert closes, the share's once
  // the native side has shared the picture).
  EXPECT_EQ(run.LogCount("native: startAction Save"), 1) << run.log;
  EXPECT_EQ(run.LogCount("native: startAction Share"), 1) << run.log;

  if (journey::InWindow(GetParam())) {
    // The shared picture is the egg on its meadow, without the interface: its middle is the egg's
    // orange, its bottom corner the meadow's green.
    const eng::Color32 egg = picture->pixels[picture->pixels.size() / 2 + picture->width / 2];
    EXPECT_GT(egg.r, egg.b + 60) << int(egg.r) << "," << int(egg.g) << "," << int(egg.b);
    const eng::Color32 grass = picture->pixels[static_cast<size_t>(picture->width) * 10 + 10];
    EXPECT_GT(grass.g, grass.b) << int(grass.r) << "," << int(grass.g) << "," << int(grass.b);
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, DecorateJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& testInfo) { return std::string(journey::Name(testInfo.param)); });

}  // namespace
