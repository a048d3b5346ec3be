// The sums the grown-up gate asks: a + b with a two-digit answer (10 .. 28), so that tapping
// digits at random passes about once in a hundred tries. A small generator of its own, so that a
// seeded session (EGG_GATE_SEED) asks the same sums wherever it is replayed.
#pragma once
#include <cstdint>

struct GateSum {
  int a = 0, b = 0;
  int Answer() const { return a + b; }
};

// Advances state and gives the next sum.
inline GateSum NextGateSum(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  GateSum s{3 + static_cast<int>(state % 17), 2 + static_cast<int>((state >> 8) % 8)};
  if (s.Answer() < 10) s.a += 10;
  return s;
}
