#pragma once
// What a stretch of frames asks of the heap and of locks, counted on the
// thread that runs them: every malloc, calloc, realloc and aligned
// allocation (operator new goes through malloc) and every
// pthread_mutex_lock (std::mutex, SQLite's mutexes). The program's own
// definitions stand in front of the C library's and pass each call on.
//
// Include this in one source file of a program only (it defines the C
// library's entry points). Under AddressSanitizer, whose runtime defines
// them itself, nothing is counted and available() is false.
//
//   frame_counts::Counting on;   // counts this thread's calls while it lives
//   world.step(dt);
//   frame_counts::allocations(), frame_counts::locks()
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define COOKERY_FRAME_COUNTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COOKERY_FRAME_COUNTS 0
#endif
#endif
#ifndef COOKERY_FRAME_COUNTS
#define COOKERY_FRAME_COUNTS 1
#endif

#if COOKERY_FRAME_COUNTS
#include <dlfcn.h>
#include <pthread.h>
#endif

namespace frame_counts {

namespace detail {
inline thread_local bool counting = false;
inline thread_local uint64_t allocations = 0;
inline thread_local uint64_t locks = 0;
}  // namespace detail

constexpr bool available() { return COOKERY_FRAME_COUNTS != 0; }
inline uint64_t allocations() { return detail::allocations; }
inline uint64_t locks() { return detail::locks; }

// Counts this thread's allocations and locks while it lives.
class Counting {
public:
    Counting() : was_(detail::counting) { detail::counting = true; }
    ~Counting() { detail::counting = was_; }
    Counting(const Counting&) = delete;
    Counting& operator=(const Counting&) = delete;

private:
    bool was_;
};

}  // namespace frame_counts

#if COOKERY_FRAME_COUNTS
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

namespace {
inline void counted_allocation() {
    if (frame_counts::detail::counting) ++frame_counts::detail::allocations;
}
using LockFn = int (*)(pthread_mutex_t*);
LockFn real_mutex_lock = nullptr;
// Found before main, while one thread runs.
[[gnu::constructor]] void find_mutex_lock() {
    real_mutex_lock = reinterpret_cast<LockFn>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
}
}  // namespace

void* malloc(std::size_t n) {
    counted_allocation();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    counted_allocation();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    counted_allocation();
    return __libc_realloc(p, n);
}
void* memalign(std::size_t align, std::size_t n) {
    counted_allocation();
    return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) {
    counted_allocation();
    return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) {
    counted_allocation();
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return 22;  // EINVAL
    void* p = __libc_memalign(align, n);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }

int pthread_mutex_lock(pthread_mutex_t* m) {
    if (frame_counts::detail::counting) ++frame_counts::detail::locks;
    if (!real_mutex_lock) find_mutex_lock();
    return real_mutex_lock(m);
}
}
#endif
