#include "foundation/CachedYields.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"

std::map<float, engine::WaitForSeconds>& CachedYields::Cache() {
  static std::map<float, engine::WaitForSeconds> cache;  // map nodes never move: handed-out references stay valid
  return cache;
}

const engine::WaitForSeconds& CachedYields::WaitForSeconds(float seconds) {
  // rint rounds a tie to the even integer in the default rounding mode. NaN would break the map's order;
  // it waits no time instead.
  float key = std::isnan(seconds) ? 0.0f : std::rint(seconds * 20.0f) / 20.0f;
  if (key == 0.0f) key = 0.0f;  // -0 and 0 are one entry
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, engine::WaitForSeconds(key)).first;
  return it->second;
}

const engine::WaitForSeconds& CachedYields::GetWaitForSeconds(WaitTimeType type) {
  static const engine::WaitForSeconds* const byType[] = {
      &OneTenthSecond,   &PointTwoSecond,   &PointThreeSecond, &PointFourSecond, &HalfSecond,  &PointSixSecond,
      &PointSevenSecond, &PointEightSecond, &PointNineSecond,  &OneSecond,       &ThreeSeconds};
  const int index = static_cast<int>(type);
  if (index >= 0 && index < static_cast<int>(std::size(byType))) return *byType[index];
  engine::Log::Warning(engine::Format("[CachedYields] Unhandled WaitTimeType: {0}. Returning OneSecond.", index));
  return OneSecond;
}

const engine::WaitForSeconds& CachedYields::GetRandomWait() {
  static const engine::WaitForSeconds* const choices[] = {&HalfOneTenthSecond, &OneTenthSecond, &HalfPointTwoSecond,
                                                          &PointTwoSecond};
  return *choices[engine::Random::Global().Range(0, 4)];
}
