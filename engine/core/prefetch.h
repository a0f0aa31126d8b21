#pragma once
// A hint that memory is about to be read, for the per-frame walks over many
// objects and components: each step of such a walk follows a pointer to a
// place of its own, and asking for the places a few steps ahead hides the
// wait for memory that every step would otherwise pay.
#include <cstddef>
#include <cstdint>

namespace engine {

// Asks for the cache lines of [p, p + bytes) (nothing for a null p). Only
// a hint: reads nothing, and does nothing where the compiler has no such
// builtin. The addresses are worked out as numbers: they may lie past the
// end of what p points at.
inline void prefetch(const void* p, std::size_t bytes = 64) {
#if defined(__GNUC__) || defined(__clang__)
    if (!p) return;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p);
    for (std::size_t k = 0; k < bytes; k += 64) __builtin_prefetch(reinterpret_cast<const void*>(at + k));
#else
    (void)p;
    (void)bytes;
#endif
}

}  // namespace engine
