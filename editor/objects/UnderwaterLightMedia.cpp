#include "UnderwaterLightMedia.h"

#include "EditorReaders.h"
#include "core/ReaderRegistry.h"

namespace {

IOF_OverrideVirtualReader_II<UnderwaterLightMedia, FakeUndervater, QN_2D_Light> g_reader(FakeUndervater::kTag);

}  // namespace

EDITOR_READER_ANCHOR(UnderwaterLightMedia)
