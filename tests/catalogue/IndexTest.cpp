// The saved-design index: reading, writing, design numbers, dates, and damaged or hostile index
// texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/Parser.h"
#include "platform/log/Log.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace {

// Drives the saved-design index through the state the parser keeps in static members: the list of
// entries, the current design number and the index file, plus the counter stored in the
// preferences. Saving runs in two steps, SetSaveIndex choosing a number and AddSaveItemXML listing
// it and writing the file, while a read replaces the list with what the text holds. Because the
// list and the date locale outlive a test, the fixture resets both before and after each one.
// Tests make damage by writing texts, files or counters directly, or by setting a write fault.
class IndexTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Parser::listSaveItem.clear();
    eng::RegionalDates::SetLocale("en_US");
    // Design files live in this folder, and some tests write them directly without going through a
    // save first.
    eng::Files::CreateDirectories(dataDir + "/Save/XML");
  }
  void TearDown() override {
    Parser::listSaveItem.clear();
    eng::RegionalDates::SetLocale("en_US");
    EngineTest::TearDown();
  }
  // Gives the numbers in list order with duplicates kept, so a comparison checks the order of the
  // entries as well as which ones are there.
  static std::vector<int> Numbers() {
    std::vector<int> out;
    for (auto& item : Parser::listSaveItem) out.push_back(item->indexName);
    return out;
  }
  // Saves a design the way the save routine does, without the pictures.
  static int SaveOne() {
    // The number has to be chosen before the entry is added, because adding uses saveIndex. The
    // checks are EXPECT and not ASSERT since this function returns a value.
    EXPECT_TRUE(Parser::SetSaveIndex());
    EXPECT_TRUE(Parser::AddSaveItemXML());
    return Parser::saveIndex;
  }
  // Replaces the list with new objects read from the file, so entry pointers taken earlier no
  // longer belong to it. A file that cannot be read counts as empty text and leaves an empty list.
  static std::vector<int> NumbersInFile() {
    Parser::ReadXMLsavedDesign(eng::Files::ReadText(SavePaths::IndexFile()).value_or(""));
    return Numbers();
  }
};

TEST_F(IndexTest, FirstSaveIsTwoNewestFirstAndNumbersAreNeverReused) {
  eng::PlayerPrefs::SetInt("SaveIndex", 2);
  EXPECT_EQ(SaveOne(), 2);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("SaveIndex"), 3);
  EXPECT_EQ(NumbersInFile(), std::vector<int>{2});

  // The entry is taken from the list as it was just read back, since deletion goes by object and
  // not by number. The list is then empty, yet the next save gets 3: the stored counter had
  // already moved on from 2.
  ASSERT_TRUE(Parser::DeleteSaveItemXML(Parser::listSaveItem.front()));
  EXPECT_TRUE(Numbers().empty());
  EXPECT_EQ(SaveOne(), 3);
  EXPECT_EQ(SaveOne(), 4);
  EXPECT_EQ(NumbersInFile(), (std::vector<int>{4, 3}));

  // A restart (preferences read again) keeps counting.
  eng::PlayerPrefs::Reload();
  EXPECT_EQ(SaveOne(), 5);
}

