// The add-object catalogue over the built stock library: what its trees show,
// the one-selection rule, when OK is allowed, what OK makes, and the place
// and size it keeps between openings.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <typeinfo>

#include "CAddObjectDlg2.h"
#include "CatalogDialogs.h"
#include "CatalogTemplates.h"
#include "CatalogTestSupport.h"
#include "FlowMediaCtrls.h"
#include "QN_GIFImport.h"
#include "SpriteMediaCtrls.h"
#include "core/ParamDialogs.h"
#include "core/ProgramPath.h"
#include "core/ResourceLibrary.h"

namespace {

// The catalogue is created modeless (Create, not DoModal), so the tests drive it directly with
// messages and selections.
class Catalogue : public testing::Test {
 protected:
  Catalogue() { Open(); }
  void Open() {
    // An ASSERT inside a void helper ends only Open, not the calling test.
    ASSERT_TRUE(dialog_.Create(CAddObjectDlg2::kTemplate));
    dialog_.ShowWindow(SW_SHOW);
  }
  // Destroying the window is what writes the placement that the reopening test reads back.
  ~Catalogue() override { dialog_.DestroyWindow(); }

  CXHtmlTree& Moving() { return dialog_.Tree(CAddObjectDlg2::kMovingTree); }
  CXHtmlTree& Stationary() { return dialog_.Tree(CAddObjectDlg2::kStationaryTree); }
  CXHtmlTree& Brushes() { return dialog_.Tree(CAddObjectDlg2::kBrushTree); }
  // Reads the OK button itself, because IsOkEnabled is protected.
  bool OkEnabled() const { return ::IsWindowEnabled(::GetDlgItem(dialog_.m_hWnd, IDOK)) != FALSE; }
  void Select(CXHtmlTree& tree, const std::wstring& text) {
    HTREEITEM item = FindItem(tree, text);
    // On failure the search text is printed, and only Select returns.
    ASSERT_NE(item, nullptr) << testing::PrintToString(text);
    tree.SelectItem(item);
  }
  std::unique_ptr<QN_ABObj_Constructor> Add(CXHtmlTree& tree, const std::wstring& text) {
    Select(tree, text);
    // Sends the same WM_COMMAND that a click on OK produces, so the dialog's own command handling
    // runs.
    dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    // The choice is moved out, so a second call gives null.
    return dialog_.TakeChosenObject();
  }

  // app_ is declared before dialog_, so it is constructed first and destroyed last.
  CatalogTestApp app_;
  CAddObjectDlg2 dialog_;
};

TEST_F(Catalogue, TreesShowTheStockCataloguesInLoadingOrder) {
  const auto moving = TreeTexts(Moving());
  ASSERT_GE(moving.size(), 4u);
  EXPECT_EQ(moving[0], L"Animals");
  EXPECT_EQ(moving[1], L"Birds");
  // Rain lies in the second moving catalogue, so finding it shows that both were loaded.
  EXPECT_NE(FindItem(Moving(), L"Rain"), nullptr) << "the second moving catalogue follows the first";
  EXPECT_EQ(Moving().GetItemData(FindItem(Moving(), L"Own picture or GIF")), CAddObjectDlg2::kOwnMovingPicture);
  EXPECT_EQ(Stationary().GetItemData(FindItem(Stationary(), L"Clock")), 1201u);
  EXPECT_EQ(Brushes().GetItemData(FindItem(Brushes(), L"Waves")), 1301u);
  // At opening the moving tree's first root item is selected, and the other trees have no
  // selection.
  EXPECT_EQ(Moving().GetSelectedItem(), Moving().GetRootItem());
  EXPECT_EQ(Stationary().GetSelectedItem(), nullptr);
  EXPECT_FALSE(OkEnabled()) << "the first root item is a group heading";
}

TEST_F(Catalogue, OkAndCancelAreThemedButtonsWithTheirIcons) {
  for (int id : {IDOK, IDCANCEL, static_cast<int>(CAddObjectDlg2::kAddonsButton)}) {
    // FromHandlePermanent finds only windows attached to an MFC object, so null means the button
    // was not subclassed as CXButtonXP.
    auto* button = dynamic_cast<CXButtonXP*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog_.m_hWnd, id)));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_NE(button->GetIcon(), nullptr) << id;
  }
}

