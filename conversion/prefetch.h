#pragma once

// A hint to the processor: bring the cache line at an address in ahead of
// its use. Never changes what a program computes.

#if defined(_MSC_VER)
#include <xmmintrin.h>
#endif

namespace tv {

inline void prefetchForRead(const void* address) {
#if defined(_MSC_VER)
  _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
  __builtin_prefetch(address);
#endif
}

}  // namespace tv