TEST_F(IndexTest, LostPreferencesNeverHandOutANumberThatIsTaken) {
  // The counter is gone, the index lists 7, and the files of 8 exist without an entry.
  Parser::ReadXMLsavedDesign(R"(<saves><saveItem indexName="7" date="-"/><saveItem indexName="1" date="-"/></saves>)");
  ASSERT_TRUE(eng::Files::WriteText(SavePaths::DesignFile(8), "<egg/>"));
  eng::PlayerPrefs::DeleteKey("SaveIndex");
  // The highest number in use is 8, held by a file alone, so the save takes 9 and leaves 10 as the
  // next counter.
  EXPECT_EQ(SaveOne(), 9);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("SaveIndex"), 10);
  // A file alone, of any of a design's kinds, holds its number too.
  ASSERT_TRUE(eng::Files::WriteText(SavePaths::ThumbFile(40), "x"));
  // Nothing uses 12, but the counter must also clear the highest number in use. The thumbnail of
  // 40 therefore moves the result to 41.
  eng::PlayerPrefs::SetInt("SaveIndex", 12);
  EXPECT_EQ(SaveOne(), 41);

  // Never a bundled number, whatever the counter says.
  Parser::listSaveItem.clear();
  eng::FileWriter::WaitIdle();  // the stored counters are written before the folder goes
  std::filesystem::remove_all(dataDir);
  for (int stored : {0, 1, -5}) {
    // With the list empty and the folder gone, no number is in use, so 0, 1 and -5 all end at 2,
    // the lowest number a new design gets.
    eng::PlayerPrefs::SetInt("SaveIndex", stored);
    ASSERT_TRUE(Parser::SetSaveIndex());
    EXPECT_EQ(Parser::saveIndex, 2) << stored;
  }
  // A counter that cannot be a number goes on after the highest one in use, and when that is the
  // largest there is, the lowest free number is taken: saving never ends for good.
  Parser::ReadXMLsavedDesign(R"(<saves><saveItem indexName="5" date="-"/><saveItem indexName="2" date="-"/></saves>)");
  struct Stored {
    int value;
    int expected;
  };
  // The highest number listed is 5, so each unusable counter leads to 6. The smallest int is
  // written as a subtraction because 2147483648 does not fit an int before the minus sign is
  // applied.
  for (const Stored& c : {Stored{2147483647, 6}, Stored{SavePaths::kMaxDesignNumber + 1, 6}, Stored{-2147483647 - 1, 6}}) {
    eng::PlayerPrefs::SetInt("SaveIndex", c.value);
    eng::LogCapture log;
    ASSERT_TRUE(Parser::SetSaveIndex()) << c.value;
    EXPECT_EQ(Parser::saveIndex, c.expected) << c.value;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "is not a design number")) << c.value;
  }
  // Now there is nothing above the highest number to go on to. The numbers in use are 2, 5 and the
  // maximum, so the search for a gap gives 3.
  Parser::listSaveItem.push_back(std::make_shared<SaveItem>(SavePaths::kMaxDesignNumber, SaveItem::kNoDate));
  eng::PlayerPrefs::SetInt("SaveIndex", 2147483647);
  ASSERT_TRUE(Parser::SetSaveIndex());
  EXPECT_EQ(Parser::saveIndex, 3) << "the lowest number nothing uses";
}

TEST_F(IndexTest, DatesRoundTripAndTheYear2000IsWrittenAsADash) {
  auto dated = std::make_shared<SaveItem>(3, eng::DateTime{2026, 12, 23, 7, 8, 44});
  auto undated = std::make_shared<SaveItem>(2, SaveItem::kNoDate);
  // The whole year 2000 stands for no date, not just one day of it: 30 June is written as a dash
  // too and reads back as kNoDate.
  auto lateIn2000 = std::make_shared<SaveItem>(4, eng::DateTime{2000, 6, 30, 12, 0, 0});
  Parser::listSaveItem = {lateIn2000, dated, undated};
  ASSERT_TRUE(Parser::SaveXMLsavedDesign());
  const std::string text = eng::Files::ReadText(SavePaths::IndexFile()).value();
  EXPECT_NE(text.find(R"(indexName="2" date="-")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(indexName="4" date="-")"), std::string::npos) << text;
  // The expected text comes from the same formatter the index uses, so the check does not depend
  // on how the locale spells a date.
  EXPECT_NE(text.find(eng::RegionalDates::Format(dated->date())), std::string::npos) << text;

  ASSERT_TRUE(Parser::ReadXMLsavedDesign(text));
  ASSERT_EQ(Numbers(), (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(Parser::listSaveItem[0]->date(), SaveItem::kNoDate);
  // Reading has filled the list with new objects, so this compares the date from the file with the
  // one the test first built.
  EXPECT_EQ(Parser::listSaveItem[1]->date(), dated->date());
  EXPECT_EQ(Parser::listSaveItem[2]->date(), SaveItem::kNoDate);
}

TEST_F(IndexTest, ADateFromAnotherRegionKeepsItsEntryAndIsWrittenBackUnchanged) {
  eng::RegionalDates::SetLocale("de_DE");
  const std::string german = eng::RegionalDates::Format({2026, 3, 4, 15, 16, 17});
  eng::RegionalDates::SetLocale("en_US");
  // The rest needs a text that the US locale cannot read. GTEST_SKIP returns from the test at this
  // point.
  if (eng::RegionalDates::Parse(german)) GTEST_SKIP() << "the German date also reads as a US one";
  const std::string index = "<saves><saveItem indexName=\"5\" date=\"" + german + "\"/></saves>";
  eng::LogCapture log;
  // A date that does not read is a warning and not a refusal: the read still counts as complete
  // and the entry stays.
  EXPECT_TRUE(Parser::ReadXMLsavedDesign(index));
  ASSERT_EQ(Numbers(), std::vector<int>{5});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "does not read under"));
  ASSERT_TRUE(Parser::SaveXMLsavedDesign());
  EXPECT_NE(eng::Files::ReadText(SavePaths::IndexFile())->find("date=\"" + german + "\""), std::string::npos);

  // Back in the region it was written in, it reads as the date it was.
  eng::RegionalDates::SetLocale("de_DE");
  Parser::ReadXMLsavedDesign(*eng::Files::ReadText(SavePaths::IndexFile()));
  EXPECT_EQ(Parser::listSaveItem[0]->date(), (eng::DateTime{2026, 3, 4, 15, 16, 17}));
}

