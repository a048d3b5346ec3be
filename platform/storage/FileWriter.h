// The data folder's writer: one helper thread that carries out whole-file writes and deletions in
// the order they were handed over, so a frame never waits for a disk's flush and a later file
// (an index) never lands before the earlier ones it names. In the page, which has no threads,
// a job runs at once where it is handed over.
#pragma once
#include <atomic>
#include <functional>
#include <memory>

namespace eng {

class FileWriter {
 public:
  // A job writes (or deletes) and says whether all of it succeeded. It runs on the writer's
  // thread: it may use Files and Log, and what it captures it owns; it must not touch objects of
  // the frame thread.
  using Job = std::function<bool()>;

  // What became of one job; cheap to copy, safe to look at from the frame thread at any time.
  class Ticket {
   public:
    Ticket() = default;  // no job: done, and not ok
    bool done() const { return !state_ || state_->load(std::memory_order_acquire) != kPending; }
    bool ok() const { return state_ && state_->load(std::memory_order_acquire) == kOk; }

    static constexpr int kPending = 0, kOk = 1, kFailed = 2;

   private:
    friend class FileWriter;
    std::shared_ptr<std::atomic<int>> state_;
  };

  static Ticket Submit(Job job);
  // No job waiting or running.
  static bool Idle();
  // Blocks until every job handed over so far has finished (a start's reads, the end of a run,
  // frames that must not depend on the disk's pace).
  static void WaitIdle();
  // Jobs run at once on the caller's thread (a test may ask for it; the page's always do).
  static void SetInline(bool on);
  static bool Inline();
};

}  // namespace eng
