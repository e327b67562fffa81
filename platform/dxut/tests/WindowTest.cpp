// Window hand-over: the message hook sees the window's messages before the
// window procedure, and the window is given back afterwards.
#include "DxutTestSupport.h"

namespace dxut_test {
namespace {

using Journal = std::vector<std::string>;

// The one message the hook keeps from the window procedure, answered with 42.
constexpr UINT kStopped = WM_USER + 6;

// Journals messages from WM_USER up as hook:<n> and mouse moves as hook:mousemove, so hook entries
// and procedure entries can be told apart.
LRESULT CALLBACK JournalHook(HWND, UINT message, WPARAM, LPARAM, bool* noFurtherProcessing) {
  if (message >= WM_USER) journal.push_back("hook:" + std::to_string(message - WM_USER));
  if (message == WM_MOUSEMOVE) journal.push_back("hook:mousemove");
  if (message == kStopped) {
    *noFurtherProcessing = true;
    return 42;
  }
  return 0;
}

TEST_F(FrameworkTest, MessageHookSeesMessagesBeforeTheWindowProcedure) {
  DXUTInit(false, false);
  DXUTSetCallbackMsgProc(&JournalHook);
  HWND window = HandOverWindow(100, 100, false);
  SendMessageW(window, WM_USER + 5, 0, 0);
  // hook comes first, then proc: the framework's subclass calls the hook before the original
  // procedure.
  EXPECT_EQ(journal, (Journal{"hook:5", "proc:5"}));
}

TEST_F(FrameworkTest, MessageHookCanKeepAMessageFromTheWindow) {
  DXUTInit(false, false);
  DXUTSetCallbackMsgProc(&JournalHook);
  HWND window = HandOverWindow(100, 100, false);
  EXPECT_EQ(SendMessageW(window, kStopped, 0, 0), 42);
  // No proc:6 entry: the window procedure never saw the message.
  EXPECT_EQ(journal, (Journal{"hook:6"}));
}

TEST_F(FrameworkTest, ShutdownGivesTheWindowItsProcedureBack) {
  DXUTInit(false, false);
  DXUTSetCallbackMsgProc(&JournalHook);
  HWND window = HandOverWindow(100, 100, false);
  // The class procedure, which is what the window had before hand-over.
  const LONG_PTR original = reinterpret_cast<LONG_PTR>(&JournalWndProc);
  // Hand-over has replaced the window procedure with the framework's own.
  EXPECT_NE(GetWindowLongPtrW(window, GWLP_WNDPROC), original);
  DXUTShutdown();
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), original);
  SendMessageW(window, WM_USER + 5, 0, 0);
  // After shutdown the hook no longer runs, so only proc:5 appears.
  EXPECT_EQ(journal, (Journal{"proc:5"}));
}

TEST_F(FrameworkTest, WindowsNotHandledAreLeftAlone) {
  DXUTInit(false, false);
  DXUTSetCallbackMsgProc(&JournalHook);
  window_ = std::make_unique<TestWindow>(100, 100, false);
  // With false as the fourth argument the windows' messages are not taken over, so the procedure
  // stays JournalWndProc and the hook sees nothing.
  ASSERT_EQ(DXUTSetWindow(window_->get(), window_->get(), window_->get(), false), S_OK);
  EXPECT_EQ(GetWindowLongPtrW(window_->get(), GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&JournalWndProc));
  SendMessageW(window_->get(), WM_USER + 5, 0, 0);
  EXPECT_EQ(journal, (Journal{"proc:5"}));
}

// A child window whose class procedure is DefWindowProc, as the editor makes
// its render window.
HWND MakeRenderChild(HWND parent) {
  // Registered once per process through a static initializer, like the test window class.
  static const bool registered = [] {
    WNDCLASSW windowClass{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = &DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"DxutTestRenderChild";
    return RegisterClassW(&windowClass) != 0;
  }();
  EXPECT_TRUE(registered);
  // Created visible at 100x100 inside the parent's client area.
  return CreateWindowW(L"DxutTestRenderChild", L"render", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 100, 100,
                       parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TEST_F(FrameworkTest, ChildWithDefWindowProcForwardsMouseToTheHookAndRenders) {
  window_ = std::make_unique<TestWindow>(200, 150);
  HWND child = MakeRenderChild(window_->get());
  ASSERT_NE(child, nullptr);
  DXUTInit(false, false);
  RegisterJournalCallbacks();
  DXUTSetCallbackMsgProc(&JournalHook);
  // The child is handed over instead of the top-level window.
  ASSERT_EQ(DXUTSetWindow(child, child, child), S_OK);
  behaviour.backBufferWidth = 400;
  behaviour.backBufferHeight = 300;
  behaviour.readBack = true;
  // The hook's 400x300 wins over the suggested 100x100, which the width check below relies on.
  ASSERT_EQ(DXUTCreateDevice(true, 100, 100), S_OK);
  SendMessageW(child, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
  // The child's class procedure is DefWindowProc, yet the hook still sees the mouse move once the
  // child is handed over.
  EXPECT_EQ(JournalOf({"hook:mousemove"}).size(), 1u);
  DXUTRender3DEnvironment();
  EXPECT_EQ(lastFrame.width, 400u);
  EXPECT_TRUE(IsFilledWith(lastFrame, behaviour.clearColour));
  EXPECT_TRUE(DXUTIsActive()) << "a child window never hears of activation";
}

TEST_F(FrameworkTest, WindowDestroyedBeforeShutdownIsLetGo) {
  ASSERT_EQ(CreateJournalDevice(160, 120), S_OK);
  HWND window = window_->get();
  // Destroys the window while the device still exists.
  window_.reset();
  EXPECT_FALSE(IsWindow(window));
  journal.clear();
  DXUTShutdown();
  // Shutdown still reports lost and destroyed for the device, even though its window is gone.
  EXPECT_EQ(journal, (Journal{"lost", "destroyed"}));
}

TEST_F(FrameworkTest, HandingOverSomethingThatIsNoWindowFails) {
  DXUTInit(false, false);
  // A null handle for all three windows is rejected with E_INVALIDARG.
  EXPECT_EQ(DXUTSetWindow(nullptr, nullptr, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace dxut_test
