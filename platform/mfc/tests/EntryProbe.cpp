// A program on the library's own entry point: it opens what its command line
// names, notes what it sees in the profile once idle, and closes its frame.
#include "TestResource.h"
#include "mfc/App.h"
#include "mfc/DocTemplate.h"
#include "mfc/Document.h"
#include "mfc/Frame.h"
#include "mfc/View.h"

namespace {

class ProbeDocument : public CDocument {
 public:
  void Serialize(CArchive& archive) override {
    if (archive.IsStoring())
      archive << value;
    else
      archive >> value;
  }
  std::uint32_t value = 0;
};

class ProbeApp : public CWinApp {
 public:
  ProbeApp() : CWinApp(L"FrameworkTest") {}
  bool InitInstance() override {
    SetRegistryKey(L"OrvendelTests");
    LoadStdProfileSettings(4);
    AddDocTemplate(MakeSingleDocTemplate<ProbeDocument, CFrameWnd, CView>(IDR_TESTDOC));
    CCommandLineInfo info;
    ParseCommandLine(info);
    return ProcessShellCommand(info);
  }
  bool OnIdle(LONG) override {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (!frame) return false;
    auto* document = dynamic_cast<ProbeDocument*>(frame->GetActiveDocument());
    WriteProfileInt(L"Probe", L"value", static_cast<int>(document ? document->value : 0));
    WriteProfileString(L"Probe", L"title", frame->GetWindowText().c_str());
    frame->PostMessage(WM_CLOSE);
    return false;
  }
  int ExitInstance() override {
    CWinApp::ExitInstance();
    WriteProfileInt(L"Probe", L"exited", 1);
    return 5;
  }
};

ProbeApp probeApp;

}  // namespace
