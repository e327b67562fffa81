// Small helpers over the controls of the players' settings dialogs, which both
// players' dialogs use the same way.
#pragma once

#include <windows.h>

#include <span>
#include <string>

// The track bar lives in the common controls library, which must register its
// classes before a dialog that holds one is made. Once per process.
void RegisterTrackBarClass();

bool IsChecked(HWND dialog, int id);

// Empties the drop-down list, fills it with the names in order and selects
// one.
void FillComboBox(HWND dialog, int id, std::span<const std::wstring> names, DWORD selected);
// The selected index; 0 when nothing is selected.
DWORD ComboBoxSelection(HWND dialog, int id);

// The volume track bar: range 0..100, a tick every 10, at position.
void InitVolumeTrackBar(HWND dialog, int id, int position);
int TrackBarPosition(HWND dialog, int id);
