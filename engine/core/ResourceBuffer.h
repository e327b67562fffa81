// The source of the read-only stream: a block of bytes in memory (a resource, an
// embedded project; not owned) or a binary file opened by path (owned). Both
// forms know how many bytes remain and fail a read that would need more with
// QN_StreamError, before any byte of the target changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <variant>

#include "ByteCursor.h"

// A binary file read through the C runtime's buffered stream.
class FileCursor {
 public:
  // Throws QN_StreamError (CannotOpen) when the file cannot be opened.
  explicit FileCursor(const std::wstring& path);

  std::uint64_t Remaining() const { return length_ - position_; }
  std::uint64_t Position() const { return position_; }
  void ReadExact(void* target, std::size_t count);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
  std::uint64_t length_ = 0;
  std::uint64_t position_ = 0;
};

class ResourceBuffer {
 public:
  explicit ResourceBuffer(std::span<const std::byte> block) : source_(ByteCursor(block)) {}
  static ResourceBuffer OpenFile(const std::wstring& path) { return ResourceBuffer(FileCursor(path)); }

  bool IsMemory() const { return std::holds_alternative<ByteCursor>(source_); }

  std::uint64_t Remaining() const {
    return std::visit([](const auto& source) { return source.Remaining(); }, source_);
  }
  std::uint64_t Position() const {
    return std::visit([](const auto& source) { return source.Position(); }, source_);
  }
  void ReadExact(void* target, std::size_t count) {
    std::visit([&](auto& source) { source.ReadExact(target, count); }, source_);
  }

 private:
  explicit ResourceBuffer(FileCursor file) : source_(std::move(file)) {}

  std::variant<ByteCursor, FileCursor> source_;
};