// A long index opens without reading its later entries' dates: each is read when first asked
// for (a text that does not read is reported then, and kept), one never asked for is written back
// exactly as it stood, and the index reads the same through the whole-document reader.
TEST_F(IndexTest, ALongIndexReadsItsLaterDatesWhenAskedForAndKeepsTheUnreadOnes) {
  const eng::DateTime when{2026, 3, 4, 15, 16, 17};
  const std::string dateText = eng::RegionalDates::Format(when);
  std::string index = "<saves>\n";
  // The numbers run down from 3000 to 2, which makes 2999 entries and puts number n at position
  // 3000 - n. Two dates are bad: 2990 near the start, at position 10, and 5 near the end, at
  // position 2995.
  for (int n = 3000; n >= 2; --n)
    index += "  <saveItem indexName=\"" + std::to_string(n) + "\" date=\"" + (n == 5 || n == 2990 ? "not a date" : dateText) + "\"/>\n";
  index += "</saves>\n";
  eng::LogCapture log;
  ASSERT_TRUE(Parser::ReadXMLsavedDesign(index));
  ASSERT_EQ(Parser::listSaveItem.size(), 2999u);
  // The early bad date is reported during the read itself, while the late one must leave no
  // warning until something asks for it.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "the date \"not a date\" of entry 2990 does not read under"));
  EXPECT_FALSE(log.Contains("of entry 5 does not read under"));
  const auto entry = [](int n) { return Parser::listSaveItem[static_cast<size_t>(3000 - n)]; };
  EXPECT_EQ(entry(3000)->date(), when);
  EXPECT_EQ(entry(6)->date(), when);
  EXPECT_EQ(entry(2990)->unreadDate(), "not a date");

  // The save comes before the test first asks entry 5 for its date, so the bad text has to reach
  // the file from an entry still unread.
  ASSERT_TRUE(Parser::SaveXMLsavedDesign());
  const std::string written = eng::Files::ReadText(SavePaths::IndexFile()).value();
  EXPECT_NE(written.find(R"(indexName="5" date="not a date")"), std::string::npos);
  EXPECT_NE(written.find(R"(indexName="2990" date="not a date")"), std::string::npos);
  EXPECT_NE(written.find("indexName=\"7\" date=\"" + dateText + "\""), std::string::npos);
  // Asking for a date that does not read gives kNoDate, but the original text stays available
  // through unreadDate, so a later save need not lose it.
  EXPECT_EQ(entry(5)->date(), SaveItem::kNoDate);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "the date \"not a date\" of entry 5 does not read under"));
  EXPECT_EQ(entry(5)->unreadDate(), "not a date");

  // The same text with a comment in it is read as a whole document: the same entries.
  const std::vector<int> quick = Numbers();
  ASSERT_TRUE(Parser::ReadXMLsavedDesign("<!-- kept by hand -->" + written));
  EXPECT_EQ(Numbers(), quick);
  EXPECT_EQ(entry(7)->date(), when);
  EXPECT_EQ(entry(5)->unreadDate(), "not a date");
}

