// The editor-like override reader of TestHexagon, registered from another file.
#include "RegistrationOrder.h"
#include "TestRecords.h"

namespace {

IOF_OverrideVirtualReader_II<TestHexagonEditor, TestHexagon, TestShape> hexagonReader(L"TestHexagon");
[[maybe_unused]] const int place = NoteRegistration("override");

}  // namespace
