// Preferences, atomic files, text resources and regional dates.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/DateTime.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {
class StorageTest : public eggtest::EngineTest {};

TEST_F(StorageTest, PreferencesSurviveARestart) {
  PlayerPrefs::SetInt("SaveIndex", 7);
  PlayerPrefs::SetFloat("f", 0.25f);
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
    FileWriter::WaitIdle();  // the preferences are written by the file writer
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not write"));
  }
  Files::SetWriteFault({});
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 3);
  // A leftover temporary file from a killed write is never read.
  ASSERT_TRUE(Files::WriteText(PlayerPrefs::FilePath() + std::string(Files::kTempSuffix), "<prefs><int key=\"SaveIndex\">9"));
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 3);
  // A damaged file reads as empty, with an error.
  std::filesystem::remove(PlayerPrefs::FilePath());
  ASSERT_TRUE(Files::WriteText(PlayerPrefs::FilePath(), "<prefs><int key=\"SaveIndex\">9"));
  LogCapture log;
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("SaveIndex"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
}

// Scenes store the sound and language on every start; the file is written only when a value
// really changes, and a value whose write failed is written again when it is next stored.
TEST_F(StorageTest, PreferencesWrittenOnlyWhenTheyChange) {
  int writes = 0;
  bool fail = false;
  Files::SetWriteFault([&](const std::string& path, size_t) {
    if (path.find("preferences.xml") != std::string::npos) ++writes;
    return !fail;
  });
  // The preferences are written by the file writer: its writes are counted once it is idle.
  auto written = [&] {
    FileWriter::WaitIdle();
    return writes;
  };
  PlayerPrefs::SetInt("SoundOn", 1);
  PlayerPrefs::SetString("choosenLanguage", "_eng");
  EXPECT_EQ(written(), 2);
  PlayerPrefs::SetInt("SoundOn", 1);
  PlayerPrefs::SetString("choosenLanguage", "_eng");
  PlayerPrefs::Save();
  EXPECT_EQ(written(), 2) << "nothing changed, nothing written";
  PlayerPrefs::Reload();
  PlayerPrefs::SetInt("SoundOn", 1);
  EXPECT_EQ(written(), 2) << "the file read back holds the value already";
  PlayerPrefs::SetInt("SoundOn", 0);
  EXPECT_EQ(written(), 3);

  fail = true;
  {
    LogCapture log;
    PlayerPrefs::SetInt("SaveIndex", 9);
    written();
  }
  fail = false;
  PlayerPrefs::SetInt("SaveIndex", 9);
  EXPECT_EQ(written(), 5) << "the failed write is done again";
  Files::SetWriteFault({});
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 9);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn"), 0);
}

TEST_F(StorageTest, AtomicWriteReplacesWholeFile) {
  std::string f = dataDir + "/Save/XML/x.xml";
  EXPECT_TRUE(Files::CreateDirectories(dataDir + "/Save/XML"));
  EXPECT_TRUE(Files::WriteText(f, "first"));
  EXPECT_TRUE(Files::WriteText(f, "second"));
  EXPECT_EQ(Files::ReadText(f).value_or(""), "second");
  EXPECT_EQ(Files::List(dataDir + "/Save/XML"), (std::vector<std::string>{"x.xml"}));
  EXPECT_TRUE(Files::Delete(f));
  EXPECT_TRUE(Files::Delete(f)) << "deleting what is gone is fine";
  EXPECT_FALSE(Files::ReadText(f));
}

