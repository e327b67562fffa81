// Built twice, with the two registering files linked in opposite orders, so that
// both orders of their static initialisers run in one of the two programs.
#include <gtest/gtest.h>

#include <cstdio>

#include "RegistrationOrder.h"
#include "TestRecords.h"

std::vector<std::string>& RegistrationOrder() {
  static std::vector<std::string> order;
  return order;
}

int NoteRegistration(const char* who) {
  RegistrationOrder().push_back(who);
  return static_cast<int>(RegistrationOrder().size());
}

namespace {

TEST(RegistrationOrder, OverrideWinsWhicheverFileInitialisesFirst) {
  ASSERT_EQ(RegistrationOrder().size(), 2u);
  RecordProperty("first", RegistrationOrder().front());
  std::printf("registered first: %s\n", RegistrationOrder().front().c_str());
  for (ReaderKind kind : kAllReaders) {
    SCOPED_TRACE(NameOf(kind));
    ReadThrough(kind, RecordHeaderBytes(L"TestHexagon", 1) + Le32(6), [](QN_IOF_Virtual& stream) {
      std::unique_ptr<TestShape> shape(ReadRecord<TestShape>(stream));
      ASSERT_TRUE(shape);
      EXPECT_STREQ(shape->Kind(), "TestHexagonEditor");
      EXPECT_EQ(static_cast<TestHexagon&>(*shape).side, 6);
    });
  }
}

}  // namespace
