// A read position in a block of bytes that knows how many bytes are left. Every
// read asks it first, so nothing past the block is ever touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "QN_StreamError.h"

class ByteCursor {
 public:
  explicit ByteCursor(std::span<const std::byte> block) : block_(block) {}

  std::uint64_t Remaining() const { return block_.size() - position_; }
  std::uint64_t Position() const { return position_; }
  std::span<const std::byte> Rest() const { return block_.subspan(position_); }

  // Copies count bytes and moves past them; on a shortfall nothing is copied or
  // consumed.
  void ReadExact(void* target, std::size_t count) {
    Require(count);
    if (count != 0) std::memcpy(target, block_.data() + position_, count);
    position_ += count;
  }

  void Skip(std::size_t count) {
    Require(count);
    position_ += count;
  }

 private:
  void Require(std::size_t count) const {
    if (count > Remaining()) throw QN_StreamError(QN_StreamError::Kind::Truncated, "memory block ends early");
  }

  std::span<const std::byte> block_;
  std::size_t position_ = 0;
};
