// Preferences, atomic files, text resources and regional dates.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/DateTime.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {
// Runs the storage classes against real files, mostly under the fixture's dataDir, and checks what
// can be read back afterwards. Preferences are written by the setters and then re-read with
// Reload, so the expectations after it see what reached the disk. The write fault, the resource
// roots and the regional locale are static settings that outlive a test body, so each test that
// changes one sets it again before it ends.
class StorageTest : public eggtest::EngineTest {};

TEST_F(StorageTest, PreferencesSurviveARestart) {
  PlayerPrefs::SetInt("SaveIndex", 7);
  PlayerPrefs::SetFloat("f", 0.25f);
  // The value holds markup characters on purpose: preferences are stored as XML, so these must be
  // escaped on writing and restored on reading.
  PlayerPrefs::SetString("choosenLanguage", "_srb <&>");
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 7);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("f"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("choosenLanguage"), "_srb <&>");
  EXPECT_FALSE(PlayerPrefs::HasKey("isFirstStart"));
  PlayerPrefs::DeleteKey("SaveIndex");
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("SaveIndex"));
  EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex", 2), 2);
}

TEST_F(StorageTest, TornOrCorruptPreferenceWrites) {
  PlayerPrefs::SetInt("SaveIndex", 3);
  // A write that fails half-way (disk full) leaves the previous file.
  Files::SetWriteFault([](const std::string&, size_t) { return false; });
  {
    LogCapture log;
    PlayerPrefs::SetInt("SaveIndex", 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not write"));
  }
  // An empty function removes the fault; without this the WriteText calls further down would fail
  // as well.
  Files::SetWriteFault({});
  PlayerPrefs::Reload();
  // 3 is the last value whose write completed; the refused 4 never replaced it on disk.
  EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 3);
  // A leftover temporary file from a killed write is never read.
  ASSERT_TRUE(Files::WriteText(PlayerPrefs::FilePath() + std::string(Files::kTempSuffix), "<prefs><int key=\"SaveIndex\">9"));
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 3);
  // A damaged file reads as empty, with an error.
  std::filesystem::remove(PlayerPrefs::FilePath());
  // The text stops before its closing tags, so the 9 must not be picked up from the readable part.
  ASSERT_TRUE(Files::WriteText(PlayerPrefs::FilePath(), "<prefs><int key=\"SaveIndex\">9"));
  LogCapture log;
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("SaveIndex"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
}

TEST_F(StorageTest, AtomicWriteReplacesWholeFile) {
  std::string f = dataDir + "/Save/XML/x.xml";
  EXPECT_TRUE(Files::CreateDirectories(dataDir + "/Save/XML"));
  EXPECT_TRUE(Files::WriteText(f, "first"));
  EXPECT_TRUE(Files::WriteText(f, "second"));
  EXPECT_EQ(Files::ReadText(f).value_or(""), "second");
  // The exact listing also shows that the two writes left no temporary file beside the target.
  EXPECT_EQ(Files::List(dataDir + "/Save/XML"), (std::vector<std::string>{"x.xml"}));
  EXPECT_TRUE(Files::Delete(f));
  EXPECT_TRUE(Files::Delete(f)) << "deleting what is gone is fine";
  EXPECT_FALSE(Files::ReadText(f));
}

TEST_F(StorageTest, LeftoverTemporariesGoAtStartUpAndNothingElse) {
  const std::string tmp(Files::kTempSuffix);
  ASSERT_TRUE(Files::CreateDirectories(dataDir + "/Save/XML"));
  // The last two names only resemble temporaries, one having the marker in the middle, and must
  // survive the clean-up.
  for (const char* f : {"/MainTex5.png", "/Save/XML/SavedItems.xml", "/notes.tmp", "/Save/XML/a.tmp~.xml"})
    ASSERT_TRUE(Files::WriteText(dataDir + f, "whole"));
  // One half-written file lies at the top and one two folders down, so the count of 2 below
  // requires a recursive search.
  for (const char* f : {"/MainTex5.png", "/Save/XML/SavedItems.xml"})
    ASSERT_TRUE(Files::WriteText(dataDir + f + tmp, "half"));
  LogCapture log;
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(dataDir), 2);
  EXPECT_TRUE(log.Contains("Removed a half-written file left by an earlier run: " + dataDir + "/Save/XML/SavedItems.xml" + tmp));
  EXPECT_EQ(Files::List(dataDir), (std::vector<std::string>{"MainTex5.png", "Save", "notes.tmp"}));
  EXPECT_EQ(Files::List(dataDir + "/Save/XML"), (std::vector<std::string>{"SavedItems.xml", "a.tmp~.xml"}));
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(dataDir + "/missing"), 0);
}

TEST_F(StorageTest, TextResourcesSyncAndInTheBackground) {
  std::string root = eggtest::MakeTempDir("eggres-");
  Files::CreateDirectories(root + "/XML");
  Files::WriteText(root + "/XML/Shop.xml", "<Shop/>");
  auto saved = Resources::Roots();
  Resources::SetRoots({root});
  EXPECT_EQ(Resources::LoadText("XML/Shop").value_or(""), "<Shop/>");
  EXPECT_FALSE(Resources::LoadText("XML/Missing"));
  EXPECT_FALSE(Resources::LoadText("../etc/passwd"));
  auto req = Resources::LoadTextAsync("XML/Shop");
  // The request never completes inside the call that starts it; one frame later the text is there.
  EXPECT_FALSE(req->isDone);
  Frames(1);
  EXPECT_TRUE(req->isDone);
  EXPECT_EQ(req->text.value_or(""), "<Shop/>");
  Resources::SetRoots(saved);
  std::filesystem::remove_all(root);
}

TEST_F(StorageTest, RegionalDatesRoundTrip) {
  DateTime t{2026, 12, 3, 19, 8, 44};
  struct Case { const char* locale; const char* text; };
  // The same instant in two conventions: hour 19 becomes 7 with PM after a narrow no-break space
  // (U+202F), while the German form keeps 19 and pads day 3 to 03.
  for (Case c : {Case{"en_US", "12/3/2026, 7:08:44\u202fPM"}, Case{"de_DE", "03.12.2026, 19:08:44"}}) {
    RegionalDates::SetLocale(c.locale);
    std::string s = RegionalDates::Format(t);
    EXPECT_EQ(s, c.text) << c.locale;
    // Parse follows the locale currently set, so it must run before the loop switches to the next
    // one.
    auto back = RegionalDates::Parse(s);
    ASSERT_TRUE(back) << c.locale;
    EXPECT_EQ(*back, t) << c.locale;
  }
  RegionalDates::SetLocale("de_DE");
  EXPECT_FALSE(RegionalDates::Parse("12/3/2026, 7:08:44 PM")) << "another convention does not parse";
  EXPECT_FALSE(RegionalDates::Parse(""));
  RegionalDates::SetLocale("");
}

}  // namespace
