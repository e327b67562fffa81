/*
 * Writes and reads the effect settings' record fields: a scaled setting as its UI uint, a flag or
 * mode as an unsigned long, an angle as a uint, with only the scaled reads going through SetValue.
 */
#include "EffectFields.h"

#include "core/StreamChecks.h"

void WriteScaled(QN_IOF_Virtual& stream, const UINTSclaleTo<float>& param) { stream.WriteUInt(param.Value()); }

void ReadScaled(QN_IOF_Virtual& stream, UINTSclaleTo<float>& param) {
  unsigned int value = 0;
  stream.ReadUInt(value);
  param.SetValue(value, nullptr);
}

void ReadScaled(QN_IOF_Virtual& stream, UINTSclaleTo<float>& param, const StoredRange<unsigned int>& range) {
  param.SetValue(ReadHeldUInt(stream, range), nullptr);
}

void WriteFlag(QN_IOF_Virtual& stream, const MediaParamT<int>& flag) {
  stream.WriteULong(static_cast<unsigned long>(flag.Value()));
}

void ReadFlag(QN_IOF_Virtual& stream, MediaParamT<int>& flag) {
  unsigned long value = 0;
  stream.ReadULong(value);
  // Any nonzero stored value, such as 7, is stored as 1, so the flag only ever holds 0 or 1.
  flag.StoreQuietly(value != 0 ? 1 : 0);
}

void ReadChoice(QN_IOF_Virtual& stream, MediaParamTB<int>& mode, int choices, int fallback) {
  unsigned long value = 0;
  stream.ReadULong(value);
  mode.StoreQuietly(HeldChoice(value, choices, fallback));
}

void WriteAngle(QN_IOF_Virtual& stream, const MediaParamT<unsigned int>& degrees) {
  stream.WriteUInt(degrees.Value());
}

unsigned int ReadWrappedDegrees(QN_IOF_Virtual& stream) {
  unsigned int stored = 0;
  stream.ReadUInt(stored);
  // The stored bits are reread as signed: 4294967206 becomes -90 and wraps to 270, while a typed
  // 450 wraps to 90.
  return WrapDegrees(static_cast<int>(stored));
}

void ReadAngle(QN_IOF_Virtual& stream, MediaParamT<unsigned int>& degrees) {
  degrees.StoreQuietly(ReadWrappedDegrees(stream));
}

void CheckRecordVersion(const QN_IOF_Virtual& stream, int version, int currentVersion) {
  // Version 0 and any version above currentVersion both end the read through FailRead.
  if (version < 1 || version > currentVersion) FailRead(stream, "record version not known");
}
