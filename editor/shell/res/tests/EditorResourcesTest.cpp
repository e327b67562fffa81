// The editor's resources as the program finds them in its own module: the
// document strings its templates are made from, the toolbar, the menu, and
// every icon, cursor and bitmap that its panels ask for by number.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorResources.h"

namespace {

// Resources are looked up in the running executable's own module, so these tests pass only when
// the editor's resources are linked into the test executable itself.
HINSTANCE Module() { return GetModuleHandleW(nullptr); }

// With a buffer size of zero, LoadStringW stores a pointer to the string inside the resource and
// returns its length. Such strings are not NUL-terminated, so the copy is bounded by that length.
// A missing id gives 0 and an empty string, which then fails the comparison.
std::wstring LoadText(UINT id) {
  const wchar_t* text = nullptr;
  const int length = LoadStringW(Module(), id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 ? std::wstring(text, length) : std::wstring();
}

struct DocStringCase {
  UINT id;
  const wchar_t* text;
};

class DocumentStrings : public testing::TestWithParam<DocStringCase> {};

TEST_P(DocumentStrings, HoldTheSevenFieldsOfTheirTemplate) { EXPECT_EQ(LoadText(GetParam().id), GetParam().text); }

// Each template string splits at its newlines into seven fields, the second of them empty; 57344
// is checked as a single field.
INSTANTIATE_TEST_SUITE_P(
    Templates, DocumentStrings,
    testing::Values(
        DocStringCase{IDS_DOC_ALL_SUPPORTED,
                      L"Tamsique\n\nOrvendel\nAll Supported Formats\n.kve;.jpg;.jpeg;.jpe;.jfif;.bmp;.png\n"
                      L"Orvendel.Document\nOrvendel.Document"},
        DocStringCase{IDR_MAINFRAME,
                      L"Tamsique\n\nOrvendel\nWallpaper Project Files (*.kve)\n.kve\nOrvendel.Document\n"
                      L"Orvendel.Document"},
        DocStringCase{IDS_DOC_PICTURES,
                      L"Tamsique\n\nOrvendel\nPicture Files (JPEG, Bitmap, PNG)\n.jpg;.jpeg;.jpe;.jfif;.bmp;.png\n"
                      L"Orvendel.Document\nOrvendel.Document"},
        DocStringCase{57344, L"Tamsique"},
        DocStringCase{IDS_OLE_INIT_FAILED,
                      L"OLE initialization failed.  Make sure that the OLE libraries are the correct version."}));

TEST(Toolbar, ListsItsButtonsInOrderWithSeparators) {
  // The toolbar resource is found by type number 241 and read as raw words, not through a toolbar
  // control.
  const HRSRC found = FindResourceW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME_TOOLBAR), MAKEINTRESOURCEW(241));
  ASSERT_NE(found, nullptr);
  const auto* words = static_cast<const WORD*>(LockResource(LoadResource(Module(), found)));
  // Four header words plus eleven button words make 15, and the size is checked before the vectors
  // copy them, so the reads stay inside the resource.
  ASSERT_GE(SizeofResource(Module(), found), 15u * sizeof(WORD));
  const std::vector<WORD> header(words, words + 4);
  // The last header word, 11, equals the number of button words that follow; a button word of 0 is
  // a separator.
  EXPECT_EQ(header, (std::vector<WORD>{1, 24, 24, 11}));
  const std::vector<WORD> buttons(words + 4, words + 15);
  EXPECT_EQ(buttons, (std::vector<WORD>{57600, 57601, 57603, 0, ID_EDIT_UNDO_STEP, ID_EDIT_REDO_STEP, 0,
                                        ID_PREVIEW_WALLPAPER, ID_CREATE_WALLPAPER, 0, 57664}));
}

// Ids of a popup's items in menu order. A separator reads as 0, and an item that opens a further
// submenu reads as (UINT)-1.
std::vector<UINT> PopupIds(HMENU popup) {
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(popup); ++i) ids.push_back(GetMenuItemID(popup, i));
  return ids;
}

