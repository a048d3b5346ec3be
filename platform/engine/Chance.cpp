// The one sequence behind Chance: seeded from the system's entropy on first use unless fixed.
#include "platform/engine/Chance.h"

#include <optional>
#include <random>

namespace eng {
namespace {
std::optional<std::mt19937>& Generator() {
  static std::optional<std::mt19937> generator;
  return generator;
}
}  // namespace

uint32_t Chance::Next() {
  auto& g = Generator();
  if (!g) g.emplace(std::random_device{}());
  return static_cast<uint32_t>((*g)());
}

float Chance::Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

void Chance::Seed(uint32_t seed) { Generator().emplace(seed); }

void Chance::Unforeseeable() { Generator().reset(); }

}  // namespace eng
