/*
 * Sets glibc's mmap threshold once per process; later calls, whatever their size, return the first
 * call's result.
 */
#include "engine/base/LargeBlocks.h"

#include <malloc.h>

#include <mutex>

namespace engine {

size_t MapLargeBlocksFrom(size_t bytes) {
  static std::once_flag once;
  static size_t chosen = 0;
  std::call_once(once, [bytes] {
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes)) == 1) chosen = bytes;
  });
  return chosen;
}

}  // namespace engine
