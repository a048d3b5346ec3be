// Texture copies are independent textures, down to the GPU side.
#include <gtest/gtest.h>

#include "platform/graphics/Texture2D.h"

using namespace eng;

TEST(TextureTest, CopyHasItsOwnPixelsAndNoSharedGpuSide) {
  Texture2D original(4, 2);
  original.SetPixel32(1, 1, Color32(1, 2, 3, 4));
  original.Apply();
  original.gpuHandle = std::make_shared<int>(7);  // as a backend would after an upload

  Texture2D copy(original);
  Texture2D assigned(1, 1);
  assigned.gpuHandle = std::make_shared<int>(8);
  assigned = original;
  for (Texture2D* t : {&copy, &assigned}) {
    EXPECT_EQ(t->gpuHandle, nullptr);
    EXPECT_EQ(t->GetPixels32(), original.GetPixels32());
    EXPECT_NE(t->GetInstanceID(), original.GetInstanceID());
    t->SetPixel32(1, 1, Color32(9, 9, 9, 9));
  }
  EXPECT_EQ(original.GetPixel32(1, 1), Color32(1, 2, 3, 4));
  EXPECT_NE(original.gpuHandle, nullptr);
  EXPECT_GT(assigned.version(), original.version());  // a backend re-uploads it
}