// A selection in any tree clears the selection in the other two.
TEST_F(Catalogue, OnlyOneTreeHoldsASelection) {
  Select(Stationary(), L"Clock");
  EXPECT_EQ(Moving().GetSelectedItem(), nullptr);
  Select(Brushes(), L"Fire");
  EXPECT_EQ(Stationary().GetSelectedItem(), nullptr);
  EXPECT_NE(Brushes().GetSelectedItem(), nullptr);
  Select(Moving(), L"Fish");
  EXPECT_EQ(Brushes().GetSelectedItem(), nullptr);
}

TEST_F(Catalogue, OkIsAllowedOnlyOnItemsWithData) {
  struct Case {
    const wchar_t* item;
    bool enabled;
  } cases[] = {{L"Animals", false}, {L"Birds", true}, {L"Magic", false}, {L"Own picture or GIF", true}};
  for (const Case& c : cases) {
    Select(Moving(), c.item);
    EXPECT_EQ(OkEnabled(), c.enabled) << testing::PrintToString(std::wstring(c.item));
  }
}

TEST_F(Catalogue, ATemplateBecomesTheEditorWrapperNamedAfterItsEntry) {
  const auto birds = Add(Moving(), L"Birds");
  ASSERT_NE(birds, nullptr);
  EXPECT_EQ(typeid(*birds), typeid(QN_BirdMediaCtrl));
  EXPECT_EQ(birds->name, L"Birds");
  // The new object is not yet positioned, so it is centred when first realised.
  EXPECT_FALSE(birds->positioned) << "centred when first realised";
  // OK hides the modeless dialog.
  EXPECT_FALSE(dialog_.IsWindowVisible());
}

TEST_F(Catalogue, AnEntryWithoutATemplateAddsNothing) {
  // No library holds id 4321, so LoadTemplateObject finds no resource and OK gives null.
  ASSERT_TRUE(Moving().LoadXmlFromText(R"(<t><item name="Gone" id="4321"/></t>)"));
  EXPECT_EQ(Add(Moving(), L"Gone"), nullptr);
}

TEST_F(Catalogue, BrushModeEntriesRecordTheModeAndMakeNoObject) {
  // 1049 and 1051 are kBrushModes[1] and kBrushModes[2]; the recorded mode is that index. For
  // example, Mode two gives 1051, which is index 2.
  ASSERT_TRUE(Brushes().LoadXmlFromText(R"(<t><item name="Mode two" id="1051"/><item name="Mode one" id="1049"/></t>)"));
  struct Case {
    const wchar_t* item;
    int mode;
  } cases[] = {{L"Mode one", 1}, {L"Mode two", 2}};
  for (const Case& c : cases) {
    // Each OK hides the dialog, so it is shown again before the next case.
    dialog_.ShowWindow(SW_SHOW);
    EXPECT_EQ(Add(Brushes(), c.item), nullptr);
    EXPECT_EQ(dialog_.ChosenBrushMode(), c.mode);
  }
}

TEST_F(Catalogue, OwnPictureEntryMakesAFlowThatAsksForItsPicture) {
  const auto flow = Add(Moving(), L"Own picture or GIF");
  ASSERT_NE(flow, nullptr);
  auto* own = dynamic_cast<QN_GIFImport<QN_FlowMediaCtrl>*>(flow.get());
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->movementBounds);
  EXPECT_FLOAT_EQ(own->flowSpeed, CAddObjectDlg2::kOwnFlowSpeed);

  int asked = 0;
  // The shared dialogs are saved so that the replaced file picker is undone after the check.
  const ParamDialogs saved = TheParamDialogs();
  TheParamDialogs().pickFileToOpen = [&](int filter) {
    ++asked;
    EXPECT_EQ(filter, kPictureAndGifFiles);
    return qn_string();
  };
  // Realising the flow asks for its picture once, through pickFileToOpen with the picture-and-GIF
  // filter; the empty answer gives no runtime object.
  EXPECT_EQ(flow->CreateRuntimeObject(), nullptr) << "cancelling the file question makes no object";
  TheParamDialogs() = saved;
  EXPECT_EQ(asked, 1);
}

