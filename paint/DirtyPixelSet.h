// The dirty-pixel set: texture pixels that have had their one partial (half-open stencil) blend
// since the stencil, pattern or paint colour last changed. It behaves as a map of the text keys
// column + "_" + row: one bit per pixel of the texture, plus a small side set for keys outside it.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class DirtyPixelSet {
 public:
  DirtyPixelSet() = default;

  // Lays the bit plane out for a width x height texture; keys already present are kept.
  void EnsureSize(int width, int height);

  bool Contains(int x, int y) const {
    if (!InPlane(x, y)) return ContainsOutside(x, y);
    const uint64_t i = uint64_t(x) + uint64_t(y) * uint64_t(width_);
    return bits_[i >> 6] >> (i & 63) & 1;
  }
  // Adds the key; a key already present logs "Same key already exsist!!!" and changes nothing.
  // (The common case is inline and small: the blend calls it for every copy of every pixel.)
  __attribute__((always_inline)) void Add(int x, int y) {
    if (!InPlane(x, y)) return AddOutside(x, y);
    const uint64_t i = uint64_t(x) + uint64_t(y) * uint64_t(width_);
    uint64_t& word = bits_[i >> 6];
    const uint64_t bit = uint64_t(1) << (i & 63);
    if (word & bit) return SameKey();
    if (word == 0) Touch(uint32_t(i >> 6));
    word |= bit;
    ++count_;
  }
  void Clear();
  size_t Count() const { return count_; }
  // The keys as their texts, sorted (for checks and diagnostics).
  std::vector<std::string> Keys() const;

  static std::string KeyText(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

 private:
  bool InPlane(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool ContainsOutside(int x, int y) const;
  void AddOutside(int x, int y);
  static void SameKey();
  void Touch(uint32_t word);
  static uint64_t PackKey(int x, int y) { return uint64_t(uint32_t(x)) << 32 | uint32_t(y); }

  int width_ = 0, height_ = 0;
  std::vector<uint64_t> bits_;        // bit (x + y * width) of the plane
  std::vector<uint32_t> touched_;     // words with a bit set, for a cheap Clear
  std::unordered_set<uint64_t> outside_;
  size_t count_ = 0;
};
