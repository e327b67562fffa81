// Stand-in scene objects for the list tests: an editable object that covers a
// rectangle and a runtime object that remembers whether it is switched on; a
// source for user changes; and a fixture that leaves the undo stack empty.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "core/SharedRef.h"
#include "core/UndoStack.h"
#include "objects/QN_ABObj.h"

class TestObjectRecord : public QN_ABObj_Constructor {
 public:
  explicit TestObjectRecord(const wchar_t* objectName, RECT area = {0, 0, 10, 10}) : area(area) { name = objectName; }
  QN_ABObj* CreateRuntimeObject() override;

  RECT area;
};

class TestObject : public QN_ABObj {
 public:
  using QN_ABObj::QN_ABObj;

  void Render(QN_ABRender*) override {}
  void DrawEditHandles(QN_ABRender*, bool) override {}
  void Update(double) override {}
  void SyncLayout() override {}
  void SetActive(bool on) override { active = on; }
  bool HitTest(const POINT* point, int) override;

  bool active = false;
};

SharedRef<QN_ABObj> MakeTestObject(const wchar_t* name, RECT area = {0, 0, 10, 10});
bool IsActive(const SharedRef<QN_ABObj>& object);

// A control whose changes are the user's, so they become undo steps.
class UserControl final : public MediaControl {
 public:
  void OnParamChanged(MediaControl*) override {}
};

class ListTest : public ::testing::Test {
 protected:
  ListTest() { ClearUndoStack(); }
  ~ListTest() override { ClearUndoStack(); }

  UserControl user;
};

// The objects a list holds, in order, by identity.
template <class T>
std::vector<const T*> Identities(const std::vector<SharedRef<T>>& items) {
  std::vector<const T*> result;
  for (const auto& item : items) result.push_back(item.get());
  return result;
}
