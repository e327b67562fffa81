// The editor reads projects and object templates into its editing wrappers:
// each wrapper's file registers an override reader from a static object, which
// replaces the engine's reader of the same class name whatever order the
// static initialisers run in. The linker drops files that nothing names, so
// every such file ends with EDITOR_READER_ANCHOR, and LinkEditorReaders refers
// to all of them (as LinkEngineReaders does for the engine's readers).
#pragma once

#define EDITOR_READER_ANCHOR(name) \
  void EditorReaderAnchor_##name() {}

// Keeps every editor reader and every engine reader in the program. Call it
// once at start; it does nothing at run time.
void LinkEditorReaders();
