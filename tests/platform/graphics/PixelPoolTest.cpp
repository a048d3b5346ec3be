// The pool of big pixel arrays: copies hold what they were given whether an array was kept or
// not, a kept array is the one the next copy of its size writes into, and what the pool keeps
// stays within its bounds.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/PixelPool.h"

namespace {
using eng::Color32;
using eng::PixelPool;

constexpr size_t kBig = PixelPool::kMinPixels;

std::vector<Color32> Picture(size_t count, uint8_t salt) {
  std::vector<Color32> v(count);
  for (size_t i = 0; i < count; ++i) v[i] = {uint8_t(i), uint8_t(i >> 8), salt, uint8_t(i >> 16)};
  return v;
}

class PixelPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { PixelPool::Clear(); }
  void TearDown() override { PixelPool::Clear(); }
};

TEST_F(PixelPoolTest, AGivenArrayIsTheOneTheNextCopyOfItsSizeFills) {
  const std::vector<Color32> a = Picture(kBig, 1), b = Picture(kBig, 2);
  std::vector<Color32> first = PixelPool::Copy(a.data(), a.size());
  EXPECT_EQ(first, a);
  const Color32* memory = first.data();
  PixelPool::Give(std::move(first));
  EXPECT_EQ(PixelPool::KeptPixels(), kBig);

  std::vector<Color32> other = PixelPool::Copy(b.data(), kBig - 1);  // another size: a fresh array
  EXPECT_EQ(other, std::vector<Color32>(b.begin(), b.end() - 1));
  EXPECT_EQ(PixelPool::KeptPixels(), kBig);
  std::vector<Color32> again = PixelPool::Copy(b.data(), b.size());
  EXPECT_EQ(again.data(), memory);
  EXPECT_EQ(again, b);
  EXPECT_EQ(PixelPool::KeptPixels(), 0u);
}

TEST_F(PixelPoolTest, SmallArraysAndArraysPastTheBoundAreNotKept) {
  struct Case {
    const char* what;
    size_t count;
    int arrays;
    size_t kept;
  } cases[] = {
      {"below the smallest kept size", kBig - 1, 1, 0},
      {"one big array", kBig, 1, kBig},
      {"as many as fit", kBig, int(PixelPool::kMaxPixels / kBig), PixelPool::kMaxPixels},
      {"one more than fit", kBig, int(PixelPool::kMaxPixels / kBig) + 1, PixelPool::kMaxPixels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PixelPool::Clear();
    for (int i = 0; i < c.arrays; ++i) PixelPool::Give(std::vector<Color32>(c.count));
    EXPECT_EQ(PixelPool::KeptPixels(), c.kept);
  }
}

TEST_F(PixelPoolTest, ASharedCopyComesBackWhenItsLastOwnerLetsGo) {
  const std::vector<Color32> a = Picture(kBig, 3);
  auto shared = PixelPool::CopyShared(a.data(), a.size());
  EXPECT_EQ(*shared, a);
  const Color32* memory = shared->data();
  auto second = shared;
  shared.reset();
  EXPECT_EQ(PixelPool::KeptPixels(), 0u);
  second.reset();
  EXPECT_EQ(PixelPool::KeptPixels(), kBig);
  EXPECT_EQ(PixelPool::Copy(a.data(), a.size()).data(), memory);
}

// Arrays prepared ahead wait in the pool; asking again for what is there prepares nothing more.
TEST_F(PixelPoolTest, PreparedArraysWaitInThePool) {
  PixelPool::PrepareAside(kBig, 2);
  PixelPool::PrepareAside(kBig, 2);
  PixelPool::WaitAside();
#ifdef __EMSCRIPTEN__
  EXPECT_EQ(PixelPool::KeptPixels(), 0u);  // no helpers in the page
#else
  EXPECT_EQ(PixelPool::KeptPixels(), 2 * kBig);
  const std::vector<Color32> a = Picture(kBig, 4);
  EXPECT_EQ(PixelPool::Copy(a.data(), a.size()), a);
  EXPECT_EQ(PixelPool::KeptPixels(), kBig);
#endif
  PixelPool::PrepareAside(kBig - 1, 1);  // too small to keep
  PixelPool::WaitAside();
}

}  // namespace
