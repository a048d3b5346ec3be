// UndoHistory: rows kept per step and swapped back and forth.
#include "paint/UndoHistory.h"

#include <algorithm>

#include "platform/graphics/Texture2D.h"

// Undo and redo share one stored copy of each changed row. Record copies rows out of the texture
// before an upload overwrites them, so it has to run before that upload. Undo and Redo let Swap
// exchange the rows with the painting buffers, then move the step to the other list, where it
// holds what the reverse move needs. open_ and live_ decide whether an upload joins the last step
// or starts a new one.
void UndoHistory::Record(Layer layer, const eng::Texture2D& before, int64_t begin, int64_t end, bool finished) {
  const int w = before.width(), h = before.height();
  if (w <= 0 || h <= 0) return;
  // A finished colour upload followed by a finished glitter upload gives one step; a second
  // finished colour upload starts another.
  const bool join = live_ && !undo_.empty() && (!finished || (open_ && !undo_.back()->parts[layer].finished));
  if (!join) {
    undo_.push_back(std::make_unique<Step>());
    undo_.back()->id = nextId_++;
    if (static_cast<int>(undo_.size()) > kMaxSteps) undo_.pop_front();
    live_ = true;
  }
  redo_.clear();
  if (finished) open_ = true;
  Part& part = undo_.back()->parts[layer];
  part.finished |= finished;
  // Rows kept at another width would not line up with the new ones, so the part starts over.
  if (part.rows.empty() || part.width != w) {
    part.rows.assign(static_cast<size_t>(h), {});
    part.width = w;
    part.keptRows = 0;
  }
  begin = std::max<int64_t>(begin, 0);
  end = std::min<int64_t>(end, static_cast<int64_t>(w) * h);
  if (begin >= end) return;
  // end is exclusive: with w = 100, pixels 250 to 400 touch rows 2 and 3, not row 4.
  const int first = static_cast<int>(begin / w), last = static_cast<int>((end - 1) / w);
  for (int y = first; y <= last; ++y) {
    PixelVector& row = part.rows[static_cast<size_t>(y)];
    if (!row.empty()) continue;  // already holds this row as it was before the step
    const eng::Color32* src = before.data() + static_cast<size_t>(y) * w;
    row.assign(src, src + w);
    ++part.keptRows;
  }
}

bool UndoHistory::Swap(Step& step, std::array<PixelArray*, 2> buffers) {
  for (size_t l = 0; l < 2; ++l) {
    Part& part = step.parts[l];
    PixelArray* buffer = buffers[l];
    if (part.keptRows == 0 || !buffer) continue;
    const int w = part.width;
    // A buffer of another shape than the step's texture cannot take its rows.
    if (buffer->rowWidth() != w || buffer->size() != part.rows.size() * static_cast<size_t>(w)) continue;
    int first = -1, last = -1;
    for (size_t y = 0; y < part.rows.size(); ++y) {
      PixelVector& row = part.rows[y];
      if (row.empty()) continue;
      std::swap_ranges(row.begin(), row.end(), buffer->data() + y * w);
      if (first < 0) first = static_cast<int>(y);
      last = static_cast<int>(y);
    }
    // One range covers the first to the last swapped row, untouched rows between them included:
    // rows 2 and 5 at width 100 mark pixels 200 to 600.
    buffer->MarkChanged(static_cast<int64_t>(first) * w, static_cast<int64_t>(last + 1) * w);
  }
  return true;
}

bool UndoHistory::Undo(std::array<PixelArray*, 2> buffers) {
  if (undo_.empty()) return false;
  // With live_ off, the next Record starts a step of its own instead of adding rows to an older
  // one.
  open_ = live_ = false;
  Swap(*undo_.back(), buffers);
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  return true;
}

bool UndoHistory::Redo(std::array<PixelArray*, 2> buffers) {
  if (redo_.empty()) return false;
  open_ = live_ = false;
  Swap(*redo_.back(), buffers);
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  return true;
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
  open_ = live_ = false;
}

size_t UndoHistory::Bytes() const {
  size_t bytes = 0;
  for (const auto* steps : {&undo_, &redo_})
    for (const auto& step : *steps)
      for (const Part& part : step->parts) bytes += part.keptRows * static_cast<size_t>(part.width) * sizeof(eng::Color32);
  return bytes;
}
