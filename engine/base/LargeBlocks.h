#pragma once
// Where large freed blocks go: glibc raises its mmap threshold each time a large block is freed, so the
// large blocks of later work come from the heap and stay with the process once freed. A fixed threshold
// hands blocks from that size on back to the system when freed, so memory follows what is alive.
//
// The setting is the process's, so the first caller's size holds: the game sets it as its runtime starts,
// and the server it may run in-process keeps the game's; a server on its own sets its own.

#include <cstddef>

namespace engine {

// Blocks of `bytes` and more are mapped on their own. Returns the size in force after the call (0 when the
// allocator takes no such setting, as under the address sanitizer).
size_t MapLargeBlocksFrom(size_t bytes);

}  // namespace engine