TEST_F(StorageTest, LeftoverTemporariesGoAtStartUpAndNothingElse) {
  const std::string tmp(Files::kTempSuffix);
  ASSERT_TRUE(Files::CreateDirectories(dataDir + "/Save/XML"));
  for (const char* f : {"/MainTex5.png", "/Save/XML/SavedItems.xml", "/notes.tmp", "/Save/XML/a.tmp~.xml"})
    ASSERT_TRUE(Files::WriteText(dataDir + f, "whole"));
  for (const char* f : {"/MainTex5.png", "/Save/XML/SavedItems.xml"})
    ASSERT_TRUE(Files::WriteText(dataDir + f + tmp, "half"));
  LogCapture log;
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(dataDir), 2);
  EXPECT_TRUE(log.Contains("Removed a half-written file left by an earlier run: " + dataDir + "/Save/XML/SavedItems.xml" + tmp));
  EXPECT_EQ(Files::List(dataDir), (std::vector<std::string>{"MainTex5.png", "Save", "notes.tmp"}));
  EXPECT_EQ(Files::List(dataDir + "/Save/XML"), (std::vector<std::string>{"SavedItems.xml", "a.tmp~.xml"}));
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(dataDir + "/missing"), 0);

  // Links named like temporary files go too (never what they point to), and a folder behind a
  // link is not entered.
  const std::string outside = eggtest::MakeTempDir("eggoutside-");
  ASSERT_TRUE(Files::WriteText(outside + "/kept" + tmp, "not ours"));
  std::filesystem::create_symlink(outside + "/kept" + tmp, dataDir + "/prefs" + tmp);
  std::filesystem::create_symlink(outside + "/nothing", dataDir + "/Save/XML/dangling" + tmp);
  std::filesystem::create_directory_symlink(outside, dataDir + "/linked");
  EXPECT_EQ(Files::RemoveLeftoverTemporaries(dataDir), 2);
  EXPECT_TRUE(std::filesystem::exists(outside + "/kept" + tmp));
  EXPECT_FALSE(Files::NameExists(dataDir + "/Save/XML/dangling" + tmp));
  std::filesystem::remove_all(outside);
}

// What the data folder may hold instead of a file: every read gives nothing with a logged error,
// at once (a FIFO does not block), without throwing and without reading more than the cap.
TEST_F(StorageTest, ReadsTakeOnlyRegularFilesUpToTheCap) {
  const std::string dir = dataDir + "/odd";
  ASSERT_TRUE(Files::CreateDirectories(dir));
#ifndef __EMSCRIPTEN__  // node's file system (the web build's tests) makes no FIFOs
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0644), 0);
  const std::vector<std::string> odd = {"fifo", "folder", "zero", "urandom", "big"};
#else
  const std::vector<std::string> odd = {"folder", "zero", "urandom", "big"};
#endif
  std::filesystem::create_directory(dir + "/folder");
  std::filesystem::create_symlink("/dev/zero", dir + "/zero");
  std::filesystem::create_symlink("/dev/urandom", dir + "/urandom");
  std::filesystem::create_symlink(dir + "/nowhere", dir + "/dangling");
  ASSERT_TRUE(Files::WriteText(dir + "/big", ""));
  ASSERT_EQ(::truncate((dir + "/big").c_str(), static_cast<off_t>(Files::kMaxReadSize) + 1), 0);
  auto pieces = [](const std::string& path, size_t cap) -> std::optional<std::string> {
    std::string joined;
    if (!Files::ReadPieces(path, cap, [&](std::string_view piece) { joined += piece; })) return std::nullopt;
    return joined;
  };
  for (const std::string& name : odd) {
    LogCapture log;
    EXPECT_FALSE(Files::ReadBytes(dir + "/" + name)) << name;
    EXPECT_FALSE(Files::ReadText(dir + "/" + name)) << name;
    EXPECT_FALSE(pieces(dir + "/" + name, Files::kMaxReadSize)) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not read " + dir + "/" + name)) << name;
  }
  LogCapture quiet;
  EXPECT_FALSE(Files::ReadBytes(dir + "/dangling"));
  EXPECT_FALSE(Files::ReadBytes(dir + "/missing"));
  EXPECT_EQ(quiet.CountLevel(LogLevel::Error), 0) << "a missing file is the caller's to report";
  // A caller's own, smaller cap; a file right at the cap reads.
  ASSERT_TRUE(Files::WriteText(dir + "/ten", "0123456789"));
  EXPECT_FALSE(Files::ReadText(dir + "/ten", 9));
  EXPECT_EQ(Files::ReadText(dir + "/ten", 10).value_or(""), "0123456789");
  EXPECT_FALSE(pieces(dir + "/ten", 9));
  EXPECT_EQ(pieces(dir + "/ten", 10).value_or(""), "0123456789");
  // Read in pieces, a file longer than one piece comes whole and in order.
  std::string longer(Files::kPieceSize * 5 / 2, '\0');
  for (size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<char>('a' + i % 23);
  ASSERT_TRUE(Files::WriteText(dir + "/long", longer));
  EXPECT_TRUE(pieces(dir + "/long", Files::kMaxReadSize) == longer);
  // A link to a regular file is read like the file.
  std::filesystem::create_symlink(dir + "/ten", dir + "/to-ten");
  EXPECT_EQ(Files::ReadText(dir + "/to-ten").value_or(""), "0123456789");
  // A file that says it is empty but has content (as the kernel's files do) reads whole, within the cap.
  const std::string status = Files::ReadText("/proc/self/status").value_or("");
  EXPECT_NE(status.find("VmRSS:"), std::string::npos);
  EXPECT_EQ(status.back(), '\n');
  EXPECT_FALSE(Files::ReadText("/proc/self/status", 16));
  EXPECT_NE(pieces("/proc/self/status", Files::kMaxReadSize).value_or("").find("VmRSS:"), std::string::npos);
  EXPECT_FALSE(pieces("/proc/self/status", 16));
}

