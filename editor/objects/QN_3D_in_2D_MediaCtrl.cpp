#include "QN_3D_in_2D_MediaCtrl.h"

#include <memory>

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"

static IOF_OverrideVirtualReader<QN_3D_in_2D_MediaCtrl, QN_3D_in_2D_array_Constructor> reader(
    L"QN_3D_in_2D_array_Constructor");

QN_ABObj* QN_3D_in_2D_MediaCtrl::CreateRuntimeObject() {
  return new QN_3D_in_2D_array(std::make_unique<QN_3D_in_2D_MediaCtrl>(*this));
}

EDITOR_READER_ANCHOR(QN_3D_in_2D_MediaCtrl)
