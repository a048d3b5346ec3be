// The pool of big pixel arrays: kept arrays by size under one lock; the helpers preparing arrays
// are waited for before the pool is cleared.
#include "platform/graphics/PixelPool.h"

#include <algorithm>
#include <future>
#include <mutex>

namespace eng {
namespace {
struct Pool {
  std::mutex lock;
  std::vector<std::vector<Color32>> kept;
  size_t keptPixels = 0;
  size_t preparing = 0;               // pixels helpers are preparing
  std::vector<size_t> preparingSizes;  // one entry an array being prepared
  std::vector<std::future<void>> helpers;
};

// Never destroyed: a texture let go during the exit may still give its pixels back.
Pool& P() {
  static Pool* pool = new Pool;
  return *pool;
}

// A kept array of exactly `count` pixels, or an empty one.
std::vector<Color32> TakeKept(size_t count) {
  Pool& p = P();
  std::lock_guard hold(p.lock);
  auto it = std::find_if(p.kept.begin(), p.kept.end(), [count](const auto& v) { return v.size() == count; });
  if (it == p.kept.end()) return {};
  std::vector<Color32> v = std::move(*it);
  p.kept.erase(it);
  p.keptPixels -= count;
  return v;
}
}  // namespace

std::vector<Color32> PixelPool::Copy(const Color32* pixels, size_t count) {
  std::vector<Color32> v = TakeKept(count);
  if (v.size() != count) return std::vector<Color32>(pixels, pixels + count);
  std::copy_n(pixels, count, v.begin());
  return v;
}

std::shared_ptr<std::vector<Color32>> PixelPool::CopyShared(const Color32* pixels, size_t count) {
  return std::shared_ptr<std::vector<Color32>>(new std::vector<Color32>(Copy(pixels, count)), [](std::vector<Color32>* v) {
    Give(std::move(*v));
    delete v;
  });
}

void PixelPool::Give(std::vector<Color32>&& pixels) {
  const size_t count = pixels.size();
  if (count < kMinPixels || pixels.capacity() != count) return;
  Pool& p = P();
  std::lock_guard hold(p.lock);
  if (p.keptPixels + p.preparing + count > kMaxPixels) return;
  p.kept.push_back(std::move(pixels));
  p.keptPixels += count;
}

void PixelPool::PrepareAside(size_t count, int arrays) {
#ifndef __EMSCRIPTEN__
  if (count < kMinPixels) return;
  Pool& p = P();
  std::lock_guard hold(p.lock);
  const size_t have =
      static_cast<size_t>(std::count_if(p.kept.begin(), p.kept.end(), [count](const auto& v) { return v.size() == count; }) +
                          std::count(p.preparingSizes.begin(), p.preparingSizes.end(), count));
  for (size_t n = have; n < static_cast<size_t>(std::max(0, arrays)); ++n) {
    if (p.keptPixels + p.preparing + count > kMaxPixels) break;
    p.preparing += count;
    p.preparingSizes.push_back(count);
    p.helpers.push_back(std::async(std::launch::async, [count] {
      std::vector<Color32> v(count);  // cleared: every page touched here, not on the frame thread
      Pool& pool = P();
      std::lock_guard done(pool.lock);
      pool.preparing -= count;
      pool.preparingSizes.erase(std::find(pool.preparingSizes.begin(), pool.preparingSizes.end(), count));
      pool.kept.push_back(std::move(v));
      pool.keptPixels += count;
    }));
  }
#else
  (void)count;
  (void)arrays;
#endif
}

void PixelPool::WaitAside() {
  Pool& p = P();
  std::vector<std::future<void>> helpers;
  {
    std::lock_guard hold(p.lock);
    helpers.swap(p.helpers);
  }
  for (auto& h : helpers) h.wait();
}

void PixelPool::Clear() {
  WaitAside();
  Pool& p = P();
  std::lock_guard hold(p.lock);
  p.kept.clear();
  p.keptPixels = 0;
}

size_t PixelPool::KeptPixels() {
  Pool& p = P();
  std::lock_guard hold(p.lock);
  return p.keptPixels;
}

}  // namespace eng
