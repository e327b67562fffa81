// Programs that run engine tables over the editor's own readers: the editor's
// override readers replace the engine's as the editor starts.
#include "EditorReaders.h"

namespace {

const bool g_editorReadersLinked = (LinkEditorReaders(), true);

}  // namespace
