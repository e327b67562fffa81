/*
 * Registers readers under the tags of the static object, flower and discharge engine classes, each
 * tied to its editor wrapper.
 */
#include "StaticMediaCtrls.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"

static IOF_OverrideVirtualReader<QN_StatObjMediaCtrl, QN_StatObjConstructor> statObjReader(L"QN_StatObjConstructor");
static IOF_OverrideVirtualReader<QN_FlowerMediaCtrl, QN_FlowerConstructor> flowerReader(L"QN_FlowerConstructor");
static IOF_OverrideVirtualReader<QN_DischargeMediaCtrl, QN_DischargeConstructor> dischargeReader(
    L"QN_DischargeConstructor");

EDITOR_READER_ANCHOR(StaticMediaCtrls)