TEST_F(IndexTest, DamagedAndHostileIndexTexts) {
  struct Case {
    const char* name;
    std::string text;
    // The result expected from the read. One refused entry makes it false even when the others are
    // kept.
    bool complete;
    std::vector<int> numbers;
  };
  // A bad entry costs only itself: "two" beside 2 gives false and {2}. A text that is not well
  // formed gives no entries at all, even when the first was whole, as in the truncated case. Equal
  // numbers are not merged.
  const std::vector<Case> cases = {
      {"empty", "", false, {}},
      {"not xml", "garbage <<<", false, {}},
      {"truncated", R"(<saves><saveItem indexName="3" date="-"/><saveItem indexNa)", false, {}},
      {"no entries", "<saves/>", true, {}},
      {"any root name", R"(<list><saveItem indexName="3" date="-"/></list>)", true, {3}},
      {"other elements ignored", R"(<saves><x/><saveItem indexName="3" date="-"/><y indexName="9"/></saves>)", true, {3}},
      {"missing number skipped, later ones kept",
       R"(<saves><saveItem date="-"/><saveItem indexName="2" date="-"/></saves>)", false, {2}},
      {"not a number", R"(<saves><saveItem indexName="two" date="-"/><saveItem indexName="2" date="-"/></saves>)", false, {2}},
      {"negative", R"(<saves><saveItem indexName="-3" date="-"/><saveItem indexName="2" date="-"/></saves>)", false, {2}},
      {"huge", R"(<saves><saveItem indexName="99999999999999" date="-"/></saves>)", false, {}},
      {"path in the number", R"(<saves><saveItem indexName="../../etc/passwd" date="-"/></saves>)", false, {}},
      {"number with a separator", R"(<saves><saveItem indexName="3/../4" date="-"/></saves>)", false, {}},
      {"white space and a plus sign, as other writers put them",
       "<saves><saveItem indexName=\" 3\" date=\"-\"/><saveItem indexName=\"+4 \"/><saveItem indexName=\"\n007\t\"/></saves>",
       true, {3, 4, 7}},
      {"a sign alone, or space inside the number",
       R"(<saves><saveItem indexName="+"/><saveItem indexName="1 2"/><saveItem indexName="++2"/></saves>)", false, {}},
      {"nested far too deep", [] {
         // Each opened element is closed again, so depth alone is the reason for the refusal, and
         // the good entry 3 ahead of the nesting is dropped with the rest.
         std::string deep = R"(<saves><saveItem indexName="3" date="-"/>)";
         for (int i = 0; i < 100000; ++i) deep += "<a>";
         for (int i = 0; i < 100000; ++i) deep += "</a>";
         return deep + "</saves>";
       }(), false, {}},
      {"missing date keeps the entry", R"(<saves><saveItem indexName="6"/></saves>)", true, {6}},
      {"equal numbers stay two", R"(<saves><saveItem indexName="2" date="-"/><saveItem indexName="2" date="-"/></saves>)", true, {2, 2}},
  };
  for (const Case& c : cases) {
    eng::LogCapture log;
    EXPECT_EQ(Parser::ReadXMLsavedDesign(c.text), c.complete) << c.name;
    EXPECT_EQ(Numbers(), c.numbers) << c.name;
    // The count is logged for failed reads too, as 0 when nothing was kept.
    EXPECT_TRUE(log.Contains("ReadXMLsavedDesign = " + std::to_string(c.numbers.size()))) << c.name;
    if (!c.complete) {
      EXPECT_GE(log.CountLevel(eng::LogLevel::Error), 1) << c.name;
    }
    // From the file, read a piece at a time: the same answer, entries and errors.
    ASSERT_TRUE(eng::Files::WriteText(SavePaths::IndexFile(), c.text));
    // The error count has to be taken before the log is cleared, because the same capture then
    // counts the errors of the read from the file.
    const int errors = log.CountLevel(eng::LogLevel::Error);
    log.Clear();
    std::string head;
    size_t bytes = 0;
    // Head receives at most the first 64 bytes and bytes the size of the whole file, also when the
    // read fails. For "<saves/>" that is all 8 characters and 8.
    EXPECT_EQ(Parser::ReadXMLsavedDesignFile(SavePaths::IndexFile(), SavePaths::kMaxIndexBytes, head, 64, bytes), c.complete)
        << c.name;
    EXPECT_EQ(Numbers(), c.numbers) << c.name;
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), errors) << c.name;
    EXPECT_EQ(head, c.text.substr(0, 64)) << c.name;
    EXPECT_EQ(bytes, c.text.size()) << c.name;
  }
}

