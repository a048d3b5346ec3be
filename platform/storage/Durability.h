// Whether committed files have reached lasting storage. On the desktop a file is lasting when its
// write returns (fsync and rename). In the browser the files live in memory until the page's store
// has copied them, which finishes later: a flusher is installed that starts that copy and reports
// back. Commits are numbered; a caller keeps the number of its last commit and asks about it.
#pragma once
#include <cstdint>
#include <functional>

namespace eng {

struct Durability {
  // Called by Files after each committed write or deletion; returns the commit's number.
  static uint64_t NoteCommit();
  // The number of the last commit so far (0 before any).
  static uint64_t LastCommit();
  // True once every commit up to `mark` has either been stored or failed to be.
  static bool Settled(uint64_t mark);
  // True once every commit up to `mark` is in lasting storage.
  static bool Stored(uint64_t mark);

  // The flusher is told the number of each new commit; it later reports through Settle that all
  // commits up to a number were stored (ok) or not. Without one, a commit is stored at once.
  using Flusher = std::function<void(uint64_t commit)>;
  static void SetFlusher(Flusher flusher);
  static void Settle(uint64_t upTo, bool ok);
};

}  // namespace eng
