#include "ResourceBuffer.h"

#include <io.h>

namespace {

// Large enough that the small values between blobs rarely reach the file system.
constexpr std::size_t kFileBufferSize = 64 * 1024;

}  // namespace

FileCursor::FileCursor(const std::wstring& path) : file_(_wfopen(path.c_str(), L"rb")) {
  if (!file_) throw QN_StreamError(QN_StreamError::Kind::CannotOpen, "cannot open the file");
  std::setvbuf(file_.get(), nullptr, _IOFBF, kFileBufferSize);
  const long long length = _filelengthi64(_fileno(file_.get()));
  if (length < 0) throw QN_StreamError(QN_StreamError::Kind::CannotOpen, "cannot size the file");
  length_ = static_cast<std::uint64_t>(length);
}

void FileCursor::ReadExact(void* target, std::size_t count) {
  if (count > Remaining()) throw QN_StreamError(QN_StreamError::Kind::Truncated, "file ends early");
  if (count == 0) return;
  const std::size_t got = std::fread(target, 1, count, file_.get());
  position_ += got;
  // The length was checked above, so a short read means the file shrank or could
  // not be read; the stream's reads fill temporaries, so no target sees a part.
  if (got != count) throw QN_StreamError(QN_StreamError::Kind::Truncated, "file read failed");
}
