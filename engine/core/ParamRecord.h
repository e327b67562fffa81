// A parameter's value as an object record keeps it: the bare value, read back
// without telling the parameter's listeners (the object is still being made).
#pragma once

#include "MediaParamT.h"
#include "QN_IOF_Virtual.h"
#include "StoredRange.h"

inline void WriteParamValue(QN_IOF_Virtual& stream, const MediaParamT<unsigned int>& param) {
  stream.WriteUInt(param.Value());
}

inline void ReadParamValue(QN_IOF_Virtual& stream, MediaParamT<unsigned int>& param) {
  unsigned int value = 0;
  stream.ReadUInt(value);
  param.StoreQuietly(value);
}

// The same, held to the range that the value's number box offers.
inline void ReadParamValue(QN_IOF_Virtual& stream, MediaParamT<unsigned int>& param,
                           const StoredRange<unsigned int>& range) {
  param.StoreQuietly(ReadHeldUInt(stream, range));
}
