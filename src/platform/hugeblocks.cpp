#include "platform/hugeblocks.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLON_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUILLON_ASAN 1
#endif

namespace {
std::atomic<bool> g_on{true};
}

void setHugeBlocks(bool on) { g_on.store(on, std::memory_order_relaxed); }

// The sanitizers bring their own malloc; this one stays out of their way.
#ifndef QUILLON_ASAN

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
}

namespace {
constexpr std::size_t kHugeBlock = std::size_t(2) << 20;
constexpr std::uintptr_t kPage = 4096;

// Only advice: where huge pages are not available, nothing changes.
void *advised(void *block, std::size_t size) {
  if (block && size >= kHugeBlock && g_on.load(std::memory_order_relaxed)) {
    const std::uintptr_t begin =
        (std::uintptr_t(block) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (std::uintptr_t(block) + size) & ~(kPage - 1);
    ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
  }
  return block;
}
} // namespace

extern "C" {
void *malloc(std::size_t size) { return advised(__libc_malloc(size), size); }

void *calloc(std::size_t count, std::size_t size) {
  std::size_t total = 0;
  if (__builtin_mul_overflow(count, size, &total))
    return __libc_calloc(count, size); // fails as it should
  return advised(__libc_calloc(count, size), total);
}

void *realloc(void *block, std::size_t size) {
  return advised(__libc_realloc(block, size), size);
}
}

#endif
