// The editor answers the parameters' colour question (MediaColor's Invoke)
// with the control kit's colour dialog, owned by the active window.
#pragma once

#include <optional>

// The chosen colour, or none when the user cancelled.
std::optional<unsigned long> ChooseKitColor(unsigned long current);

// Installs ChooseKitColor as the parameters' colour dialog.
void UseKitColorDialog();
