// The gallery: a design opened, painted and saved as a new one, then the one it came from
// deleted after the confirmation: its four files are gone and the index no longer lists it,
// while the new design and the other bundled one stay.
#include <gtest/gtest.h>

#include "platform/storage/Files.h"
#include "tests/journeys/JourneyHarness.h"

namespace {

using journey::Backend;
using journey::Differing;

class GalleryJourney : public ::testing::TestWithParam<Backend> {};

TEST_P(GalleryJourney, OpenPaintSaveAsNewAndDeleteTheOld) {
  journey::Session s = journey::NewSession("gallery");
  journey::Run run = journey::Replay("gallery", s, GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.log;

  // The opened design is on the egg, and the stroke changed it.
  auto opened = journey::Shot(s, "opened.png"), painted = journey::Shot(s, "painted.png");
  auto bundled = eng::Files::ReadBytes(s.data + "/MainTex2.png");
  EXPECT_GT(Differing(opened, painted), 100);
  ASSERT_TRUE(bundled);
  EXPECT_EQ(Differing(painted, eng::Png::Decode(*bundled)), 0) << "the new design holds the painted texture";

  for (const char* gone : {"/thumbScreenShoot1.png", "/MainTex1.png", "/Maskazasljokice1.png", "/Save/XML/EggSave1.xml"})
    EXPECT_FALSE(eng::Files::Exists(s.data + gone)) << gone;
  for (const char* kept : {"/thumbScreenShoot2.png", "/MainTex2.png", "/Save/XML/EggSave2.xml", "/MainTex0.png"})
    EXPECT_TRUE(eng::Files::Exists(s.data + kept)) << kept;
  auto index = eng::Files::ReadText(s.data + "/Save/XML/SavedItems.xml");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->find("indexName=\"1\""), std::string::npos) << *index;
  EXPECT_NE(index->find("indexName=\"2\""), std::string::npos) << *index;
  EXPECT_NE(index->find("indexName=\"0\""), std::string::npos) << *index;

  std::string missing;
  EXPECT_TRUE(run.LogHasInOrder({"Klikno na Load 1", "LoadDesign : 1", "ShowMenu: SaveShareMenu", "ShowMenu: Load",
                                 "Button OnDelete!", "Delete file at : " + s.data + "/thumbScreenShoot1.png"},
                                &missing))
      << missing << "\n" << run.log;

  if (journey::InWindow(GetParam())) {
    // The stroke shows on the opened egg on the screen.
    EXPECT_GT(journey::EggPixelsDiffering(s, "shot_opened.png", "shot_painted.png", GetParam()), 50);
    // The new design's thumbnail heads the gallery: not the black of an entry without one (the
    // list runs down the window in portrait, down its right part in landscape).
    const eng::Vector2 at = GetParam() == Backend::WindowWide ? eng::Vector2{900, 150} : eng::Vector2{230, 300};
    for (const char* shot : {"gallery_three.png", "gallery_after.png"}) {
      auto g = journey::Shot(s, shot);
      ASSERT_TRUE(g) << shot;
      const eng::Color32 thumb = journey::PixelAt(*g, at.x, at.y, journey::ReferenceOf(GetParam()));
      EXPECT_GT(thumb.r + thumb.g + thumb.b, 150) << shot;
    }
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, GalleryJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& testInfo) { return std::string(journey::Name(testInfo.param)); });

}  // namespace
