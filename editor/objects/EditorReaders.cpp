/*
 * Names the anchor function of every editor file that registers override readers, so the linker
 * keeps those files and their static readers, then does the same for the engine's readers.
 */
#include "EditorReaders.h"

#include "render/EngineReaders.h"

// One line per file that registers override readers: X(Name) \.
#define EDITOR_READER_FILES(X) \
  X(EffectMediaCtrls)             \
  X(QN_ExplosionMediaCtrl)        \
  X(QN_FireMediaCtrl)             \
  X(QN_StaticTextMediaCtrl)       \
  X(WAVMediaCtrl)                 \
  X(FlowMediaCtrls)               \
  X(SpriteMediaCtrls)             \
  X(StaticMediaCtrls)             \
  X(QN_3D_in_2D_MediaCtrl)        \
  X(MeshMediaCtrls)               \
  X(QN_DischarchFXMediaCtrl)      \
  X(QN_SlideMedia)                \
  X(FireLightMedia2)              \
  X(GlobeMedia)                   \
  X(MatrixMedia)                  \
  X(UnderwaterLightMedia)         \
  X(WaterMirrorLightMedia)        \
  X(WaterRingsLightMedia)         \
  /* end of the list */

#define DECLARE_ANCHOR(name) void EditorReaderAnchor_##name();
// Declares one no-argument anchor per list entry; the name here and the one in that file's
// EDITOR_READER_ANCHOR must match, or the program fails to link.
EDITOR_READER_FILES(DECLARE_ANCHOR)
#undef DECLARE_ANCHOR

void LinkEditorReaders() {
// Calling each anchor is what makes the reference; the calls do no work.
#define CALL_ANCHOR(name) EditorReaderAnchor_##name();
  EDITOR_READER_FILES(CALL_ANCHOR)
#undef CALL_ANCHOR
  LinkEngineReaders();
}
