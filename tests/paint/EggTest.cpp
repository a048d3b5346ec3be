// The egg: its face taken from a record (a private copy, "null" sheets read as "EmptyTex") or a
// sprite (one clamped face texture, first size kept), and the absolute tilt of its parent.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "paint/PaintHost.h"
#include "platform/ui/Slider.h"
#include "tests/paint/PaintRig.h"
#include "tests/support/EngineFixture.h"

using namespace painttest;

namespace {

// Replaces the sprite lookup with a table keyed "path|name", so a test decides which faces exist
// and can check exactly what the egg asked for.
class EggTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rig.Build(64);
    // The sprite lookup answers from a small table and remembers what it was asked.
    PaintHost::spriteByName = [this](const std::string& name, const std::string& path) -> eng::SpritePtr {
      // Logged before the search, so a request that finds nothing is recorded too.
      asked.push_back(path + "|" + name);
      auto it = sprites.find(path + "|" + name);
      return it == sprites.end() ? nullptr : it->second;
    };
  }
  void TearDown() override {
    // The lambda holds this fixture's pointer, so it must be gone before the fixture is destroyed;
    // a later lookup would otherwise use a dead object.
    PaintHost::spriteByName = nullptr;
    EngineTest::TearDown();
  }
  // A face sprite of one colour at (2, 3) of a sheet.
  void AddFace(const std::string& path, const std::string& name, Color32 c, int size) {
    // Four extra pixels each way leave a border round the block at (2, 3): for size 8 the sheet is
    // 12 x 12 and the face covers columns 2 to 9 and rows 3 to 10. The border's grey shows up in
    // the comparison if a copy starts at the wrong corner.
    auto sheet = std::make_shared<eng::Texture2D>(size + 4, size + 4);
    sheet->SetPixels32(PixelVector(size_t(size + 4) * (size + 4), Color32{9, 9, 9, 255}));
    for (int y = 3; y < 3 + size; ++y)
      for (int x = 2; x < 2 + size; ++x) sheet->SetPixel32(x, y, c);
    sprites[path + "|" + name] = eng::Sprite::Create(sheet, eng::Rect{2, 3, float(size), float(size)}, {0.5f, 0.5f}, name);
  }
  static EmoticonItem Face(const std::string& sheet, const std::string& id) {
    EmoticonItem e;
    e.materialTextura = sheet;
    e.IdEmoticon(id);
    return e;
  }
  // Reads the material's slot rather than the egg's own field, so tests can check that both refer
  // to the same texture.
  eng::TexturePtr FaceSlot() const { return rig.egg->mat->GetTexture(Egg::kFaceSlot); }

  PaintRig rig;
  std::map<std::string, eng::SpritePtr> sprites;
  std::vector<std::string> asked;
};

TEST_F(EggTest, AFreshEggHasTheNoFaceEntryAndNoFacePicture) {
  EXPECT_EQ(rig.egg->GetEmoItem().IdEmoticon(), "Emoticon_1000");
  EXPECT_EQ(rig.egg->GetEmoItem().materialTextura, "EmptyTex");
  EXPECT_EQ(FaceSlot(), nullptr);
  EXPECT_EQ(rig.egg->teksturaEmoticon, nullptr);
}

TEST_F(EggTest, FaceRecordsAreCopiedAndTheirSheetLookedUpUnderTexture) {
  // Pink has alpha 200, so the comparison also notices a copy that loses transparency.
  const Color32 yellow{250, 220, 0, 255}, pink{250, 100, 150, 200};
  // Both faces are 8 x 8 because one egg serves both cases and its face texture keeps its first
  // size.
  AddFace("Texture/Faces", "Emoticon_12", yellow, 8);
  AddFace("Texture/EmptyTex", "Emoticon_3", pink, 8);
  struct Case { const char* sheet; const char* id; const char* keptSheet; const char* path; Color32 colour; } cases[] = {
      {"Faces", "Emoticon_12", "Faces", "Texture/Faces|Emoticon_12", yellow},
      {"null", "Emoticon_3", "EmptyTex", "Texture/EmptyTex|Emoticon_3", pink},  // "null" reads as EmptyTex
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Forget the previous case's request, since the check below expects exactly one lookup.
    asked.clear();
    EmoticonItem record = Face(c.sheet, c.id);
    rig.egg->SetEmoItem(record);
    EXPECT_EQ(asked, std::vector<std::string>{c.path});
    EXPECT_EQ(rig.egg->GetEmoItem().IdEmoticon(), c.id);
    EXPECT_EQ(rig.egg->GetEmoItem().materialTextura, c.keptSheet);
    ASSERT_EQ(FaceSlot(), rig.egg->teksturaEmoticon);
    EXPECT_EQ(rig.egg->teksturaEmoticon->wrapMode, eng::TextureWrapMode::Clamp);
    EXPECT_EQ(rig.egg->teksturaEmoticon->GetPixels32(), PixelVector(64, c.colour)) << "the sprite's block only";

    // The caller's record changing afterwards leaves the egg's own record alone.
    record.IdEmoticon("Emoticon_77");
    record.materialTextura = "Other";
    EXPECT_EQ(rig.egg->GetEmoItem().IdEmoticon(), c.id);
    EXPECT_EQ(rig.egg->GetEmoItem().materialTextura, c.keptSheet);
  }
  EXPECT_EQ(rig.egg->GetEmoItem().texOffsetX, 3);
}

