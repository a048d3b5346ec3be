// Writes the painted colour texture as "seam_demo.png" (in the test's working folder): one stamp
// at column 5 and its 8 copies around the egg, so the wrap at the seam can be looked at.
#include <gtest/gtest.h>

#include "platform/graphics/Png.h"
#include "platform/storage/Files.h"
#include "tests/paint/PaintRig.h"
#include "tests/support/EngineFixture.h"

using namespace painttest;

namespace {

class SeamPictureTest : public eggtest::EngineTest {};

TEST_F(SeamPictureTest, EightCopiesAroundTheSeam) {
  PaintRig rig;
  rig.Build(256);
  rig.farbanje->poludimenzija = 12;
  rig.farbanje->UcitajCetkicu();
  rig.Stamp({5, 128});
  rig.farbanje->UpdateBaseTexture(true);
  const auto& tex = *rig.farbanje->teksturaFarbe;
  EXPECT_EQ(tex.GetPixel32(250, 128), kRed) << "the first copy wraps to the right edge";
  EXPECT_EQ(tex.GetPixel32(5 + 32 * 3, 128), kRed);
  auto bytes = eng::Png::Encode(tex.data(), tex.width(), tex.height(), true);
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(eng::Files::WriteBytes("seam_demo.png", bytes.data(), bytes.size()));
}

}  // namespace
