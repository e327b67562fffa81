// The files that the user chose in this run of the program: in a file dialog,
// by dropping them on the window or naming them on the command line, from the
// add-object catalogue or from the sound library. The program's own paths to
// those choices note each file here as it is chosen; nothing else does.
//
// Only a chosen file may fill a blob that holds no bytes (QN_FileLink), or
// stand for a picture or a mesh whose record holds none. A path that a project
// or a template names is a label: projects are shared, and nothing of the
// user's disk is read, shown or saved because a downloaded project named it.
// Paths are compared whole, as full paths, without regard to case.
#pragma once

#include <string_view>

void NoteFileChosenByUser(std::wstring_view path);
bool IsFileChosenByUser(std::wstring_view path);
// Whether the file named by path may be opened for what a link stands for: a
// plain local, share or network drive file path (ResourceLibrary.h) that the
// user chose in this run.
bool MayReadNamedFile(std::wstring_view path);
