// Switching languages changes the screens' texts and fonts, and switching back restores them;
// the app started again on the same data folder finds the sound setting, the language and the
// gallery as they were left.
#include <gtest/gtest.h>

#include "platform/storage/Files.h"
#include "tests/journeys/JourneyHarness.h"

namespace {

using journey::Backend;

class LanguageJourney : public ::testing::TestWithParam<Backend> {};

TEST_P(LanguageJourney, ArabicKoreanAndBackToEnglish) {
  journey::Session s = journey::NewSession("languages");
  journey::Run run = journey::Replay("languages", s, GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::string missing;
  EXPECT_TRUE(run.LogHasInOrder({"Jezik za namestanje: _eng", "Jezik za namestanje: _ar", "RadimoFiksaciju Arapskog",
                                 "Jezik za namestanje: _ko", "Jezik za namestanje: _eng"},
                                &missing))
      << missing;
  auto prefs = eng::Files::ReadText(s.data + "/preferences.xml");
  ASSERT_TRUE(prefs);
  EXPECT_NE(prefs->find("_eng"), std::string::npos);

  if (journey::InWindow(GetParam())) {
    // Boxes in reference units of each window's shape: the gallery button's caption on the main
    // menu, a gallery entry's Load caption, the options panel's title and its Rate caption.
    struct Box {
      float x0, y0, x1, y1;
    };
    const bool wide = GetParam() == Backend::WindowWide;
    const eng::Vector2 ref = journey::ReferenceOf(GetParam());
    const Box gallery = wide ? Box{1290, 690, 1560, 775} : Box{420, 1300, 820, 1400};
    const Box load = wide ? Box{1440, 190, 1620, 250} : Box{560, 400, 800, 460};
    const Box title = wide ? Box{900, 110, 1350, 195} : Box{200, 470, 880, 570};
    const Box rate = wide ? Box{420, 830, 640, 910} : Box{480, 1500, 820, 1600};
    auto differing = [&](const char* a, const char* b, Box x) {
      return journey::DifferingIn(s, a, b, x.x0, x.y0, x.x1, x.y1, 4, ref);
    };
    // The gallery button's caption: another script in Arabic and in Korean.
    EXPECT_GT(differing("english.png", "arabic.png", gallery), 50);
    EXPECT_GT(differing("english.png", "korean.png", gallery), 50);
    // The gallery entries' Load captions follow too.
    EXPECT_GT(differing("gallery_english.png", "gallery_arabic.png", load), 30);
    // The options panel's title and Rate caption change with each language and come back with
    // English.
    for (Box b : {title, rate}) {
      EXPECT_GT(differing("options_english.png", "options_arabic.png", b), 50);
      EXPECT_GT(differing("options_english.png", "options_korean.png", b), 50);
      EXPECT_GT(differing("options_arabic.png", "options_korean.png", b), 50);
      EXPECT_EQ(differing("options_english.png", "options_english_again.png", b), 0);
    }
  }
  if (!HasFailure()) journey::Remove(s);
}

TEST_P(LanguageJourney, ARestartFindsSoundLanguageAndGalleryAsLeft) {
  journey::Session s = journey::NewSession("restart");
  journey::Run first = journey::Replay("restart_first", s, GetParam());
  ASSERT_EQ(first.exitCode, 0) << first.log;
  auto indexBefore = eng::Files::ReadText(s.data + "/Save/XML/SavedItems.xml");
  ASSERT_TRUE(indexBefore);

  journey::Run second = journey::Replay("restart_second", s, GetParam());
  ASSERT_EQ(second.exitCode, 0) << second.log;
  EXPECT_EQ(second.LogCount("Jezik za namestanje: _de"), 1) << second.log;
  EXPECT_EQ(second.LogCount("Jezik za namestanje: _eng"), 0);
  // The index written at the first start is read back, not made again.
  EXPECT_EQ(eng::Files::ReadText(s.data + "/Save/XML/SavedItems.xml"), indexBefore);
  EXPECT_EQ(first.LogCount("ReadXMLsavedDesign = 2"), 1);
  EXPECT_EQ(second.LogCount("ReadXMLsavedDesign = 2"), 1);
  auto prefs = eng::Files::ReadText(s.data + "/preferences.xml");
  ASSERT_TRUE(prefs);
  EXPECT_NE(prefs->find("<string key=\"choosenLanguage\">_de</string>"), std::string::npos) << *prefs;
  EXPECT_NE(prefs->find("<int key=\"SoundOn\">0</int>"), std::string::npos) << *prefs;

  if (journey::InWindow(GetParam())) {
    // The options panel looks the same as when it was left: the sound button's off look and the
    // German texts (its card, in reference units of each window's shape).
    if (GetParam() == Backend::WindowWide) {
      EXPECT_EQ(journey::DifferingIn(s, "options_left.png", "options_found.png", 260, 90, 1660, 990, 4, journey::kWide), 0);
    } else {
      EXPECT_EQ(journey::DifferingIn(s, "options_left.png", "options_found.png", 80, 220, 1000, 1660, 4), 0);
    }
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, LanguageJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& testInfo) { return std::string(journey::Name(testInfo.param)); });

}  // namespace
