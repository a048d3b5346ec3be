// Sheet "Patterns": sprite "Pattern_<n>" in grid cell n (8 columns, 128 x 128 cells, rows from
// the top), and its list thumbnail "ThumbPattern_<n>" in the cell n after the patterns (rounded up to a full row).
#include "Jobs.h"
#include "Patterns.h"
#include "Sheet.h"

namespace art {

constexpr uint32_t kPatternInk = 0x8E3B6E;

void JobPatterns(const JobContext& ctx) {
  std::vector<GridEntry> entries;
  const int thumbsFrom = (PatternCount() + 7) / 8 * 8;
  for (int i = 0; i < PatternCount(); ++i)
    entries.push_back({{"Pattern_" + std::to_string(i), PatternPicture(i, kPatternInk)}, i});
  for (int i = 0; i < PatternCount(); ++i)
    entries.push_back({{"ThumbPattern_" + std::to_string(i), PatternThumb(i)}, thumbsFrom + i});
  WriteGridSheet(ctx.out + "/Texture", "Patterns", std::move(entries), SheetLayout{});
}

}  // namespace art
