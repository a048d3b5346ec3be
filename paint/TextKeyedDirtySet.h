// The dirty-pixel set in its plain form, a map from the text key column + "_" + row to 'd'.
// Kept as the reference that DirtyPixelSet must match, and as the baseline of its benchmark.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/log/Log.h"

class TextKeyedDirtySet {
 public:
  void EnsureSize(int, int) {}
  bool Contains(int x, int y) const { return dic.count(Key(x, y)) != 0; }
  void Add(int x, int y) {
    if (!dic.emplace(Key(x, y), 'd').second) eng::Log::Warning("Same key already exsist!!!");
  }
  void Clear() { dic.clear(); }
  size_t Count() const { return dic.size(); }
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    for (auto& [k, v] : dic) out.push_back(k);
    return out;  // std::map keeps them sorted
  }
  static std::string Key(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

  std::map<std::string, char> dic;
};
