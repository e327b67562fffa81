/*
 * Supplies the buffer stream's string reader and turns each failure of the decoding base into a
 * QN_StreamError of the matching Kind, so every failed buffer load raises the same exception type.
 */
#include "QN_IOF_BufferStream.h"

#include "ArchiveString.h"
#include "QN_StreamError.h"

void QN_IOF_R<ResourceBuffer>::ReadString(qn_string& text) { ReadArchiveStringFromBuffer(*buffer_, text); }

void QN_IOF_R<ResourceBuffer>::FailTruncated(const char* what) const {
  throw QN_StreamError(QN_StreamError::Kind::Truncated, what);
}

void QN_IOF_R<ResourceBuffer>::FailMalformed(const char* what) const {
  throw QN_StreamError(QN_StreamError::Kind::Malformed, what);
}

void QN_IOF_R<ResourceBuffer>::FailOutOfMemory() const {
  throw QN_StreamError(QN_StreamError::Kind::OutOfMemory, "out of memory");
}