TEST_F(Catalogue, DoubleClickAddsOnlyAnItemWithData) {
  Select(Moving(), L"Animals");
  // A hand-built double-click notification from the moving tree.
  NMHDR click{Moving().m_hWnd, CAddObjectDlg2::kMovingTree, static_cast<UINT>(NM_DBLCLK)};
  dialog_.SendMessage(WM_NOTIFY, CAddObjectDlg2::kMovingTree, reinterpret_cast<LPARAM>(&click));
  // Lets a posted OK message arrive. On a heading OK is disabled, so nothing is queued and the
  // dialog stays open.
  PumpMessages();
  EXPECT_TRUE(dialog_.IsWindowVisible());

  Select(Moving(), L"Fish");
  dialog_.SendMessage(WM_NOTIFY, CAddObjectDlg2::kMovingTree, reinterpret_cast<LPARAM>(&click));
  PumpMessages();
  // On Fish, OK is enabled, so the double click ran OK and hid the dialog.
  EXPECT_FALSE(dialog_.IsWindowVisible());
  const auto fish = dialog_.TakeChosenObject();
  ASSERT_NE(fish, nullptr);
  EXPECT_EQ(fish->name, L"Fish");
}

TEST_F(Catalogue, TheDialogReopensWhereAndAsLargeAsItWasClosed) {
  dialog_.SetWindowPos(nullptr, 40, 30, 820, 400, SWP_NOZORDER);
  // Destroying the window stores its place and size in the add_anim_* profile entries.
  dialog_.DestroyWindow();
  EXPECT_EQ(ProfileInt(L"add_anim_w"), 820);
  EXPECT_EQ(ProfileInt(L"add_anim_x"), 40);

  // Reopening reads those entries back.
  Open();
  RECT rect{};
  dialog_.GetWindowRect(&rect);
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.top, 30);
  EXPECT_EQ(rect.right - rect.left, 820);
  EXPECT_EQ(rect.bottom - rect.top, 400);
  // The three trees share the width and keep the measured gaps.
  RECT first{}, last{};
  ::GetWindowRect(Moving().m_hWnd, &first);
  ::GetWindowRect(Brushes().m_hWnd, &last);
  // Layout gives the trees equal widths, and over 200 pixels shows they were widened along with
  // the window.
  EXPECT_EQ(first.right - first.left, last.right - last.left);
  EXPECT_GT(first.right - first.left, 200);
}

// A copy of the stock library registered as an add-on: its catalogues are
// appended to the trees, and the add-ons list names it.
class RegisteredAddon : public testing::Test {
 protected:
  static constexpr wchar_t kValue[] = L"Xkit test add-on";
  RegisteredAddon() {
    wchar_t folder[MAX_PATH] = {}, program[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    // The process id keeps the copy's name apart from that of another run.
    path_ = std::wstring(folder) + L"xkit_addon_" + std::to_wstring(GetCurrentProcessId()) + L".dll";
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring library(program);
    // The stock object library beside the test program is the source of the copy.
    library = library.substr(0, library.find_last_of(L'\\') + 1) + std::wstring(kObjectLibrary);
    // FALSE lets the copy replace a file left behind by an earlier run.
    CopyFileW(library.c_str(), path_.c_str(), FALSE);
    // The size in bytes includes the terminating null.
    RegSetKeyValueW(HKEY_CURRENT_USER, kAddonsKeyPath, kValue, REG_SZ, path_.c_str(),
                    static_cast<DWORD>((path_.size() + 1) * sizeof(wchar_t)));
  }
  // Only the value is deleted; the key stays.
  ~RegisteredAddon() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, kAddonsKeyPath, kValue); }

  CatalogTestApp app_;
  std::wstring path_;
};

