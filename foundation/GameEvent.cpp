#include "foundation/GameEvent.h"

namespace game_event_detail {
uint64_t NextSubscriptionId() {
  static uint64_t next = 0;  // main thread only, like every raise
  return ++next;
}
}  // namespace game_event_detail
