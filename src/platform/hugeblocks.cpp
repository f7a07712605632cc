#include "platform/hugeblocks.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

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

void setHugeBlocks(bool on)
{
    g_on.store(on, std::memory_order_relaxed);
}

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
// The heap of small blocks goes on huge pages only once it has grown this big (the lines and
// undo steps of a big document); a start with small files stays below it.
constexpr std::uintptr_t kBigHeap = std::uintptr_t(32) << 20;

std::uintptr_t alignUp(std::uintptr_t a, std::uintptr_t to) { return (a + to - 1) & ~(to - 1); }

std::atomic<std::uintptr_t> g_heapBase{0};      // the heap's end when first seen
std::atomic<std::uintptr_t> g_heapAdvisedTo{0}; // advice given up to here

// Each growth of the heap makes a mapping of its own, without the advice: each is advised.
void adviseHeapGrowth()
{
    const auto top = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    std::uintptr_t base = g_heapBase.load(std::memory_order_relaxed);
    if (base == 0) {
        g_heapBase.compare_exchange_strong(base, top, std::memory_order_relaxed);
        return;
    }
    if (top < base + kBigHeap)
        return;
    std::uintptr_t done = g_heapAdvisedTo.load(std::memory_order_relaxed);
    const std::uintptr_t from = alignUp(done > top || done == 0 ? base + kBigHeap / 2 : done, kPage);
    if (top < from + kHugeBlock)
        return;
    if (g_heapAdvisedTo.compare_exchange_strong(done, top, std::memory_order_relaxed))
        ::madvise(reinterpret_cast<void *>(from), top - from, MADV_HUGEPAGE);
}

// Only advice: where huge pages are not available, nothing changes.
void *advised(void *block, std::size_t size)
{
    if (!block || !g_on.load(std::memory_order_relaxed))
        return block;
    if (size >= kHugeBlock) {
        const std::uintptr_t begin = alignUp(std::uintptr_t(block), kPage);
        const std::uintptr_t end = (std::uintptr_t(block) + size) & ~(kPage - 1);
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
    } else {
        adviseHeapGrowth();
    }
    return block;
}
} // namespace

extern "C" {
void *malloc(std::size_t size) { return advised(__libc_malloc(size), size); }

void *calloc(std::size_t count, std::size_t size)
{
    std::size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total))
        return __libc_calloc(count, size); // fails as it should
    return advised(__libc_calloc(count, size), total);
}

void *realloc(void *block, std::size_t size) { return advised(__libc_realloc(block, size), size); }
}

#endif