// Counts the items whose text matches exactly.
int Occurrences(const CXHtmlTree& tree, const std::wstring& text) {
  const auto texts = TreeTexts(tree);
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

TEST_F(RegisteredAddon, ItsCataloguesAreAppendedAndItIsListed) {
  CAddObjectDlg2 dialog;
  ASSERT_TRUE(dialog.Create(CAddObjectDlg2::kTemplate));
  // Birds appears once: its catalogue is not among those that add-ons contribute.
  EXPECT_EQ(Occurrences(dialog.Tree(CAddObjectDlg2::kMovingTree), L"Birds"), 1) << "989 is not an add-on catalogue";
  // Rain appears twice, once from the stock library and once from the add-on copy.
  EXPECT_EQ(Occurrences(dialog.Tree(CAddObjectDlg2::kMovingTree), L"Rain"), 2);
  EXPECT_EQ(Occurrences(dialog.Tree(CAddObjectDlg2::kStationaryTree), L"Explosion"), 2);
  EXPECT_EQ(Occurrences(dialog.Tree(CAddObjectDlg2::kBrushTree), L"Waves"), 2);
  dialog.DestroyWindow();

  CAddonDlg addons;
  ASSERT_TRUE(addons.Create(CAddonDlg::kTemplate));
  wchar_t text[64] = {};
  HWND list = ::GetDlgItem(addons.m_hWnd, CAddonDlg::kList);
  bool listed = false;
  for (int i = 0; i < static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    // The list shows the registry value name, not the library path.
    listed = listed || std::wstring(text) == kValue;
  }
  EXPECT_TRUE(listed);
  addons.DestroyWindow();
}

TEST_F(RegisteredAddon, AnAddOnNamedLikeTheStockLibraryIsNotMapped) {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  // A library carrying the stock library's file name is refused as an add-on, while the renamed
  // copy maps.
  EXPECT_EQ(LoadAddonLibrary(std::wstring(folder) + std::wstring(kObjectLibrary)), nullptr);
  EXPECT_NE(LoadAddonLibrary(path_), nullptr);
}

// The sample add-ons as the install step leaves them: beside the program and
// registered with their paths. Their entries join the trees, and an entry of
// each adds the editor wrapper of its template, showing the picture that its
// own library carries.
class SampleAddons : public Catalogue {
 protected:
  static constexpr const wchar_t* kLibraries[] = {L"addon_001.dll", L"addon_002.dll"};

  SampleAddons() {
    for (const wchar_t* library : kLibraries) {
      const std::wstring path = ProgramFolder() + library;
      RegSetKeyValueW(HKEY_CURRENT_USER, kAddonsKeyPath, ValueName(library).c_str(), REG_SZ, path.c_str(),
                      static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    }
    // The base fixture filled its trees before these values existed, so the dialog is reopened to
    // read them.
    dialog_.DestroyWindow();
    Open();
  }
  ~SampleAddons() override {
    for (const wchar_t* library : kLibraries)
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kAddonsKeyPath, ValueName(library).c_str());
  }
  static std::wstring ValueName(const wchar_t* library) {
    // The process id makes each value name unique to this run.
    return std::wstring(L"Sample add-on test ") + library + L" " + std::to_wstring(GetCurrentProcessId());
  }
};

TEST_F(SampleAddons, TheirEntriesJoinTheTreesUnderTheirTemplateIds) {
  struct Entry {
    CXHtmlTree& tree;
    const wchar_t* text;
    DWORD_PTR id;
  };
  // Template ids per entry; the 31xx ids come from the first sample and the 32xx ids from the
  // second.
  const Entry entries[] = {{Moving(), L"Goldfish", 3101},      {Moving(), L"Night ghosts", 3102},
                           {Stationary(), L"Morning rays", 3111}, {Moving(), L"Swallows", 3201},
                           {Moving(), L"Fireflies", 3202},     {Stationary(), L"Mist", 3211}};
  for (const Entry& entry : entries) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(entry.text)));
    const HTREEITEM item = FindItem(entry.tree, entry.text);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(entry.tree.GetItemData(item), entry.id);
  }
  // Adding the samples leaves each stock entry listed once.
  EXPECT_EQ(Occurrences(Moving(), L"Birds"), 1) << "the stock entries stay once";
}

TEST_F(SampleAddons, AnEntryOfEachAddsItsTemplateWithItsOwnPicture) {
  struct Case {
    const wchar_t* text;
    const std::type_info& wrapper;
    const wchar_t* library;
  };
  const Case cases[] = {{L"Goldfish", typeid(QN_FishMediaCtrl), L"addon_001.dll"},
                        {L"Swallows", typeid(QN_BirdMediaCtrl), L"addon_002.dll"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    // The previous case's OK hid the dialog.
    if (!dialog_.IsWindowVisible()) dialog_.ShowWindow(SW_SHOW);
    const auto object = Add(Moving(), c.text);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(typeid(*object), c.wrapper);
    EXPECT_EQ(object->name, c.text);
    const auto* sprite = dynamic_cast<const QN_BaseSpriteProp*>(object.get());
    ASSERT_NE(sprite, nullptr);
    // The image key names the add-on library, and its stamp is the resource id within that
    // library.
    EXPECT_EQ(sprite->image.Key().name, c.library);
    EXPECT_TRUE(FindLibraryResource(c.library, static_cast<int>(sprite->image.Key().stamp), L"KQB").has_value())
        << "the picture lies in the add-on itself";
  }
}

TEST(CatalogueModal, CancelReturnsNothing) {
  CatalogTestApp app;
  // The next modal dialog is answered with Cancel, so ChooseCatalogObject must return null.
  AnswerNextDialog(IDCANCEL);
  EXPECT_EQ(ChooseCatalogObject(), nullptr);
}

}  // namespace
