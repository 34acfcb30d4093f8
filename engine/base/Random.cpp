#include "engine/base/Random.h"

#include <algorithm>

namespace engine {

namespace {
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// SplitMix64 spreads one seed over the four state words; it never yields the all-zero state.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

Random& Random::Global() {
  static Random global;
  return global;
}

void Random::InitState(std::uint64_t seed) { Global().Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  for (auto& word : s_) word = SplitMix64(seed);
}

// xoshiro256**.
std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Unbiased: multiply a 32-bit draw by the span and reject the few draws of the short last stripe.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  std::uint64_t m = (Next() >> 32) * span;
  if (static_cast<std::uint32_t>(m) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(m) < threshold) m = (Next() >> 32) * span;
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps: one correctly rounded division, and 0 and 1 are both reached.
  return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) {
  // Separate steps, each rounded alike everywhere; the clamp keeps rounding from leaving the range.
  const float span = max - min;
  const float offset = span * Value();
  const float result = min + offset;
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

}  // namespace engine
