// Big pixel arrays kept for the next picture of their size. Fresh memory costs the frame thread a
// page fault for every 4 KB it first touches (milliseconds for a 1024 x 1024 picture), and a
// scene switch lets go of the same sizes it takes again; a helper may also prepare arrays ahead.
// Any thread may give and take.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/math/Color.h"

namespace eng {

struct PixelPool {
  // Arrays of fewer pixels are not kept: their memory is cheap to get again.
  static constexpr size_t kMinPixels = 256 * 1024;
  // At most this many pixels are kept in all (16 MB: the painting engine's four pictures).
  static constexpr size_t kMaxPixels = 4 * 1024 * 1024;

  // An array holding these `count` pixels: a kept array of that size overwritten, else a new copy.
  static std::vector<Color32> Copy(const Color32* pixels, size_t count);
  // The same, shared; the array comes back to the pool when its last owner lets go.
  static std::shared_ptr<std::vector<Color32>> CopyShared(const Color32* pixels, size_t count);
  // Keeps an array that is no longer used, if it is big enough and there is room.
  static void Give(std::vector<Color32>&& pixels);
  // A helper makes sure `arrays` arrays of `count` pixels wait in the pool, their memory touched
  // (none in the page, which has no threads). Returns at once.
  static void PrepareAside(size_t count, int arrays);
  // Waits until the arrays being prepared are in the pool.
  static void WaitAside();
  // Waits for the helpers, then lets go of every kept array.
  static void Clear();
  // Pixels kept now, in all.
  static size_t KeptPixels();
};

}  // namespace eng