TEST_F(EggTest, AFaceThatIsNotFoundKeepsThePictureButTakesTheRecord) {
  const Color32 yellow{250, 220, 0, 255};
  AddFace("Texture/Faces", "Emoticon_12", yellow, 8);
  rig.egg->SetEmoItem(Face("Faces", "Emoticon_12"));
  // Emoticon_13 was never added to the table, so the lookup returns null: the record moves on
  // while the yellow pixels stay.
  rig.egg->SetEmoItem(Face("Faces", "Emoticon_13"));
  EXPECT_EQ(rig.egg->GetEmoItem().IdEmoticon(), "Emoticon_13");
  EXPECT_EQ(rig.egg->teksturaEmoticon->GetPixels32(), PixelVector(64, yellow));
  EXPECT_EQ(FaceSlot(), rig.egg->teksturaEmoticon);
}

TEST_F(EggTest, TheFaceTextureKeepsTheSizeOfTheFirstFace) {
  const Color32 yellow{250, 220, 0, 255}, blue{0, 0, 250, 255};
  AddFace("Texture/Faces", "Emoticon_1", yellow, 8);
  AddFace("Texture/Faces", "Emoticon_2", blue, 16);
  rig.egg->SetEmoItem(Face("Faces", "Emoticon_1"));
  const eng::TexturePtr first = rig.egg->teksturaEmoticon;
  rig.egg->SetEmoItem(Face("Faces", "Emoticon_2"));
  // Compares pointers, so a new texture of the same size would fail as well.
  EXPECT_EQ(rig.egg->teksturaEmoticon, first);
  EXPECT_EQ(first->width(), 8);
  EXPECT_EQ(first->height(), 8);
  EXPECT_EQ(FaceSlot(), first);
}

TEST_F(EggTest, TiltIsAbsoluteAndClamped) {
  eng::GameObject* parent = rig.egg->gameObject()->parent();
  // Stop here if there is no parent, because the loop dereferences it.
  ASSERT_NE(parent, nullptr);
  // Slider values and the parent's resulting angle about x.
  struct Case { float value, degrees; } cases[] = {
      {0.0f, 12.0f}, {1.0f, -16.0f}, {0.0f, 12.0f}, {0.5f, -2.0f}, {0.5f, -2.0f}, {1.7f, -16.0f}, {-3.0f, 12.0f},
  };
  // The angle runs linearly from 12 degrees at 0 to -16 at 1, so 0.5 gives 12 - 28 * 0.5 = -2.
  // Values outside the range act as the nearest end: 1.7 gives -16 and -3 gives 12. Going back to
  // 0 and repeating 0.5 would expose a tilt that added to the previous one.
  for (const Case& c : cases) {
    rig.egg->SetVerticalPosition(c.value);
    const eng::Quaternion want = eng::Quaternion::Euler(c.degrees, 0, 0);
    const eng::Quaternion got = parent->transform().localRotation;
    // A quaternion and its negative describe the same rotation, so the test compares the absolute
    // dot product of the two unit quaternions with 1 instead of comparing components.
    const float dot = want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w;
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-6f) << "value " << c.value << ": want " << c.degrees << " degrees";
  }
}

TEST_F(EggTest, TheTiltSliderPassesItsValue) {
  eng::GameObject* parent = rig.egg->gameObject()->parent();
  auto* slider = eng::GameObject::Create("Tilt")->AddComponent<eng::Slider>();
  // The value is set before the call, which takes the slider itself; 1 is the end that gives -16
  // degrees.
  slider->SetValue(1.0f);
  rig.egg->SetVerticalPosition(slider);
  const eng::Quaternion want = eng::Quaternion::Euler(-16.0f, 0, 0);
  const eng::Quaternion got = parent->transform().localRotation;
  // A turn about x has no y or z part, so those two products would be zero and are left out.
  EXPECT_NEAR(std::abs(want.x * got.x + want.w * got.w), 1.0f, 1e-6f);
}

}  // namespace
