// The sound library: stock sounds of the sound library in a catalogue tree,
// each playable before it is added, or a WAV file of the user's. Its result
// is a new editable WAV sound object.
#pragma once

#include <functional>
#include <memory>

#include "CatalogDialogs.h"
#include "core/QN_String.h"
#include "mfc/Controls.h"
#include "objects/QN_ABObj.h"
#include "xctrl/XButtonXP.h"
#include "xctrl/XHtmlTree.h"

class CSoundLib : public CatalogDialog {
 public:
  static constexpr UINT kTemplate = 248;
  static constexpr UINT kTree = 1030;
  static constexpr UINT kPlayButton = 1017;
  static constexpr UINT kImportButton = 1156;
  static constexpr UINT kPlayIcon = 250;
  static constexpr int kCatalog = 993;

  CSoundLib();
  ~CSoundLib() override;

  // The object of the last OK, or null.
  std::unique_ptr<QN_ABObj_Constructor> TakeChosenObject() { return std::move(chosen_); }
  // Stops the sound being heard (deletes its runtime object).
  void DropPreview();
  // The sound being heard, or null.
  QN_ABObj* Preview() const { return preview_.get(); }
  CXHtmlTree& Tree() { return tree_; }

  // Asks for a WAV file to import; an empty path when none was chosen. The
  // standard open-file dialog unless replaced.
  std::function<qn_string()> pickWavFile;

  bool OnInitDialog() override;
  void OnOK() override;
  bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnCommandMessage(WPARAM wParam, LPARAM lParam) override;

 private:
  void UpdateButtons();
  void Play();
  void Import();

  std::unique_ptr<QN_ABObj_Constructor> chosen_;
  CXButtonXP play_;
  CXHtmlTree tree_;
  CImageList images_;
  std::unique_ptr<QN_ABObj> preview_;
};

// Runs the sound library (one dialog for the whole run); the chosen sound
// object, or null after Cancel.
std::unique_ptr<QN_ABObj_Constructor> ChooseLibrarySound();
// The file name of the standard open-file dialog for WAV files, or empty.
qn_string AskForWavFile();