// Links planted in the data folder never carry a write, a new folder or a deletion out of it:
// a temporary file's name is created fresh, a link at the target's name is replaced, and a
// folder that is a link is refused.
TEST_F(StorageTest, NoWriteFollowsALinkOutOfTheDataFolder) {
  const std::string outside = eggtest::MakeTempDir("eggoutside-");
  auto outsideFiles = [&] {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(outside)) out.insert(e.path().string());
    return out;
  };
  const std::string tmp(Files::kTempSuffix);
  ASSERT_TRUE(Files::WriteText(outside + "/victim", "not ours"));
  ASSERT_TRUE(Files::CreateDirectories(dataDir + "/Save/XML"));
  std::filesystem::create_symlink(outside + "/planted", dataDir + "/MainTex3.png" + tmp);      // dangling
  std::filesystem::create_symlink(outside + "/victim", dataDir + "/Save/XML/SavedItems.xml" + tmp);
  std::filesystem::create_symlink(outside + "/victim", dataDir + "/preferences.xml");
  std::filesystem::create_directory_symlink(outside, dataDir + "/Save/Textures");
  std::filesystem::create_symlink(outside + "/newfolder", dataDir + "/Later");
  const std::set<std::string> before = outsideFiles();

  EXPECT_TRUE(Files::WriteText(dataDir + "/MainTex3.png", "png"));
  EXPECT_TRUE(Files::WriteText(dataDir + "/Save/XML/SavedItems.xml", "<saves/>"));
  EXPECT_TRUE(Files::WriteText(dataDir + "/preferences.xml", "<prefs/>"));
  LogCapture log;
  EXPECT_FALSE(Files::WriteText(dataDir + "/Save/Textures/t.png", "x"));
  EXPECT_FALSE(Files::CreateDirectories(dataDir + "/Save/Textures/sub"));
  EXPECT_FALSE(Files::CreateDirectories(dataDir + "/Later/XML"));
  EXPECT_FALSE(Files::WriteText(dataDir + "/Save/../../escaped", "x"));
  EXPECT_FALSE(Files::Delete(dataDir + "/Save/Textures/victim"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a folder of the data folder"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the path leaves the data folder"));

  // A folder where the temporary file would go does not stop the write.
  std::filesystem::create_directories(dataDir + "/Save/XML/EggSave4.xml" + tmp + "/inside");
  EXPECT_TRUE(Files::WriteText(dataDir + "/Save/XML/EggSave4.xml", "<egg/>"));
  EXPECT_EQ(Files::ReadText(dataDir + "/Save/XML/EggSave4.xml").value_or(""), "<egg/>");

  EXPECT_EQ(outsideFiles(), before);
  EXPECT_EQ(Files::ReadText(outside + "/victim").value_or(""), "not ours");
  EXPECT_EQ(Files::ReadText(dataDir + "/MainTex3.png").value_or(""), "png");
  EXPECT_FALSE(std::filesystem::is_symlink(dataDir + "/preferences.xml")) << "the link is replaced by the file";
  EXPECT_FALSE(Files::NameExists(dataDir + "/MainTex3.png" + tmp));
  std::filesystem::remove_all(outside);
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
  for (Case c : {Case{"en_US", "12/3/2026, 7:08:44\u202fPM"}, Case{"de_DE", "03.12.2026, 19:08:44"}}) {
    RegionalDates::SetLocale(c.locale);
    std::string s = RegionalDates::Format(t);
    EXPECT_EQ(s, c.text) << c.locale;
    auto back = RegionalDates::Parse(s);
    ASSERT_TRUE(back) << c.locale;
    EXPECT_EQ(*back, t) << c.locale;
  }
  RegionalDates::SetLocale("de_DE");
  EXPECT_FALSE(RegionalDates::Parse("12/3/2026, 7:08:44 PM")) << "another convention does not parse";
  EXPECT_FALSE(RegionalDates::Parse(""));
  RegionalDates::SetLocale("");
}

