// Sprite lookup by name in a sprite sheet of the app's resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GlobalVariables.h"
#include "platform/graphics/Png.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "tests/support/EngineFixture.h"

namespace {

// Looks sprites up in a small sheet written to a temporary resource folder. SetUp points the
// resource roots at that folder, and TearDown puts the saved roots back. The cache is cleared
// after both changes, so that no sheet loaded from one set of roots answers for the other.
class SpriteLookupTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedRoots = eng::Resources::Roots();
    root = eggtest::MakeTempDir("eggsprites-");
    eng::Files::CreateDirectories(root + "/Texture");
    // One colour is enough for the whole 8 by 4 sheet, since the test tells sprites apart by name
    // and rectangle, not by pixels.
    std::vector<eng::Color32> px(8 * 4, eng::Color32{10, 20, 30, 255});
    const std::vector<uint8_t> png = eng::Png::Encode(px.data(), 8, 4, true);
    eng::Files::WriteBytes(root + "/Texture/Sheet.png", png.data(), png.size());
    eng::Files::WriteText(root + "/Texture/Sheet.xml",
                          "<sheet><sprite name=\"Pattern_1\" x=\"0\" y=\"0\" w=\"4\" h=\"4\"/>"
                          "<sprite name=\"null\" x=\"4\" y=\"0\" w=\"2\" h=\"2\"/>"
                          "<sprite name=\"Pattern_2\" x=\"4\" y=\"2\" w=\"4\" h=\"2\"/></sheet>");
    eng::Resources::SetRoots({root});
    eng::Resources::ClearCache();
  }
  void TearDown() override {
    eng::Resources::SetRoots(savedRoots);
    eng::Resources::ClearCache();
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw, and the engine's own TearDown
    // still runs.
    std::filesystem::remove_all(root, ec);
    EngineTest::TearDown();
  }
  std::vector<std::string> savedRoots;
  std::string root;
};

TEST_F(SpriteLookupTest, FindsByExactNameAndTreatsNullAsNone) {
  // The x offset shows which rectangle was found: 0 for Pattern_1, 4 for Pattern_2. Real offsets
  // are not negative, which leaves -1 free to mean none.
  struct Case { const char* name; const char* sheet; float expectX; };  // expectX < 0: none
  const Case cases[] = {
      {"Pattern_1", "Texture/Sheet", 0},
      {"Pattern_2", "Texture/Sheet", 4},
      {"null", "Texture/Sheet", -1},       // the sheet has one, but "null" means no sprite
      {"pattern_1", "Texture/Sheet", -1},  // exact match only
      {"Pattern_1", "Texture/Missing", -1},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an error logged by an earlier one from counting here.
    eng::LogCapture log;
    eng::SpritePtr s = GlobalVariables::GetSpriteByName(c.name, c.sheet);
    const std::string error = std::string("Ne postoji Sprite sa imenom: ") + c.name + " , u tex : " + c.sheet;
    if (c.expectX < 0) {
      EXPECT_EQ(s, nullptr) << c.name;
      EXPECT_TRUE(log.Contains(eng::LogLevel::Error, error)) << c.name;
    } else {
      ASSERT_NE(s, nullptr) << c.name;
      EXPECT_EQ(s->name, c.name);
      EXPECT_EQ(s->rect.x, c.expectX);
      EXPECT_FALSE(log.Contains(error));
    }
  }
}

}  // namespace
