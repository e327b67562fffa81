// What AllocationCounter.cpp, linked into a test program in place of the
// global allocation functions, tells about the heap of that program.
#pragma once

#include <cstddef>

// Heap blocks currently allocated through operator new in this program.
long long LiveAllocations();
// Their bytes (over-aligned blocks are not counted).
long long LiveAllocatedBytes();
// The largest single block asked of operator new since the last reset.
std::size_t LargestAllocation();
void ResetLargestAllocation();
// Blocks asked of operator new since the program started.
long long AllocationsMade();
// The count-th allocation from now (1: the next one) throws std::bad_alloc;
// 0 or less: none does.
void FailAllocation(long long count);
