#pragma once
// Shared waits. A wait holds no per-use state, so any number of routines may await the same one at once and
// per-frame routines allocate nothing:  co_await CachedYields::OneSecond;

#include <map>

#include "engine/core/Routine.h"

enum class WaitTimeType : int {
  OneTenthSecond, PointTwoSecond, PointThreeSecond, PointFourSecond, HalfSecond, PointSixSecond,
  PointSevenSecond, PointEightSecond, PointNineSecond, OneSecond, ThreeSecond
};

class CachedYields {
 public:
  static constexpr engine::WaitForSeconds HalfOneTenthSecond{0.05f};
  static constexpr engine::WaitForSeconds OneTenthSecond{0.1f};
  static constexpr engine::WaitForSeconds HalfPointTwoSecond{0.15f};
  static constexpr engine::WaitForSeconds PointTwoSecond{0.2f};
  static constexpr engine::WaitForSeconds HalfPointThreeSecond{0.25f};
  static constexpr engine::WaitForSeconds PointThreeSecond{0.3f};
  static constexpr engine::WaitForSeconds PointFourSecond{0.4f};
  static constexpr engine::WaitForSeconds HalfSecond{0.5f};
  static constexpr engine::WaitForSeconds PointSixSecond{0.6f};
  static constexpr engine::WaitForSeconds PointSevenSecond{0.7f};
  static constexpr engine::WaitForSeconds PointEightSecond{0.8f};
  static constexpr engine::WaitForSeconds PointNineSecond{0.9f};
  static constexpr engine::WaitForSeconds OneSecond{1.0f};
  static constexpr engine::WaitForSeconds TwoSeconds{2.0f};
  static constexpr engine::WaitForSeconds ThreeSeconds{3.0f};
  static constexpr engine::WaitForSeconds FiveSeconds{5.0f};
  static constexpr engine::WaitForEndOfFrame EndOfFrame{};
  static constexpr engine::WaitForFixedUpdate FixedUpdate{};

  // A wait of the seconds rounded to the nearest 0.05 s (a tie to the even twentieth: 0.125 s is 0.1 s),
  // one shared object per rounded length, kept for the process.
  static const engine::WaitForSeconds& WaitForSeconds(float seconds);
  // The named wait of that length; OneSecond, with a warning, for a value outside WaitTimeType.
  static const engine::WaitForSeconds& GetWaitForSeconds(WaitTimeType type);
  // 0.05, 0.1, 0.15 or 0.2 s with equal odds (staggers monster attacks).
  static const engine::WaitForSeconds& GetRandomWait();

 private:
  static std::map<float, engine::WaitForSeconds>& Cache();
};
