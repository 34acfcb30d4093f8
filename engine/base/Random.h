#pragma once
// The game's one seeded source of randomness: xoshiro256** seeded through SplitMix64, with its own
// mapping to ranges, so a seed gives the same sequence on every machine and standard library.
//
// Conventions: integer Range is max-exclusive, float Range is max-inclusive, Value is in [0, 1].

#include <cstdint>

namespace engine {

class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x1D1E0CA75ull;  // the global source before InitState

  explicit Random(std::uint64_t seed = kDefaultSeed);  // an own source (tests, tools)

  static Random& Global();                  // the source the game draws from
  static void InitState(std::uint64_t seed);  // reseeds the global source (--seed)

  void Seed(std::uint64_t seed);  // restarts this source's sequence
  std::uint64_t Next();           // the next raw 64 bits

  int Range(int min, int max);          // in [min, max); min when max <= min
  float Range(float min, float max);    // in [min, max], also when min > max
  float Value();                        // in [0, 1], both ends reachable

 private:
  std::uint64_t s_[4];
};

}  // namespace engine
