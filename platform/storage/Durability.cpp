// Commit numbering and the flusher's reports.
#include "platform/storage/Durability.h"

#include <algorithm>

namespace eng {
namespace {
struct State {
  uint64_t committed = 0;
  uint64_t settled = 0;  // every commit up to here was stored or failed
  uint64_t stored = 0;   // every commit up to here is stored
  Durability::Flusher flusher;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

uint64_t Durability::NoteCommit() {
  State& s = S();
  const uint64_t n = ++s.committed;
  if (s.flusher) s.flusher(n);
  else s.settled = s.stored = n;
  return n;
}

uint64_t Durability::LastCommit() { return S().committed; }
bool Durability::Settled(uint64_t mark) { return S().settled >= mark; }
bool Durability::Stored(uint64_t mark) { return S().stored >= mark; }

void Durability::SetFlusher(Flusher flusher) { S().flusher = std::move(flusher); }

void Durability::Settle(uint64_t upTo, bool ok) {
  State& s = S();
  upTo = std::min(upTo, s.committed);
  s.settled = std::max(s.settled, upTo);
  // A later store copies everything still in memory, so it also stores what an earlier one lost.
  if (ok) s.stored = std::max(s.stored, upTo);
}

}  // namespace eng
