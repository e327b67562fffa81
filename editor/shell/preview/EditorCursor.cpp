/*
 * Shows a program cursor resource by id, falling back to the standard arrow.
 */
#include "EditorCursor.h"

#include <windows.h>

void ShowEditorCursor(int id) {
  HCURSOR cursor = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
  if (!cursor) cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  ::SetCursor(cursor);
}
