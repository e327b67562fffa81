// The engine reader of TestHexagon, registered from its own file.
#include "RegistrationOrder.h"
#include "TestRecords.h"

namespace {

IOF_Virtual_ReaderT_II<TestHexagon, TestShape> hexagonReader(L"TestHexagon");
[[maybe_unused]] const int place = NoteRegistration("engine");

}  // namespace
