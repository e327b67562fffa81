// The engine's readers register themselves from static objects in the files of
// their classes. A program links the engine as static libraries, and the linker
// leaves out every file that nothing refers to, readers included: a class whose
// file no code of the program names would never be readable from a project.
//
// Each registering file therefore defines an anchor with ENGINE_READER_ANCHOR
// (at namespace scope), and LinkEngineReaders (render/EngineReaders.h) refers
// to every anchor.
#pragma once

#define ENGINE_READER_ANCHOR(name) \
  void EngineReaderAnchor_##name() {}
