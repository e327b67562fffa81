// The editor's own cursors (resource ids of the program).
#pragma once

// Shows the cursor resource id of the program; a program built without its
// cursor resources shows the standard arrow instead of none.
void ShowEditorCursor(int id);
