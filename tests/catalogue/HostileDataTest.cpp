// An index and preferences edited by hand, and addresses of other kinds: every bad number or
// address is refused with a logged error, and whatever the app writes stays in its data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "ads/PrivacyPolicyLoader.h"
#include "catalogue/Parser.h"
#include "localisation/LanguageFile.h"
#include "platform/backend/Application.h"
#include "platform/graphics/TextureFetch.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/xml/XmlLoad.h"
#include "tests/support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;

// The data folder is a folder inside the test's own, so a write beside or above it shows.
class HostileDataTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    inner = dataDir + "/data";
    fs::create_directories(inner + "/Save/XML");
    eng::DataFolder::Set(inner);
    eng::PlayerPrefs::Reload();
  }
  std::set<std::string> FilesOutsideTheDataFolder() const {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dataDir)) {
      const std::string p = e.path().string();
      if (p != inner && !p.starts_with(inner + "/")) out.insert(p);
    }
    return out;
  }
  std::string inner;
};

TEST_F(HostileDataTest, NumbersOfEveryShapeInTheIndexNeverNameAFileOutsideTheDataFolder) {
  const char* numbers[] = {"-2", "-0", "4294967298", "99999999999", "../../x", "3/../../y", "%2e%2e", "0x10",
                           " 7", "+5", "1e3", "", "5\\..\\z"};
  std::string index = "<saves>";
  for (const char* n : numbers) index += std::string("<saveItem indexName=\"") + n + "\" date=\"-\"/>";
  index += "<saveItem indexName=\"6\" date=\"-\"/></saves>";

  eng::LogCapture log;
  EXPECT_FALSE(Parser::ReadXMLsavedDesign(index));
  // White space and a plus sign are read, as other writers of the index put them; nothing else.
  ASSERT_EQ(Parser::listSaveItem.size(), 3u) << "only the good entries are read";
  EXPECT_EQ(Parser::listSaveItem[0]->indexName, 7);
  EXPECT_EQ(Parser::listSaveItem[1]->indexName, 5);
  EXPECT_EQ(Parser::listSaveItem[2]->indexName, 6);
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), int(std::size(numbers)) - 2);

  // Stored counters that are negative, huge or not numbers at all still give a fresh number.
  for (int stored : {-5, 0, 1, 3}) {
    eng::PlayerPrefs::SetInt("SaveIndex", stored);
    ASSERT_TRUE(Parser::SetSaveIndex()) << stored;
    EXPECT_EQ(Parser::saveIndex, 8) << "above every number in the index, whatever was stored: " << stored;
  }
  eng::PlayerPrefs::SetInt("SaveIndex", SavePaths::kMaxDesignNumber);
  ASSERT_TRUE(Parser::SetSaveIndex());
  EXPECT_EQ(Parser::saveIndex, SavePaths::kMaxDesignNumber) << "the largest number is still one";
  eng::PlayerPrefs::SetInt("SaveIndex", SavePaths::kMaxDesignNumber + 1);
  ASSERT_TRUE(Parser::SetSaveIndex());
  EXPECT_EQ(Parser::saveIndex, 8) << "past the largest number, the counter goes on after the highest in use";

  Parser::saveIndex = 7;
  ASSERT_TRUE(Parser::AddSaveItemXML());
  for (int n : {-1, -2147483647 - 1, SavePaths::kMaxDesignNumber + 1}) {
    eng::LogCapture refused;
    EXPECT_EQ(SavePaths::DesignFile(n), "") << n;
    EXPECT_EQ(SavePaths::MainTexFile(n), "") << n;
    EXPECT_EQ(SavePaths::ThumbFile(n), "") << n;
    EXPECT_TRUE(refused.Contains(eng::LogLevel::Error, "Neispravan broj dizajna")) << n;
  }
  EXPECT_TRUE(FilesOutsideTheDataFolder().empty());
  EXPECT_TRUE(eng::Files::Exists(SavePaths::IndexFile()));
}

