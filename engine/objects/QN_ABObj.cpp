/*
 * Implements the base record's write and read and the empty editor hooks, and routes a runtime
 * object's edit target and played time through its owner clone.
 */
#include "QN_ABObj.h"

#include <utility>

#include "core/ObjectRecord.h"

void QN_ABObj_Constructor::Write(QN_IOF_Virtual& stream) const {
  WriteRecordHeader(stream, kTag, kVersion);
  // Only the name is written; the positioned flag is not stored.
  stream.WriteString(name);
}

void QN_ABObj_Constructor::SerializeArchive(CArchive& /*archive*/) {}
void QN_ABObj_Constructor::BuildPropertyPages(QN_ObjectListDlg* /*pages*/) {}
void QN_ABObj_Constructor::BindDialogControls(CWnd* /*dialog*/) {}
QN_MouseHandler* QN_ABObj_Constructor::GetMouseHandler(POINT /*point*/) { return nullptr; }
QN_ABObj* QN_ABObj_Constructor::GetEditTarget(QN_ABObj* /*runtime*/) { return nullptr; }

// Every version is accepted: the base record has had the name as its only field.
void QN_ABObj_Constructor::ReadBaseRecord(QN_IOF_Virtual& stream, QN_ABObj_Constructor& object) {
  ReadRecordHeader(stream);
  stream.ReadString(object.name);
}

QN_ABObj::QN_ABObj(std::unique_ptr<QN_ABObj_Constructor> owner) : owner_(std::move(owner)) {}

QN_ABObj::~QN_ABObj() = default;

// Without an owner there is no edit target; otherwise the owner decides, and the base hook returns
// null.
QN_ABObj* QN_ABObj::GetEditTarget() { return owner_ ? owner_->GetEditTarget(this) : nullptr; }

void QN_ABObj::SetPlayedTime(double seconds) {
  // Derived runtime objects that keep their own clocks call this first, then advance their own
  // clocks.
  if (owner_) owner_->SetPlayedTime(seconds);
}
