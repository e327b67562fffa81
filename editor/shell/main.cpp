// The editor's one application object; the framework's entry point runs it.
#include "OrvendelApp.h"

namespace {

COrvendelApp theApp;

}  // namespace
