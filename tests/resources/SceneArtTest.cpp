// The art the two scenes wire by name: interface sprites, language badges, background pictures
// and their buttons. A renamed or lost sprite fails here, not as a blank control at run time.
#include <gtest/gtest.h>

#include "ResourceFiles.h"

namespace restest {
namespace {

// One sheet under Texture/ and the sprite names that must be found in it.
struct SheetCase {
  const char* sheet;
  std::vector<std::string> sprites;
};

// Keeps the order of the names and leaves the given list as it is, so one list can serve several
// prefixes.
std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& n : names) out.push_back(prefix + n);
  return out;
}

// Each name stands for two sprites, one with Btn_ and one with Icon_, so a name added here needs
// both in the Interface sheet.
const std::vector<std::string> kIconNames = {
    "Play", "Gallery", "Options", "SoundOn", "SoundOff", "Languages", "Rate", "Privacy", "Home", "Next",
    "Back", "Undo", "Save", "Share", "Close", "Load", "Delete", "Brush", "Pattern", "Sticker", "Face",
    "Background", "MirrorLR", "MirrorUD", "StencilFill", "Dye", "Yes", "No", "Tilt", "Plus"};
// Used for two things: the sprite names in the BackgroundButtons sheet and the file names under
// Texture/Backgrounds. A new background therefore needs a button and a picture of the same name.
const std::vector<std::string> kBackgrounds = {"Meadow", "Sky", "WoodTable", "Pastel", "SpringFlowers", "Dots",
                                               "Twilight"};

TEST(SceneArt, EverySpriteTheScenesNameIsInItsSheet) {
  std::vector<std::string> interface = Prefixed("Btn_", kIconNames);
  for (const std::string& n : Prefixed("Icon_", kIconNames)) interface.push_back(n);
  // These names are complete as they stand and get no prefix, since they have no Btn_ and Icon_
  // pair.
  for (const char* n : {"Btn_ScaleX1", "Btn_ScaleX2", "Btn_Band1", "Btn_Band2", "Btn_Band3", "Btn_Band4", "Btn_Band5",
                        "Btn_Band6", "Btn_Band7", "Btn_Band8", "Button_Round", "Button_Pill_Pink", "Button_Pill_Mint",
                        "Button_Pill_Sky", "Panel", "Panel_Header", "ListItem", "ListItem_Selected", "Slider_Track",
                        "Slider_Fill", "Slider_Handle", "Slider_Step", "Swatch", "Swatch_Glitter", "Swatch_Ring",
                        "Loading", "Logo", "White"})
    interface.push_back(n);
  const SheetCase cases[] = {
      {"Interface", interface},
      {"Languages", {"_eng", "_srb", "_ru", "_zh", "_jp", "_el", "_ar", "_pl", "_tr", "_ko", "_de", "_fr", "_es",
                     "_it", "_pt"}},
      {"BackgroundButtons", kBackgrounds},
  };
  for (const SheetCase& c : cases) {
    auto sheet = LoadSheet(c.sheet);
    ASSERT_TRUE(sheet) << c.sheet;
    for (const std::string& n : c.sprites) {
      auto it = sheet->sprites.find(n);
      // Has to come before Cut, which throws for a missing name. An assertion that fails here ends
      // the whole test, so later sprites and sheets go unchecked until this one is put right.
      ASSERT_NE(it, sheet->sprites.end()) << n << " not in " << c.sheet;
      // nothing drawn at all would be a blank control
      Picture p = sheet->Cut(n);
      int visible = 0;
      // Counts only pixels that are nearly opaque, so a faint shadow or glow alone does not pass
      // for a drawn control.
      for (const Pixel& px : p.px) visible += px.a > 200;
      // More than one pixel in fifty must be visible: a sprite of 100 by 100 needs at least 201.
      EXPECT_GT(visible, int(p.px.size()) / 50) << n << " is almost empty";
    }
  }
}

// Reads the full pictures, not their buttons, and wants exactly 540 by 960 pixels.
TEST(SceneArt, EveryBackgroundIsAnOpaquePortraitPicture) {
  for (const std::string& name : kBackgrounds) {
    auto p = LoadPicture("Texture/Backgrounds/" + name);
    ASSERT_TRUE(p) << name;
    EXPECT_EQ(p->w, 540) << name;
    EXPECT_EQ(p->h, 960) << name;
    size_t seeThrough = 0;
    // Any alpha below 255 counts, so a single pixel at 254 fails the picture.
    for (const Pixel& px : p->px) seeThrough += px.a != 255;
    EXPECT_EQ(seeThrough, 0u) << name;
  }
}

}  // namespace
}  // namespace restest
