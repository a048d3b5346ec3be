// The engine's own loaders read what the build made: every catalogue sprite through the sheet
// loader (rows from the bottom) shows exactly the pixels of the PNG (rows from the top), and the
// pictures and sounds the scenes load by path come back whole.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "ResourceFiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture2D.h"
#include "platform/resources/Resources.h"

namespace restest {
namespace {

eng::SpritePtr SpriteNamed(const std::string& sheet, const std::string& name) {
  for (const eng::SpritePtr& s : eng::Resources::LoadAll<eng::Sprite>("Texture/" + sheet))
    if (s && s->name == name) return s;
  return nullptr;
}

TEST(EngineLoader, EveryCatalogueSpriteMatchesItsPicturePixelForPixel) {
  auto file = Find("XML/Shop", ".xml");
  ASSERT_TRUE(file);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(file->c_str()));
  int checked = 0;
  for (pugi::xml_node cat : doc.first_child().children("category"))
    for (pugi::xml_node e : cat.children()) {
      if (!e.attribute("materialTextura")) continue;
      std::string id = e.attribute("id").value(), sheetName = e.attribute("materialTextura").value();
      SCOPED_TRACE(id);
      eng::SpritePtr sprite = SpriteNamed(sheetName, id);
      ASSERT_TRUE(sprite) << "the engine finds no sprite " << id << " in Texture/" << sheetName;
      auto sheet = LoadSheet(sheetName);
      ASSERT_TRUE(sheet);
      Picture expected = sheet->Cut(id);
      ASSERT_EQ(int(sprite->rect.width), expected.w);
      ASSERT_EQ(int(sprite->rect.height), expected.h);
      std::vector<eng::Color> got = sprite->texture->GetPixels(int(sprite->rect.x), int(sprite->rect.y), expected.w, expected.h);
      ASSERT_EQ(got.size(), expected.px.size());
      size_t wrong = 0;
      for (int y = 0; y < expected.h; ++y)
        for (int x = 0; x < expected.w; ++x) {
          eng::Color32 g(got[size_t(y) * expected.w + x]);
          const Pixel& want = expected.at(x, expected.h - 1 - y);  // engine rows count from the bottom
          wrong += g.a != want.a || (want.a > 0 && (g.r != want.r || g.g != want.g || g.b != want.b));
        }
      EXPECT_EQ(wrong, 0u);
      ++checked;
    }
  EXPECT_GE(checked, 60);
}

TEST(EngineLoader, PicturesAndSoundsLoadByPath) {
  for (const char* path : {"Texture/Egg/MainTexStart", "Texture/Egg/GlitterMaskStart", "Texture/Egg/StencilBase",
                           "Texture/Egg/StencilBrushPreview", "Texture/Backgrounds/Meadow", "Designs/MainTex0"}) {
    auto tex = eng::Resources::Load<eng::Texture2D>(path);
    ASSERT_TRUE(tex) << path;
    EXPECT_GT(tex->width(), 0) << path;
  }
  // the stencil's base picture keeps its exact closed-and-invisible value through the decoder
  auto base = eng::Resources::Load<eng::Texture2D>("Texture/Egg/StencilBase");
  ASSERT_TRUE(base);
  EXPECT_EQ(base->GetPixel32(0, 0), eng::Color32(255, 255, 255, 0));
  EXPECT_EQ(base->GetPixel32(1023, 1023), eng::Color32(255, 255, 255, 0));
  for (const char* path : {"Audio/Click", "Audio/ClickNext", "Audio/Money", "Audio/MusicMenu", "Audio/MusicDecorate"}) {
    auto clip = eng::Resources::Load<eng::AudioClip>(path);
    ASSERT_TRUE(clip) << path;
    EXPECT_GT(clip->length(), 0.05f) << path;
  }
}

}  // namespace
}  // namespace restest