TEST_F(HostileDataTest, OnlyWebAndMailAddressesOpenAndOnlyLocalFilesAreFetched) {
  std::vector<std::string> opened;
  eng::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "-x http://a", "ftp://a/b", "",
                           "mailto:a@b\nrm -rf /", "https://a\r\nb", "data:text/html,x", "intent://x"};
  for (const char* url : refused) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::Application::OpenURL(url)) << url;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "OpenURL: refusing address")) << url;
  }
  EXPECT_TRUE(opened.empty());
  for (const char* url : {"https://example.org/policy", "HTTP://example.org", "mailto:someone@example.org"})
    EXPECT_TRUE(eng::Application::OpenURL(url)) << url;
  EXPECT_EQ(opened.size(), 3u);
  eng::Application::SetUrlOpener(nullptr);

  // Thumbnails are fetched by "file://" address only.
  for (const char* url : {"http://example.org/t.png", "ftp://x/t.png", "/tmp/t.png", "FILE:/x"}) {
    eng::LogCapture log;
    auto fetch = eng::TextureFetch::Start(url);
    Frames(2);
    ASSERT_TRUE(fetch->isDone) << url;
    EXPECT_FALSE(fetch->error.empty()) << url;
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "only file:// is fetched")) << url;
  }
}

// A disk that fills up during a save: the write fails with a logged error and every earlier
// file is as it was.
TEST_F(HostileDataTest, AFullDiskFailsTheIndexWriteAndLeavesTheEarlierIndexWhole) {
  Parser::saveIndex = 2;
  ASSERT_TRUE(Parser::AddSaveItemXML());
  const auto before = eng::Files::ReadText(SavePaths::IndexFile());
  ASSERT_TRUE(before);
  // The disk is full: the next write of the index fails.
  eng::Files::SetWriteFault([](const std::string& path, size_t) { return !path.ends_with("SavedItems.xml"); });
  Parser::saveIndex = 3;
  eng::LogCapture log;
  EXPECT_FALSE(Parser::AddSaveItemXML());
  eng::Files::SetWriteFault({});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Nije uspelo upisivanje fajla"));
  EXPECT_EQ(eng::Files::ReadText(SavePaths::IndexFile()), before);
  for (const std::string& name : eng::Files::List(inner + "/Save/XML"))
    EXPECT_FALSE(name.ends_with(std::string(eng::Files::kTempSuffix))) << "no half-written file stays: " << name;
}

// Nesting far deeper than any file of the app, in every reader of stored or outside XML: a
// logged error (or a refusal the caller logs), never a stack overflow; nesting within the bound
// still reads.
TEST_F(HostileDataTest, DeepNestingIsRefusedByEveryXmlReader) {
  auto nested = [](const std::string& root, const std::string& first, int levels) {
    std::string s = "<" + root + ">" + first;
    for (int i = 0; i < levels; ++i) s += "<a>";
    for (int i = 0; i < levels; ++i) s += "</a>";
    return s + "</" + root + ">";
  };
  struct Reader {
    const char* name;
    std::function<bool(const std::string&)> read;  // whether the text was taken
    std::string root, first;
  };
  const std::vector<Reader> readers = {
      {"index", [](const std::string& t) { return Parser::ReadXMLsavedDesign(t); }, "saves", R"(<saveItem indexName="3" date="-"/>)"},
      {"design file", [](const std::string& t) { return Parser::ParseDesignEmoticon(t).has_value(); }, "egg",
       R"(<Emoticon id="Emoticon_1000" materialTextura="EmptyTex"/>)"},
      {"language file", [](const std::string& t) { return ParseLanguageFile(t).wellFormed; }, "language", "<t>x</t>"},
      {"privacy text", [](const std::string& t) { return PrivacyPolicyTexts().Read(t); }, "resources",
       R"(<string name="email">a@b.c</string>)"},
  };
  for (const Reader& r : readers) {
    eng::LogCapture log;
    EXPECT_FALSE(r.read(nested(r.root, r.first, 200000))) << r.name;
    EXPECT_TRUE(r.read(nested(r.root, r.first, eng::xml::kMaxDepth - 1))) << r.name << " within the bound";
  }
  pugi::xml_document doc;
  std::string error;
  EXPECT_FALSE(eng::xml::Load(doc, nested("r", "", eng::xml::kMaxDepth), error));
  EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
  EXPECT_TRUE(eng::xml::Load(doc, nested("r", "", eng::xml::kMaxDepth - 1), error)) << error;
  EXPECT_EQ(eng::xml::Depth(doc), eng::xml::kMaxDepth);
}

}  // namespace
