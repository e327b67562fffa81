/*
 * Wraps a read-write block committed in another process. Write and Read copy whole ranges after a
 * bounds check. The destructor frees the block unless Abandon has cleared its base. ReadRemote
 * reads at an address outside any block.
 */
#include "RemoteMemory.h"

std::optional<RemoteBlock> RemoteBlock::Allocate(HANDLE process, std::size_t size) {
  void* base = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (base == nullptr) return std::nullopt;
  return RemoteBlock(process, base, size);
}

RemoteBlock::~RemoteBlock() {
  if (base_ != nullptr) VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
}

std::uint64_t RemoteBlock::Address(std::size_t offset) const {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(base_)) + offset;
}

bool RemoteBlock::Write(std::size_t offset, const void* data, std::size_t bytes) const {
  SIZE_T written = 0;
  return Fits(offset, bytes) &&
         WriteProcessMemory(process_, static_cast<char*>(base_) + offset, data, bytes, &written) &&
         written == bytes;
}

bool RemoteBlock::Read(std::size_t offset, void* data, std::size_t bytes) const {
  return Fits(offset, bytes) && ReadRemote(process_, Address(offset), data, bytes);
}

bool ReadRemote(HANDLE process, std::uint64_t address, void* data, std::size_t bytes) {
  const auto local = static_cast<std::uintptr_t>(address);
  // An address wider than this process's pointers cannot be passed to ReadProcessMemory, so the
  // read fails instead of reading a truncated address.
  if (local != address) return false;
  SIZE_T read = 0;
  return ReadProcessMemory(process, reinterpret_cast<const void*>(local), data, bytes, &read) &&
         read == bytes;
}
