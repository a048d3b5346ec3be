// The resources the code loads by fixed path exist with the pixel contracts the painting engine
// and the scenes rely on; every sprite sheet's slicing stays inside its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>

#include "ResourceFiles.h"
#include "platform/resources/Resources.h"

namespace restest {
namespace {

struct PictureCase {
  const char* path;
  int w, h;
};

TEST(FixedResources, PicturesLoadedByPathExistWithTheirSizes) {
  const PictureCase cases[] = {
      {"Texture/Egg/MainTexStart", 1024, 1024},
      {"Texture/Egg/GlitterMaskStart", 1024, 1024},
      {"Texture/Egg/StencilBase", 1024, 1024},
      {"Texture/Egg/StencilBrushPreview", 128, 128},
      {"Texture/Egg/GlitterSparkle", 256, 256},
  };
  for (const PictureCase& c : cases) {
    auto p = LoadPicture(c.path);
    ASSERT_TRUE(p) << c.path << " is missing or not a PNG";
    EXPECT_EQ(p->w, c.w) << c.path;
    EXPECT_EQ(p->h, c.h) << c.path;
  }
}

// One value for every pixel: the start colour is opaque eggshell, the start glitter mask is
// transparent black, and the stencil base is closed (red 255) and invisible (alpha 0) everywhere.
TEST(FixedResources, EggStartPicturesHoldTheirExactPixels) {
  struct Case {
    const char* path;
    Pixel pixel;
  };
  const Case cases[] = {
      {"Texture/Egg/MainTexStart", {250, 246, 238, 255}},
      {"Texture/Egg/GlitterMaskStart", {0, 0, 0, 0}},
      {"Texture/Egg/StencilBase", {255, 255, 255, 0}},
  };
  for (const Case& c : cases) {
    auto p = LoadPicture(c.path);
    ASSERT_TRUE(p) << c.path;
    size_t wrong = 0;
    for (const Pixel& px : p->px) wrong += !(px == c.pixel);
    EXPECT_EQ(wrong, 0u) << c.path;
  }
}

TEST(FixedResources, EverySheetSliceLiesInsideItsPictureWithAUniqueName) {
  const std::string dir = std::string(EGG_RESOURCE_DIR) + "/Texture";
  int sheets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".xml") continue;
    std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ++sheets;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(entry.path().c_str()));
    auto sheet = LoadSheet(name);
    ASSERT_TRUE(sheet) << "slicing file without its picture";
    size_t count = 0;
    for (pugi::xml_node s : doc.child("sheet").children("sprite")) {
      ++count;
      for (const char* a : {"name", "x", "y", "w", "h", "px", "py"}) ASSERT_TRUE(s.attribute(a)) << a;
    }
    EXPECT_EQ(count, sheet->sprites.size()) << "two sprites share a name";
    EXPECT_GT(count, 0u);
    for (const auto& [n, r] : sheet->sprites) {
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= sheet->picture.w &&
                  r.y + r.h <= sheet->picture.h)
          << n;
      EXPECT_TRUE(r.px >= 0 && r.px <= 1 && r.py >= 0 && r.py <= 1) << n;
    }
  }
  EXPECT_GE(sheets, 3);
}

TEST(FixedResources, DataFilesParseWithTheElementsTheirReadersTake) {
  struct Case {
    const char* path;
    const char* child;   // a direct child of the root the reader needs
    const char* attr;    // an attribute that child must carry
  };
  const Case cases[] = {
      {"XML/Shop", "category", "name"},
      {"XML/StartSave", "saveItem", "indexName"},
      {"XML/EggSave0", "Emoticon", "id"},
      {"XML/EggSave1", "Emoticon", "id"},
      {"privacy_policy_ios", "string", "name"},
  };
  for (const Case& c : cases) {
    auto text = eng::Resources::LoadText(c.path);
    ASSERT_TRUE(text) << c.path;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text->c_str())) << c.path;
    pugi::xml_node child = doc.first_child().child(c.child);
    ASSERT_TRUE(child) << c.path << " lacks " << c.child;
    EXPECT_TRUE(child.attribute(c.attr)) << c.path;
  }
}

TEST(FixedResources, PrivacyTextHasABodyALinkAndAnAddressOfOurOwn) {
  auto text = eng::Resources::LoadText("privacy_policy_ios");
  ASSERT_TRUE(text);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text->c_str()));
  std::map<std::string, pugi::xml_node> byName;
  for (pugi::xml_node s : doc.child("resources").children("string")) byName[s.attribute("name").value()] = s;
  ASSERT_TRUE(byName.count("privacy_policy_body_text") && byName.count("privacy_policy_link_text") &&
              byName.count("email") && byName.count("name_of_account"));
  // The body is a single text node, so a reader taking the element's text gets all of it.
  EXPECT_GT(std::string(byName["privacy_policy_body_text"].child_value()).size(), 400u);
  EXPECT_FALSE(byName["privacy_policy_body_text"].first_child().next_sibling());
  std::string link = byName["privacy_policy_link_text"].child("a").child_value();
  EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
  std::string email = byName["email"].child_value();
  EXPECT_NE(email.find('@'), std::string::npos);
  for (const std::string& address : {link, email}) EXPECT_NE(address.find("eggstudio.example.org"), std::string::npos) << address;
}

}  // namespace
}  // namespace restest
