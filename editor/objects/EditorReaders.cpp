#include "EditorReaders.h"

#include "render/EngineReaders.h"

// One line per file that registers override readers: X(Name) \.
#define EDITOR_READER_FILES(X) \
  /* end of the list */

#define DECLARE_ANCHOR(name) void EditorReaderAnchor_##name();
EDITOR_READER_FILES(DECLARE_ANCHOR)
#undef DECLARE_ANCHOR

void LinkEditorReaders() {
#define CALL_ANCHOR(name) EditorReaderAnchor_##name();
  EDITOR_READER_FILES(CALL_ANCHOR)
#undef CALL_ANCHOR
  LinkEngineReaders();
}
