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

  if (GetParam() == Backend::Window) {
    // The gallery button's caption on the main menu: another script in Arabic and in Korean.
    EXPECT_GT(journey::DifferingIn(s, "english.png", "arabic.png", 420, 1300, 820, 1400, 4), 50);
    EXPECT_GT(journey::DifferingIn(s, "english.png", "korean.png", 420, 1300, 820, 1400, 4), 50);
    // The gallery entries' Load captions follow too.
    EXPECT_GT(journey::DifferingIn(s, "gallery_english.png", "gallery_arabic.png", 560, 400, 800, 460, 4), 30);
    // The options panel's title and Rate caption change with each language and come back with
    // English.
    struct Box {
      float x0, y0, x1, y1;
    };
    for (Box b : {Box{200, 470, 880, 570}, Box{480, 1500, 820, 1600}}) {
      EXPECT_GT(journey::DifferingIn(s, "options_english.png", "options_arabic.png", b.x0, b.y0, b.x1, b.y1, 4), 50);
      EXPECT_GT(journey::DifferingIn(s, "options_english.png", "options_korean.png", b.x0, b.y0, b.x1, b.y1, 4), 50);
      EXPECT_GT(journey::DifferingIn(s, "options_arabic.png", "options_korean.png", b.x0, b.y0, b.x1, b.y1, 4), 50);
      EXPECT_EQ(journey::DifferingIn(s, "options_english.png", "options_english_again.png", b.x0, b.y0, b.x1, b.y1, 4), 0);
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

  if (GetParam() == Backend::Window) {
    // The options panel looks the same as when it was left: the sound button's off look and the
    // German texts.
    EXPECT_EQ(journey::DifferingIn(s, "options_left.png", "options_found.png", 80, 220, 1000, 1660, 4), 0);
  }
  if (!HasFailure()) journey::Remove(s);
}

INSTANTIATE_TEST_SUITE_P(Backends, LanguageJourney, ::testing::ValuesIn(journey::Backends()),
                         [](const auto& info) { return std::string(journey::Name(info.param)); });

}  // namespace
