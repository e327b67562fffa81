/*
 * Names each file that registers engine readers once, in ENGINE_READER_FILES, and expands that
 * list twice. The first expansion declares one anchor function per file, and the second calls
 * every anchor from LinkEngineReaders. Calling the anchors makes the program refer to each such
 * file, so the linker keeps their reader registrations.
 */
#include "EngineReaders.h"

// One line per file that registers engine readers.
#define ENGINE_READER_FILES(X) \
  X(QN_2D_Light)                      \
  X(QN_SlideContainer)                \
  X(QN_WAV_Constructor)               \
  X(QN_WaterRingLight)                \
  X(QN_BackgroundCopy)                \
  X(QN_ExpandFX)                      \
  X(QN_LightFX)                       \
  X(QN_MoveFX)                        \
  X(QN_PatternBrush)                  \
  X(QN_RadialWaveFX)                  \
  X(QN_WaterFX)                       \
  X(QN_WavesFX)                       \
  X(QN_MatrixCodeLight)               \
  X(QN_FlameLight)                    \
  X(QN_FireFX)                        \
  X(QN_GlassBallLight)                \
  X(FakeLake2D)                       \
  X(QN_DischargeFXConstructor)        \
  X(QN_ExplosionConstructor)          \
  X(QN_StaticTextConstructor)         \
  X(QN_GodRayConstructor)             \
  X(QN_SparkleConstructor)            \
  X(QN_FishConstructor)               \
  X(QN_GhostConstructor)              \
  X(QN_BirdConstructor)               \
  X(QN_FogConstructor)                \
  X(QN_LightingConstructor)           \
  X(FakeUndervater)                   \
  X(QN_FlowConstructor)               \
  X(QN_RainConstructor)               \
  X(QN_GrassConstructor)              \
  X(QN_StatObjConstructor)            \
  X(QN_FlowerConstructor)             \
  X(QN_DischargeConstructor)          \
  X(QN_ButterflyConstructor)          \
  X(QN_ClockConstructor)              \
  X(QN_3D_in_2D_array_Constructor)

// Adding a reader file takes one X line, and that file must define the matching anchor: for
// example, X(FakeLake2D) needs EngineReaderAnchor_FakeLake2D.
#define DECLARE_ANCHOR(name) void EngineReaderAnchor_##name();
ENGINE_READER_FILES(DECLARE_ANCHOR)
#undef DECLARE_ANCHOR

void LinkEngineReaders() {
// The anchors are called in list order; a name in the list without a defined anchor fails at link
// time.
#define CALL_ANCHOR(name) EngineReaderAnchor_##name();
  ENGINE_READER_FILES(CALL_ANCHOR)
#undef CALL_ANCHOR
}
