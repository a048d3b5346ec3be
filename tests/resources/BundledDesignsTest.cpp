// A fresh gallery shows the two bundled designs: the start index lists them and the first-start
// install puts their pictures where the loader and the gallery look for every design.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "tests/support/EngineFixture.h"
#include "ResourceFiles.h"
#include "assets/bundled/BundledDesigns.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"

namespace restest {
namespace {

using eggtest::EngineTest;

class BundledDesignsTest : public EngineTest {};

// The date of a bundled design is "-", and the order in the index matters: design 1 is listed
// before design 0.
TEST_F(BundledDesignsTest, StartIndexListsTheBundledDesignsWhoseFilesAreResources) {
  auto text = eng::Resources::LoadText("XML/StartSave");
  ASSERT_TRUE(text);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text->c_str()));
  std::vector<int> numbers;
  for (pugi::xml_node s : doc.first_child().children("saveItem")) {
    // A missing indexName becomes -1, which the comparison below rejects. The default of 0 would
    // pass for a real design number.
    numbers.push_back(s.attribute("indexName").as_int(-1));
    EXPECT_STREQ(s.attribute("date").value(), "-");
  }
  EXPECT_EQ(numbers, (std::vector<int>{1, 0}));
  for (int n : numbers) EXPECT_TRUE(eng::Resources::LoadText("XML/EggSave" + std::to_string(n))) << n;
}

TEST_F(BundledDesignsTest, InstallCopiesEveryPictureIntoAFreshDataFolder) {
  ASSERT_TRUE(BundledDesigns::Install(dataDir));
  struct Case {
    const char* name;
    int w, h;
  };
  const Case cases[] = {{"MainTex", 1024, 1024}, {"Maskazasljokice", 1024, 1024}, {"thumbScreenShoot", 270, 270}};
  for (int n : {0, 1})
    for (const Case& c : cases) {
      // Installed pictures lie directly in the data folder, as in MainTex0.png, while their
      // resources sit under Designs/.
      std::string file = dataDir + "/" + c.name + std::to_string(n) + ".png";
      SCOPED_TRACE(file);
      ASSERT_TRUE(eng::Files::Exists(file));
      auto original = Find("Designs/" + std::string(c.name) + std::to_string(n), ".png");
      ASSERT_TRUE(original);
      EXPECT_EQ(eng::Files::ReadBytes(file), eng::Files::ReadBytes(*original));
      // This decodes the resource, not the installed copy. As the bytes were just found equal, the
      // size holds for both.
      auto p = LoadPicture("Designs/" + std::string(c.name) + std::to_string(n));
      ASSERT_TRUE(p);
      EXPECT_EQ(p->w, c.w);
      EXPECT_EQ(p->h, c.h);
    }
}

TEST_F(BundledDesignsTest, InstallKeepsFilesAlreadyThere) {
  const std::string mine = dataDir + "/MainTex0.png";
  // The text is no PNG, so any overwriting shows at once. Finding MainTex1.png afterwards proves
  // that a file already there is skipped without ending the install.
  ASSERT_TRUE(eng::Files::WriteText(mine, "painted by the user"));
  ASSERT_TRUE(BundledDesigns::Install(dataDir));
  EXPECT_EQ(eng::Files::ReadText(mine), "painted by the user");
  EXPECT_TRUE(eng::Files::Exists(dataDir + "/MainTex1.png"));
}

TEST_F(BundledDesignsTest, MissingResourcesAreReportedAsAnError) {
  // The roots are shared by the whole process, so they are saved here and put back before the
  // checks. Otherwise later tests would find no resources.
  auto roots = eng::Resources::Roots();
  eng::Resources::SetRoots({dataDir + "/no-such-root"});
  // Has to exist before Install runs, or the error would be logged with nobody listening.
  eng::LogCapture log;
  EXPECT_FALSE(BundledDesigns::Install(dataDir));
  eng::Resources::SetRoots(roots);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Designs/MainTex0.png"));
  EXPECT_FALSE(eng::Files::Exists(dataDir + "/MainTex0.png"));
}

}  // namespace
}  // namespace restest
