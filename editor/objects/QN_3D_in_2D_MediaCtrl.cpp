/*
 * Registers the wrapper as the reader of the array constructor's records, makes runtime arrays
 * over wrapper copies, and reads and writes the GUID-tagged legacy record. On load,
 * SerializeArchive goes straight to ReadLegacyRecord. On store, it writes a prologue and then
 * WriteLegacyRecord. The binders made in BindSetters pass each value change to the array's setter.
 * BuildPages seeds the direction value from the array's plain number before the pages are made.
 */
#include "QN_3D_in_2D_MediaCtrl.h"

#include <memory>

#include "EditorReaders.h"
#include "LegacyArchive.h"
#include "core/ReaderRegistry.h"
#include "pages/LeafFall3DDlg.h"

static IOF_OverrideVirtualReader<QN_3D_in_2D_MediaCtrl, QN_3D_in_2D_array_Constructor> g_QN_3D_in_2D_MediaCtrlReader(
    L"QN_3D_in_2D_array_Constructor");

QN_ABObj* QN_3D_in_2D_MediaCtrl::CreateRuntimeObject() {
  // The cast picks the wrapper's engine-copy constructor, so the new wrapper starts with runtime
  // null and its own binders instead of sharing this object's.
  return new QN_3D_in_2D_array(
      std::make_unique<QN_3D_in_2D_MediaCtrl>(static_cast<const QN_3D_in_2D_array_Constructor&>(*this)));
}

void QN_3D_in_2D_MediaCtrl::SerializeArchive(CArchive& archive) {
  LegacyArchive legacy(archive);
  if (legacy.IsLoading()) {
    ReadLegacyRecord(legacy.Stream());
  } else {
    legacy.WritePrologue(kGuidText, kLegacyVersion);
    WriteLegacyRecord(legacy.Stream());
  }
}

void QN_3D_in_2D_MediaCtrl::ReadLegacyRecord(QN_IOF_Virtual& stream) {
  int version = 0;
  // The version is read only to move past it in the stream; every value goes on to the same field
  // reader.
  stream.ReadInt(version);
  // Held as the current record's reader holds them, so that the converted
  // object saves and opens again as it was converted.
  ReadArrayFields(stream, *this);
}

void QN_3D_in_2D_MediaCtrl::WriteLegacyRecord(QN_IOF_Virtual& stream) const {
  stream.WriteString(name);
  stream.WriteUInt(count.Value());
  stream.WriteFileLink(meshRecord);
  stream.WriteFileLink(textureRecord);
  // The order is size, speed, sway, change rate, spin, then direction, which matches the record
  // layout.
  for (const MediaParamT<unsigned int>* param : {&anim.size, &anim.speed, &anim.sway, &anim.changeRate, &anim.spin})
    stream.WriteUInt(param->Value());
  stream.WriteInt(static_cast<int>(anim.directionDeg));
}

void QN_3D_in_2D_MediaCtrl::BindSetters() {
  using Object = QN_3D_in_2D_array_Constructor;
  using Binder = QN_FunLightCtrl<unsigned int, Object>;
  Binder::Create(*binders_, &Object::SetCount, count);
  Binder::Create(*binders_, &Object::SetSize, anim.size);
  Binder::Create(*binders_, &Object::SetSpeed, anim.speed);
  // The wrapper's own direction value, not an array field, drives SetDirection, so page edits
  // reach the array through this binder.
  Binder::Create(*binders_, &Object::SetDirection, direction);
  Binder::Create(*binders_, &Object::SetSway, anim.sway);
  Binder::Create(*binders_, &Object::SetChangeRate, anim.changeRate);
  Binder::Create(*binders_, &Object::SetSpin, anim.spin);
}

// A record read sets the plain direction only; the value takes it as its
// baseline (no step), and its history stays.
void QN_3D_in_2D_MediaCtrl::BuildPages(PropertyPagePanel& panel) {
  direction.StoreQuietly(anim.directionDeg);
  CreateLeafFallPages(panel, *this);
}

EDITOR_READER_ANCHOR(QN_3D_in_2D_MediaCtrl)