// An index longer than a piece of the file reader, as the app writes it and with a comment (read
// whole then), gives from its file the entries its text gives; a missing or odd file gives none.
TEST_F(IndexTest, AnIndexFileReadInPiecesGivesTheEntriesItsTextGives) {
  std::string text = "<?xml version=\"1.0\"?>\n<saves>\n";
  for (int n = 60000; n >= 2; --n) text += "  <saveItem indexName=\"" + std::to_string(n) + "\" date=\"-\" />\n";
  text += "</saves>\n";
  // Makes sure the file spans more than two pieces, so the reader has to carry on across piece
  // boundaries. A larger piece size would need a longer text here.
  ASSERT_GT(text.size(), 2 * eng::Files::kPieceSize);
  for (const std::string& variant : {text, "<!-- kept by hand -->" + text}) {
    ASSERT_TRUE(Parser::ReadXMLsavedDesign(variant));
    // Copied now because the read from the file refills the same list.
    const std::vector<int> expected = Numbers();
    ASSERT_EQ(expected.size(), 59999u);
    ASSERT_TRUE(eng::Files::WriteText(SavePaths::IndexFile(), variant));
    std::string head;
    size_t bytes = 0;
    EXPECT_EQ(Parser::ReadXMLsavedDesignFile(SavePaths::IndexFile(), SavePaths::kMaxIndexBytes, head, 100, bytes), true);
    EXPECT_EQ(Numbers(), expected);
    EXPECT_EQ(bytes, variant.size());
    EXPECT_EQ(head, variant.substr(0, 100));
  }
  std::string head;
  size_t bytes = 0;
  eng::Files::Delete(SavePaths::IndexFile());
  EXPECT_FALSE(Parser::ReadXMLsavedDesignFile(SavePaths::IndexFile(), SavePaths::kMaxIndexBytes, head, 100, bytes));
  // The file was deleted above, so a folder can take its name: a path that exists but is no
  // regular file, which has to give a logged error.
  ASSERT_TRUE(eng::Files::CreateDirectories(SavePaths::IndexFile()));
  eng::LogCapture log;
  EXPECT_FALSE(Parser::ReadXMLsavedDesignFile(SavePaths::IndexFile(), SavePaths::kMaxIndexBytes, head, 100, bytes));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "not a regular file"));
  // Failed reads do not leave the old entries behind: the 59999 from the last variant are gone.
  EXPECT_TRUE(Parser::listSaveItem.empty());
}

TEST_F(IndexTest, DeletingRemovesOnlyThatObjectAndTwiceWritesOnce) {
  Parser::ReadXMLsavedDesign(R"(<saves><saveItem indexName="2" date="-"/><saveItem indexName="2" date="-"/></saves>)");
  // This shared pointer keeps the object alive after its removal, so the second delete passes the
  // very same object.
  SaveItemPtr second = Parser::listSaveItem[1];
  eng::LogCapture log;
  int writes = 0;
  // The fault hook serves as a counter here: returning true lets the write go ahead.
  eng::Files::SetWriteFault([&](const std::string& path, size_t) {
    if (path == SavePaths::IndexFile()) ++writes;
    return true;
  });
  EXPECT_TRUE(Parser::DeleteSaveItemXML(second));
  EXPECT_FALSE(Parser::DeleteSaveItemXML(second));
  // A new object with number 2 equals the remaining entry in value, yet it is refused without a
  // write, because the object itself is not in the list.
  EXPECT_FALSE(Parser::DeleteSaveItemXML(std::make_shared<SaveItem>(2, SaveItem::kNoDate)));
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(log.Count("Brisem iz listSave. Ostalo je jos: 1"), 1);
  EXPECT_EQ(log.Count("Ovaj save item ne postoji u listSave"), 2);
  ASSERT_EQ(Parser::listSaveItem.size(), 1u);
  EXPECT_NE(Parser::listSaveItem[0], second);
}

TEST_F(IndexTest, AFailedIndexWriteIsReportedAndTheOldFileStays) {
  Parser::listSaveItem = {std::make_shared<SaveItem>(2, SaveItem::kNoDate)};
  ASSERT_TRUE(Parser::SaveXMLsavedDesign());
  const std::string before = *eng::Files::ReadText(SavePaths::IndexFile());
  eng::Files::SetWriteFault([](const std::string&, size_t) { return false; });
  Parser::saveIndex = 3;
  // The new entry joins the list before the write is tried, so after a false result the list is
  // ahead of the file, which still names 2 alone.
  EXPECT_FALSE(Parser::AddSaveItemXML());
  EXPECT_EQ(Numbers(), (std::vector<int>{3, 2}));  // the list keeps the change
  eng::Files::SetWriteFault({});
  EXPECT_EQ(*eng::Files::ReadText(SavePaths::IndexFile()), before);
}

TEST_F(IndexTest, PathsAreBuiltOnlyFromCheckedNumbers) {
  EXPECT_EQ(SavePaths::DesignFile(12), dataDir + "/Save/XML/EggSave12.xml");
  EXPECT_EQ(SavePaths::MainTexFile(12), dataDir + "/MainTex12.png");
  EXPECT_EQ(SavePaths::MaskFile(12), dataDir + "/Maskazasljokice12.png");
  EXPECT_EQ(SavePaths::ThumbFile(12), dataDir + "/thumbScreenShoot12.png");
  eng::LogCapture log;
  for (int bad : {-1, -2147483647, SavePaths::kMaxDesignNumber + 1}) {
    EXPECT_EQ(SavePaths::DesignFile(bad), "") << bad;
    EXPECT_EQ(SavePaths::MainTexFile(bad), "") << bad;
  }
  // Three bad numbers through two path builders make six errors, one for each refused call.
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 6);
}

}  // namespace