TEST(MainMenu, HoldsTheCommandsOfEachPopupInOrder) {
  const HMENU menu = LoadMenuW(Module(), MAKEINTRESOURCEW(IDR_MAINFRAME));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  constexpr UINT kSeparator = 0;
  EXPECT_EQ(PopupIds(GetSubMenu(menu, 0)),
            (std::vector<UINT>{57600, 57601, 57603, 57604, ID_CREATE_WALLPAPER, kSeparator, ID_OPEN_PICTURE,
                               ID_ADD_ANIMATION, kSeparator, 57616, kSeparator, 57665}));
  EXPECT_EQ(PopupIds(GetSubMenu(menu, 1)), (std::vector<UINT>{59392, 59393, ID_VIEW_EXAMPLES}));
  EXPECT_EQ(PopupIds(GetSubMenu(menu, 2)),
            (std::vector<UINT>{ID_HELP_ONLINE, ID_CHECK_UPDATES, kSeparator, 57664}));
  // The buffer is zero-filled, so a command the menu lacks leaves an empty string and fails the
  // comparison; MF_BYCOMMAND also searches the popups.
  wchar_t text[64] = {};
  GetMenuStringW(menu, 57600, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"&Новый проект\tCtrl+N");
  DestroyMenu(menu);
}

// Every icon the panels, pages and dialogs name, in both sizes the buttons use.
constexpr UINT kIcons[] = {128, 132, 133, 135, 136, 159, 164, 165, 166, 167, 168, 169, 171, 172, 178, 179, 181,
                           190, 191, 192, 193, 194, 195, 202, 205, 206, 209, 210, 213, 218, 222, 223, 224,
                           227, 229, 231, 232, 233, 234, 235, 236, 242, 247, 248, 249, 250, 251, 252, 253,
                           254, 255};

TEST(Art, EveryIconLoadsAtBothSizes) {
  for (const UINT id : kIcons) {
    for (const int size : {16, 32}) {
      // Each id is requested at 16 and 32 pixels with no flags. A failure names the id and the
      // size, and each icon that loads is destroyed.
      const HANDLE icon = LoadImageW(Module(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0);
      EXPECT_NE(icon, nullptr) << "icon " << id << " at " << size;
      if (icon) DestroyIcon(static_cast<HICON>(icon));
    }
  }
}

TEST(Art, EveryCursorLoads) {
  for (const UINT id : {IDC_PAINT_BRUSH, IDC_MOVE_HANDLE, IDC_SIZE_NWSE, IDC_SIZE_NESW})
    EXPECT_NE(LoadCursorW(Module(), MAKEINTRESOURCEW(id)), nullptr) << "cursor " << id;
}

struct StripCase {
  UINT id;
  int width;
  int height;
};

TEST(Art, ButtonStripsHoldWholeImagesOnTheMaskColour) {
  for (const StripCase strip : {StripCase{IDB_TOOLBAR, 8 * 24, 24}, StripCase{IDB_TREE_IMAGES, 4 * 16, 16}}) {
    // Passing size 0 with LR_CREATEDIBSECTION keeps the bitmap's stored size, so the toolbar strip
    // must be eight 24-pixel images wide and the tree strip four 16-pixel images wide.
    const auto bitmap = static_cast<HBITMAP>(
        LoadImageW(Module(), MAKEINTRESOURCEW(strip.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr) << strip.id;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, strip.width) << strip.id;
    EXPECT_EQ(info.bmHeight, strip.height) << strip.id;
    // The image list takes its mask colour from the top-left pixel.
    const HDC dc = CreateCompatibleDC(nullptr);
    // GetPixel reads through a DC that holds the bitmap; the old object is selected back before
    // the DC and the bitmap are deleted.
    const HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 255)) << strip.id;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

}  // namespace
