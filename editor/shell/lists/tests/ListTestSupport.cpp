/*
 * A record's runtime object owns a copy of that record, so the object's hit area is the record's
 * rectangle, read back through Owner(). IsActive only works on items made this way.
 */
#include "ListTestSupport.h"

QN_ABObj* TestObjectRecord::CreateRuntimeObject() {
  return new TestObject(std::make_unique<TestObjectRecord>(*this));
}

bool TestObject::HitTest(const POINT* point, int) {
  const RECT area = static_cast<TestObjectRecord*>(Owner())->area;
  return point && PtInRect(&area, *point);
}

SharedRef<QN_ABObj> MakeTestObject(const wchar_t* name, RECT area) {
  TestObjectRecord record(name, area);
  return SharedRef<QN_ABObj>(std::unique_ptr<QN_ABObj>(record.CreateRuntimeObject()));
}

bool IsActive(const SharedRef<QN_ABObj>& object) { return static_cast<TestObject*>(object.get())->active; }
