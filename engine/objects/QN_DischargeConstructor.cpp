/*
 * Registers the reader for the discharge record and picks the strip's next frame at random.
 * Writing and reading only wrap the QN_StatObjConstructor record in this record's header and
 * version check.
 */
#include "QN_DischargeConstructor.h"

#include <cstdlib>

#include "EffectFields.h"
#include "core/ObjectRecord.h"
#include "core/ReaderAnchor.h"
#include "core/ReaderRegistry.h"

static IOF_Virtual_ReaderT<QN_DischargeConstructor> g_QN_DischargeConstructorReader(L"QN_DischargeConstructor");

unsigned int QN_DischargeConstructor::NextFrame(unsigned int current) {
  // With 0 or 1 frames, rand() % stripFrames could never differ from current, so the loop below
  // would never end.
  if (stripFrames < 2) return 0;
  // Starting at current forces at least one draw. With 4 frames and current 2, draws repeat until
  // they give 0, 1 or 3.
  unsigned int next = current;
  while (next == current) next = static_cast<unsigned int>(std::rand()) % stripFrames;
  return next;
}

std::unique_ptr<QN_BaseSpriteProp> QN_DischargeConstructor::Clone() const {
  return std::make_unique<QN_DischargeConstructor>(*this);
}

void QN_DischargeConstructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  QN_StatObjConstructor::Write(stream);
}

void QN_DischargeConstructor::ReadFields(QN_IOF_Virtual& stream, QN_DischargeConstructor& discharge,
                                         int version) {
  CheckRecordVersion(stream, version, kVersion);
  QN_StatObjConstructor::ReadBaseRecord(stream, discharge);
}

ENGINE_READER_ANCHOR(QN_DischargeConstructor)
