// A block of committed memory in another process, released with the object.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

class RemoteBlock {
 public:
  // `size` bytes, read-write, in `process` (opened with PROCESS_VM_OPERATION);
  // none when the allocation fails.
  static std::optional<RemoteBlock> Allocate(HANDLE process, std::size_t size);

  RemoteBlock(RemoteBlock&& other) noexcept
      : process_(other.process_), base_(std::exchange(other.base_, nullptr)), size_(other.size_) {}
  RemoteBlock& operator=(RemoteBlock&&) = delete;
  RemoteBlock(const RemoteBlock&) = delete;
  ~RemoteBlock();

  // The other process's address of byte `offset`.
  std::uint64_t Address(std::size_t offset) const;
  // Leaves the memory to the other process for good. For a block that a
  // message which timed out points into: the message is still queued there
  // and will be answered into this memory later.
  void Abandon() { base_ = nullptr; }

  // Whole transfers only: a partial one counts as a failure.
  bool Write(std::size_t offset, const void* data, std::size_t bytes) const;
  bool Read(std::size_t offset, void* data, std::size_t bytes) const;

 private:
  RemoteBlock(HANDLE process, void* base, std::size_t size) : process_(process), base_(base), size_(size) {}
  bool Fits(std::size_t offset, std::size_t bytes) const { return offset <= size_ && bytes <= size_ - offset; }

  HANDLE process_;
  void* base_;
  std::size_t size_;
};

// Reads `bytes` at another process's address that it handed back to us.
bool ReadRemote(HANDLE process, std::uint64_t address, void* data, std::size_t bytes);
