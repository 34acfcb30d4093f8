#pragma once
// The hero's stat recompute as the growth screens ask for it. A purchase refreshes every enabled upgrade
// slot through one broadcast, and each slot's refresh recomputes the stats; inside a shared pass opened
// right after a recompute those refreshes reuse it, since nothing they read changes in between.

namespace GrowthStats {
void Recompute();  // StatData.Init, unless a shared pass is open

// While alive, Recompute does nothing: the caller has just recomputed and only refreshes follow.
class SharedPass {
 public:
  SharedPass();
  ~SharedPass();
  SharedPass(const SharedPass&) = delete;
  SharedPass& operator=(const SharedPass&) = delete;
};
}  // namespace GrowthStats
