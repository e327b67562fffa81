// The project's music entries as the editor's play list.
#pragma once

#include <functional>

#include "core/ListMediaParam.h"
#include "core/QN_AudioFile.h"

// Lets the user pick a music file; empty when cancelled.
using MusicFileChooser = std::function<qn_string()>;

// The open-file dialog for MP3 files.
qn_string AskForMusicFile();

class EditablePlayList : public RefListMediaParam_Impl<QN_AudioFile> {
 public:
  explicit EditablePlayList(Items* items) : RefListMediaParam_Impl(items) {}

  void AddItem() override { AddChosenFile(); }
  void RemoveItem(int index) override { RemoveAt(index); }
  void GetItemText(qn_string& out, int index) override;

  // Appends and selects an entry for the chosen file, named by its title and
  // holding its bytes; false (and the list unchanged) when cancelled, and when
  // the file cannot be read (the user is told, ChosenFiles.h).
  bool AddChosenFile();

  MusicFileChooser chooseFile = AskForMusicFile;
};
