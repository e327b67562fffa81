// The file and folder choosers of the property pages and the parameters.
#pragma once

#include <string>
#include <vector>

// The picture that the user chose in the open dialog with picture filter
// filterIndex (core/ParamDialogs.h); empty when cancelled, and when the file
// cannot be read or holds no picture (the user is told, ChosenFiles.h). The
// editor answers the parameters' PickFileToOpen with it.
std::wstring PickPictureFile(int filterIndex);

// The pictures that the user chose in the multi-select open dialog (filter 0);
// none when cancelled. Both dialogs take only names of files that exist.
std::vector<std::wstring> PickPictureFiles();

// The folder dialog ("Please choose a folder.", file-system folders only).
// Writes the chosen path into folder (empty when cancelled) and tells whether
// one was chosen. The dialog starts at folder's value.
bool BrowseForFolder(std::wstring& folder);
