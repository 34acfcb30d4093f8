#pragma once
// Packs a damage (a large number) into one ranking value: five decimals of the mantissa plus the exponent
// (capped at 2147) in millions. 1.234567e15 packs to 15,123,456 and unpacks to 1.23456e15.

#include <cstdint>

#include "engine/base/BigDouble.h"

class DamageScoreUtil {
 public:
  // The packed score; 0 for a damage below 1 (or not a number), whose negative exponent would pack below 0.
  static int64_t Compress(const engine::BigDouble& damage);
  static engine::BigDouble Decompress(int64_t score);  // mantissa (score mod 1e6) / 1e5, exponent score / 1e6
  static engine::BigDouble Decompress(int score);
  // The damage cut to what a ranking can hold (compressed, then decompressed).
  static engine::BigDouble Decompress(const engine::BigDouble& damage);
};
