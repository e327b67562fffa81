/*
 * The sound library dialog fills its tree from the sound library's catalogue and enables OK and
 * Play only while the selected item carries nonzero data. Play builds the selected template's
 * runtime object as a preview. The chosen object is set either by OK, from the selected template,
 * or by Import, from a WAV file picked through pickWavFile. ChooseLibrarySound reuses one static
 * dialog: it clears any leftover choice before DoModal, drops the preview afterwards, and hands
 * out the choice only on IDOK.
 */
#include "CSoundLib.h"

#include "CatalogDialogs.h"
#include "CatalogTemplates.h"
#include "ChosenFiles.h"
#include "WAVMediaCtrl.h"
#include "core/QN_FileLink3.h"
#include "mfc/FileDialog.h"

qn_string AskForWavFile() {
  CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                     L"Waveform Audio File (WAV)|*.wav|");
  // The path is returned only on IDOK; the empty string returned otherwise is what Import treats
  // as no choice.
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : qn_string();
}

// pickWavFile starts as the standard file dialog; a caller may replace it before Import runs.
CSoundLib::CSoundLib() : CatalogDialog(kTemplate), pickWavFile(AskForWavFile) {}

CSoundLib::~CSoundLib() = default;

void CSoundLib::DropPreview() { preview_.reset(); }

bool CSoundLib::OnInitDialog() {
  const bool result = CatalogDialog::OnInitDialog();
  // The dialog object outlives each opening, so a double-click flag left from the last one is
  // cleared before it could run OK.
  CancelDoubleClick();
  if (play_.SubclassDlgItem(kPlayButton, this)) play_.SetIcon(kPlayIcon);
  tree_.SubclassDlgItem(kTree, this);
  SetUpCatalogTree(tree_, images_);
  // The tree is emptied so that it shows only the catalogue loaded next.
  tree_.DeleteAllItems();
  LoadLibraryCatalog(tree_, kSoundLibrary, kCatalog);
  // Nothing is selected yet, so OK and Play start disabled.
  UpdateButtons();
  return result;
}

void CSoundLib::UpdateButtons() {
  // Data 0 means a heading or no selection; both disable OK and Play alike.
  const bool usable = SelectedData(tree_) != 0;
  for (UINT id : {UINT{IDOK}, kPlayButton})
    if (CWnd* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(usable);
}

void CSoundLib::Play() {
  HTREEITEM selected = tree_.GetSelectedItem();
  if (!selected) return;
  const std::unique_ptr<QN_ABObj_Constructor> sound = LoadSoundTemplate(static_cast<int>(tree_.GetItemData(selected)));
  if (!sound) return;
  // The previous preview's runtime object is deleted before the next one is created.
  preview_.reset();
  preview_.reset(sound->CreateRuntimeObject());
  if (preview_) preview_->Trigger();
}

// A file that cannot be read is refused, and the library stays open for
// another choice; the slide reads the file again as it takes the sound.
void CSoundLib::Import() {
  const qn_string path = pickWavFile ? pickWavFile() : qn_string();
  // A cancelled picker gives an empty path, and nothing happens.
  if (path.empty() || !ReadChosenFile(path)) return;
  auto sound = std::make_unique<WAVMediaCtrl>();
  const QN_FileLink3 file(path);
  sound->name = file.GetFileName();
  // Through the link's own change, so that its observers and undo history
  // take the new file.
  sound->soundLink.SetKey(file.Key(), nullptr);
  chosen_ = std::move(sound);
  // The base OnOK is called directly, because CSoundLib::OnOK would overwrite chosen_ with the
  // selected tree template.
  CatalogDialog::OnOK();
}

void CSoundLib::OnOK() {
  HTREEITEM selected = tree_.GetSelectedItem();
  if (selected) {
    // A missing or damaged template leaves chosen_ null; the dialog still closes with IDOK, and
    // ChooseLibrarySound then returns null.
    chosen_ = LoadSoundTemplate(static_cast<int>(tree_.GetItemData(selected)));
    if (chosen_) chosen_->name = tree_.GetItemText(selected);
  }
  CatalogDialog::OnOK();
}

bool CSoundLib::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
  if (header.idFrom != kTree) return CatalogDialog::OnNotify(wParam, lParam, result);
  switch (header.code) {
    case TVN_SELCHANGEDW:
      UpdateButtons();
      break;
    case NM_DBLCLK:
      // The message is sent rather than posted, so OK runs before this handler returns.
      OnTreeDoubleClick(false);
      break;
    default:
      return CatalogDialog::OnNotify(wParam, lParam, result);
  }
  *result = 0;
  return true;
}

bool CSoundLib::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kPlayButton) {
    Play();
    return true;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kImportButton) {
    Import();
    return true;
  }
  return CatalogDialog::OnCommandMessage(wParam, lParam);
}

std::unique_ptr<QN_ABObj_Constructor> ChooseLibrarySound() {
  static CSoundLib dialog;
  dialog.TakeChosenObject();  // clears the last choice
  const INT_PTR result = dialog.DoModal();
  // The preview stops whether the dialog ended with OK or Cancel.
  dialog.DropPreview();
  std::unique_ptr<QN_ABObj_Constructor> chosen = dialog.TakeChosenObject();
  // The choice is taken in either case, so nothing is kept for the next opening.
  return result == IDOK ? std::move(chosen) : nullptr;
}
