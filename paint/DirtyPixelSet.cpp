// DirtyPixelSet: bit plane with a list of touched words, so emptying costs what was filled.
#include "paint/DirtyPixelSet.h"

#include <algorithm>

#include "platform/log/Log.h"

// Keeps dirty pixels in a bit plane, with a hash set for keys outside it. Add lists a word when
// its first bit is set, so the other methods find set bits without scanning the plane. EnsureSize
// decodes old keys with the old width, then adds them again, which sorts them anew between plane
// and set.
void DirtyPixelSet::EnsureSize(int width, int height) {
  if (width == width_ && height == height_) return;
  std::vector<std::pair<int, int>> keep;
  for (uint32_t w : touched_)
    for (int b = 0; b < 64; ++b)
      if (bits_[w] >> b & 1) {
        uint64_t i = uint64_t(w) * 64 + b;
        keep.emplace_back(int(i % uint64_t(width_)), int(i / uint64_t(width_)));
      }
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  bits_.assign((uint64_t(width_) * height_ + 63) / 64, 0);
  touched_.clear();
  std::unordered_set<uint64_t> old;
  old.swap(outside_);
  count_ = 0;
  // Unpacking through uint32_t brings negative coordinates such as -1 back intact.
  for (uint64_t k : old) Add(int(uint32_t(k >> 32)), int(uint32_t(k)));
  for (auto [x, y] : keep) Add(x, y);
}

bool DirtyPixelSet::ContainsOutside(int x, int y) const { return outside_.count(PackKey(x, y)) != 0; }

void DirtyPixelSet::AddOutside(int x, int y) {
  if (!outside_.insert(PackKey(x, y)).second) return SameKey();
  ++count_;
}

void DirtyPixelSet::Touch(uint32_t word) { touched_.push_back(word); }

void DirtyPixelSet::SameKey() { eng::Log::Warning("Same key already exsist!!!"); }

void DirtyPixelSet::Clear() {
  // Above one word in eight a single fill is used: of 800 words, 101 touched trigger it, 100 do
  // not.
  if (touched_.size() > bits_.size() / 8) {
    std::fill(bits_.begin(), bits_.end(), 0);
  } else {
    for (uint32_t w : touched_) bits_[w] = 0;
  }
  touched_.clear();
  outside_.clear();
  count_ = 0;
}

std::vector<std::string> DirtyPixelSet::Keys() const {
  std::vector<std::string> out;
  out.reserve(count_);
  for (uint32_t w : touched_)
    for (int b = 0; b < 64; ++b)
      if (bits_[w] >> b & 1) {
        uint64_t i = uint64_t(w) * 64 + b;
        out.push_back(KeyText(int(i % uint64_t(width_)), int(i / uint64_t(width_))));
      }
  for (uint64_t k : outside_) out.push_back(KeyText(int(uint32_t(k >> 32)), int(uint32_t(k))));
  // Text order, not numeric: "10_0" comes before "2_0".
  std::sort(out.begin(), out.end());
  return out;
}
