// The dialogs with which the editor answers the parameters' questions
// (core/ParamDialogs.h): the control kit's colour dialog, the system's font
// and open-picture dialogs, each owned by the active window. The editor
// installs them at start; until then the parameters hear "cancelled".
#pragma once

#include <optional>

#include "core/ParamDialogs.h"

// The chosen colour, or none when the user cancelled.
std::optional<unsigned long> ChooseKitColor(unsigned long current);

// The chosen screen font, or none when the user cancelled.
std::optional<FontDescription> ChooseScreenFont(const FontDescription& current);

void InstallEditorParamDialogs();
