// The one failure of the buffer streams (memory block or file): reading stops,
// and whatever was being built is dropped where the load began.
#pragma once

#include <stdexcept>
#include <string>

class QN_StreamError : public std::runtime_error {
 public:
  enum class Kind {
    Truncated,    // the data ends before the value does
    Malformed,    // a value that no writer makes (negative size, unknown tag, ...)
    OutOfMemory,  // a plausible size that could not be allocated
    CannotOpen,   // the file could not be opened
  };

  QN_StreamError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}

  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};
