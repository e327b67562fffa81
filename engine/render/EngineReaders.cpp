#include "EngineReaders.h"

// One line per file that registers engine readers.
#define ENGINE_READER_FILES(X) \
  X(QN_2D_Light)               \
  X(QN_SlideContainer)         \
  X(QN_WAV_Constructor)

#define DECLARE_ANCHOR(name) void EngineReaderAnchor_##name();
ENGINE_READER_FILES(DECLARE_ANCHOR)
#undef DECLARE_ANCHOR

void LinkEngineReaders() {
#define CALL_ANCHOR(name) EngineReaderAnchor_##name();
  ENGINE_READER_FILES(CALL_ANCHOR)
#undef CALL_ANCHOR
}
