// The editor's one application object; the framework's entry point runs it.
// Until the editor's windows exist it ends at once.
#include "mfc/App.h"

namespace {

class COrvendelApp : public CWinApp {
 public:
  bool InitInstance() override { return false; }
};

COrvendelApp theApp;

}  // namespace