// Every convention writes a date that reads back, also those of another calendar (the fields
// stay Gregorian; the Persian one shows the Persian year).
TEST_F(StorageTest, DatesOfEveryConventionReadBack) {
  const DateTime t{2026, 12, 24, 19, 8, 44};
  for (const char* locale : {"en_US", "en_GB", "de_DE", "fr_FR", "es_ES", "it_IT", "pt_BR", "pl_PL", "ru_RU", "sr_RS",
                             "tr_TR", "el_GR", "ar_EG", "ar_SA", "fa_IR", "ja_JP", "ko_KR", "zh_CN", "th_TH", "hi_IN",
                             "he_IL", "bn_BD", "ne_NP"}) {
    RegionalDates::SetLocale(locale);
    const std::string s = RegionalDates::Format(t);
    EXPECT_FALSE(s.empty()) << locale;
    EXPECT_EQ(RegionalDates::Parse(s), t) << locale << ": " << s;
  }
  RegionalDates::SetLocale("fa_IR");
  EXPECT_NE(RegionalDates::Format(t).find("\u06f1\u06f4\u06f0\u06f5"), std::string::npos) << "the Persian year 1405";
  RegionalDates::SetLocale("");
}

// What other writers of the same convention vary reads too.
TEST_F(StorageTest, DatesReadLeniently) {
  struct Case {
    const char* locale;
    const char* text;
    DateTime expected;
  };
  const DateTime t{2026, 12, 3, 19, 8, 44};
  const Case cases[] = {
      {"en_US", "12/3/2026, 7:08:44\u202fPM", t},
      {"en_US", "12/3/2026, 7:08:44 PM", t},
      {"en_US", "12/3/2026, 7:08:44\u00a0PM", t},
      {"en_US", "12/3/2026 7:08:44 PM", t},
      {"en_US", "12/3/26, 7:08:44 PM", t},
      {"en_US", "12/3/26 7:08:44\u202fPM", t},
      {"en_US", "  12/3/2026, 7:08:44 PM ", t},
      {"en_US", "1/1/00, 12:00:00 AM", {2000, 1, 1, 0, 0, 0}},
      {"de_DE", "03.12.26, 19:08:44", t},
      {"de_DE", "03.12.2026 19:08:44", t},
      // Written by an earlier version with the Gregorian numbers in the Persian convention.
      {"fa_IR", "\u06f2\u06f0\u06f2\u06f6/\u06f1\u06f2/\u06f0\u06f3, \u06f1\u06f9:\u06f0\u06f8:\u06f4\u06f4", t},
  };
  for (const Case& c : cases) {
    RegionalDates::SetLocale(c.locale);
    EXPECT_EQ(RegionalDates::Parse(c.text), c.expected) << c.locale << ": " << c.text;
  }
  RegionalDates::SetLocale("en_US");
  for (const char* bad : {"13/45/2026, 7:08:44 PM", "12/3/2026, 7:08", "garbage", "12/3/2026, 7:08:44 PM x"})
    EXPECT_FALSE(RegionalDates::Parse(bad)) << bad;
  RegionalDates::SetLocale("");
}

}  // namespace
