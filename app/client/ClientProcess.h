#pragma once
// The window the client presents in and the allocator's settings of its process, shared by the
// executable and the benchmarks that measure it.
#include <malloc.h>

#include "platform/render/backend/GlDevice.h"

namespace client {

// Fixed thresholds for the allocator, set before the client allocates much. Left to adapt, the first
// large block freed (a decoded picture, a texture's pixel copy, 1-5 MB) raises them to its size, and
// from then on the heap keeps such blocks and up to twice that free at its top, 6-10 MB the map never
// uses again. Blocks of 256 KiB and more are mapped apart and go back when freed; the top is given back
// past 8 MiB, well over what a frame allocates and frees, so that frames do not grow and shrink it.
// Threads other than the main one share one arena: each of the dozen a thread would otherwise get
// keeps its own free memory (about 128 KiB each), and those threads allocate little.
inline void SetAllocatorThresholds() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 2);
}

// The client's window at the logical screen's size. Every frame is drawn into the screen target, which
// has a depth buffer of its own, and only blitted to the window: the window keeps no depth buffer.
render::WindowOptions ClientWindowOptions(int width, int height, bool headless);

}  // namespace client
