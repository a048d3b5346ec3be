// The painting engine's undo and redo: the last kMaxSteps edits of the colour texture and the
// glitter mask. A step keeps, for each of the two, only the rows it changed, as they were before
// (while undoable) or after (while redoable); undo and redo swap those rows with the buffer's.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "paint/PixelArray.h"

namespace eng {
class Texture2D;
}

class UndoHistory {
 public:
  static constexpr int kMaxSteps = 20;
  enum Layer { kColour = 0, kGlitter = 1 };

  UndoHistory() = default;
  // A copied painting engine paints on textures of its own: its history starts empty.
  UndoHistory(const UndoHistory&) {}
  UndoHistory& operator=(const UndoHistory& other) {
    if (this != &other) Clear();
    return *this;
  }

  // Before an upload overwrites pixels [begin, end) of layer's texture, which still shows the
  // state before the edit: keeps those rows of the step under way that it has not kept yet.
  // finished marks the upload that ends an edit's first stamp or fill (a snapshot-taking one):
  // it starts a new step, unless the step under way is still open and has had no finished upload
  // of this layer (the two textures of one edit share a step). Any step recorded forgets the redo
  // steps; the oldest step goes beyond kMaxSteps.
  void Record(Layer layer, const eng::Texture2D& before, int64_t begin, int64_t end, bool finished);
  // Ends the edit under way: its next finished upload starts a new step. Uploads that are not
  // finished (the drag stamps of a stroke) still add to the last step.
  void Seal() { open_ = false; }
  // A new touch begins: whatever it paints, even a drag that slid onto the egg after a press
  // beside it, is a step of its own.
  void Cut() { open_ = live_ = false; }

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Swaps the last step's rows into the buffers and marks them changed there; the caller uploads.
  // False when there is nothing to undo (or redo).
  bool Undo(std::array<PixelArray*, 2> buffers);
  bool Redo(std::array<PixelArray*, 2> buffers);
  void Clear();

  // Names the state the textures are in: 0 before any step, else the number of the last step done.
  // The same number after undo and redo lead back to a state; each new step takes a new one.
  uint64_t StateId() const { return undo_.empty() ? 0 : undo_.back()->id; }

  int UndoSteps() const { return static_cast<int>(undo_.size()); }
  int RedoSteps() const { return static_cast<int>(redo_.size()); }
  // Pixel bytes held by all steps.
  size_t Bytes() const;

 private:
  // One texture's part of a step: row y's pixels at rows[y] (empty: the step did not change it).
  struct Part {
    int width = 0;
    std::vector<PixelVector> rows;
    size_t keptRows = 0;
    bool finished = false;
  };
  struct Step {
    uint64_t id = 0;
    std::array<Part, 2> parts;
  };
  static bool Swap(Step& step, std::array<PixelArray*, 2> buffers);

  std::deque<std::unique_ptr<Step>> undo_, redo_;
  bool open_ = false;  // the last step may still take its edit's other finished upload
  bool live_ = false;  // the last step is the one being recorded (no undo or redo since)
  uint64_t nextId_ = 1;
};
