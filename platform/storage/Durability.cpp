// Commit numbering and the flusher's reports.
#include "platform/storage/Durability.h"

#include <algorithm>
#include <mutex>

namespace eng {
namespace {
struct State {
  uint64_t committed = 0;
  uint64_t settled = 0;  // every commit up to here was stored or failed
  uint64_t stored = 0;   // every commit up to here is stored
  Durability::Flusher flusher;
  // Commits come from the file writer's thread as well as the frame thread.
  std::mutex lock;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

uint64_t Durability::NoteCommit() {
  State& s = S();
  Flusher flusher;
  uint64_t n = 0;
  {
    std::lock_guard hold(s.lock);
    n = ++s.committed;
    if (s.flusher) flusher = s.flusher;
    else s.settled = s.stored = n;
  }
  // Told outside the lock: a flusher may settle at once.
  if (flusher) flusher(n);
  return n;
}

uint64_t Durability::LastCommit() {
  std::lock_guard hold(S().lock);
  return S().committed;
}
bool Durability::Settled(uint64_t mark) {
  std::lock_guard hold(S().lock);
  return S().settled >= mark;
}
bool Durability::Stored(uint64_t mark) {
  std::lock_guard hold(S().lock);
  return S().stored >= mark;
}

void Durability::SetFlusher(Flusher flusher) {
  std::lock_guard hold(S().lock);
  S().flusher = std::move(flusher);
}

void Durability::Settle(uint64_t upTo, bool ok) {
  State& s = S();
  std::lock_guard hold(s.lock);
  upTo = std::min(upTo, s.committed);
  s.settled = std::max(s.settled, upTo);
  // A later store copies everything still in memory, so it also stores what an earlier one lost.
  if (ok) s.stored = std::max(s.stored, upTo);
}

}  // namespace eng
