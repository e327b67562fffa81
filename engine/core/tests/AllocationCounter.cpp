// Replaces the global allocation functions of the test programs so that a test
// can tell whether a read left any heap block behind.
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#include "AllocationCounter.h"

namespace {

// Blocks taken through operator new and not yet given back; it goes up in both allocators and down
// in both free paths, so a test that ends where it began left no block behind.
std::atomic<long long> g_live{0};
// Only the malloc path adds and subtracts here, each time by _msize of the block rather than the
// size asked, so the two amounts cancel even when the heap rounds a block up.
std::atomic<long long> g_liveBytes{0};
std::atomic<std::size_t> g_largest{0};
std::atomic<long long> g_made{0};
std::atomic<long long> g_failing{0};  // the number of the allocation that fails; 0: none

// Raises g_largest to size without a lock: on a lost race compare_exchange_weak reloads largest,
// and the loop ends once size is no longer larger or the exchange succeeds.
void NoteSize(std::size_t size) {
  std::size_t largest = g_largest.load();
  while (size > largest && !g_largest.compare_exchange_weak(largest, size)) {
  }
}

void FailIfChosen() {
  // The count goes up before the check, so the failing request is itself counted in
  // AllocationsMade. Example: with g_made at 10, FailAllocation(1) sets g_failing to 11, and the
  // next request throws.
  const long long number = ++g_made;
  if (number == g_failing.load()) throw std::bad_alloc();
}

void* Allocate(std::size_t size) {
  FailIfChosen();
  NoteSize(size);
  // A request for zero bytes still gets its own block, so new of zero size returns a distinct
  // pointer.
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  ++g_live;
  g_liveBytes += static_cast<long long>(_msize(block));
  return block;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  FailIfChosen();
  NoteSize(size);
  // Blocks from _aligned_malloc can only be released by _aligned_free, so they must never reach
  // Free; _msize is not used on them.
  void* block = _aligned_malloc(size ? size : 1, static_cast<std::size_t>(alignment));
  if (!block) throw std::bad_alloc();
  ++g_live;
  return block;
}

void Free(void* block) {
  if (!block) return;
  --g_live;
  g_liveBytes -= static_cast<long long>(_msize(block));
  std::free(block);
}

void FreeAligned(void* block) {
  if (!block) return;
  --g_live;
  _aligned_free(block);
}

}  // namespace

long long LiveAllocations() { return g_live.load(); }
long long LiveAllocatedBytes() { return g_liveBytes.load(); }
std::size_t LargestAllocation() { return g_largest.load(); }
void ResetLargestAllocation() { g_largest = 0; }
long long AllocationsMade() { return g_made.load(); }
// The failing number is counted from the requests made so far. Zero or a negative count clears it.
void FailAllocation(long long count) { g_failing = count > 0 ? g_made.load() + count : 0; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms turn both a chosen failure and an exhausted heap into nullptr instead of an
// exception.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }

void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
// The size given to sized delete is ignored; Free takes the size from the block itself.
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Free(block); }
// Every aligned delete goes to FreeAligned, to pair with the _aligned_malloc in AllocateAligned.
void operator delete(void* block, std::align_val_t) noexcept { FreeAligned(block); }
void operator delete[](void* block, std::align_val_t) noexcept { FreeAligned(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { FreeAligned(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { FreeAligned(block); }
