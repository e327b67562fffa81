// How a parameter tells its observers, and how both sides outlive each other.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ParamTestSupport.h"
#include "core/MediaParamT.h"
#include "core/ParamBinders.h"

namespace {

using NotificationTest = ParamTest;

TEST_F(NotificationTest, ChangeReachesEveryObserverButItsSource) {
  MediaParamT<int> param(1);
  ProbeControl maker, other;
  BindControl(param, maker);
  BindControl(param, other);
  // Binding already told each control once, so both counters are zeroed to count only the change
  // below.
  maker.changes = other.changes = 0;

  // The source is skipped: maker hears nothing, while other hears once and is told maker as the
  // source.
  EXPECT_TRUE(param.SetValue(2, &maker));

  EXPECT_EQ(maker.changes, 0);
  EXPECT_EQ(other.changes, 1);
  EXPECT_EQ(other.lastSource, &maker);
}

TEST_F(NotificationTest, ChangeWithoutSourceReachesEveryone) {
  MediaParamT<int> param(1);
  ProbeControl a, b;
  BindControl(param, a);
  BindControl(param, b);
  a.changes = b.changes = 0;

  // A null source matches no observer, so every bound control hears the change.
  param.SetValue(2, nullptr);

  EXPECT_EQ(a.changes, 1);
  EXPECT_EQ(b.changes, 1);
}

TEST_F(NotificationTest, EqualValueNotifiesNobodyAndRecordsNothing) {
  MediaParamT<qn_string> param(L"same");
  ProbeControl maker, other;
  BindControl(param, other);
  other.changes = 0;

  // maker is never bound; it only serves as a source. An equal value returns false, notifies
  // nobody, pushes nothing on the undo stack and calls no refresh hook.
  EXPECT_FALSE(param.SetValue(L"same", &maker));

  EXPECT_EQ(other.changes, 0);
  EXPECT_EQ(TheUndoStack().Size(), 0u);
  EXPECT_EQ(refreshes, 0);
}

TEST_F(NotificationTest, PointChangesWhenEitherCoordinateDoes) {
  MediaParamTB<POINT> point(POINT{3, 4});
  ProbeControl view;
  // Observe, unlike BindControl, does not notify, so view starts at zero changes and the final 2
  // counts only the two true results below.
  view.Observe(&point);

  EXPECT_FALSE(point.SetValue(POINT{3, 4}, nullptr));
  EXPECT_TRUE(point.SetValue(POINT{3, 5}, nullptr));
  EXPECT_TRUE(point.SetValue(POINT{2, 5}, nullptr));
  EXPECT_EQ(view.changes, 2);
}

TEST_F(NotificationTest, BindingRefreshesTheControlAtOnce) {
  MediaParamT<int> param(7);
  ProbeControl control;

  // Binding both attaches the control and tells it once at once with a null source.
  BindControl(param, control);

  EXPECT_EQ(control.changes, 1);
  EXPECT_EQ(control.lastSource, nullptr);
  EXPECT_EQ(control.Param(), &param);
}

TEST_F(NotificationTest, RebindingMovesTheControl) {
  MediaParamT<int> first(1), second(2);
  ProbeControl control;
  BindControl(first, control);
  // Binding to second detaches the control from first, so first's change below reaches nobody.
  BindControl(second, control);
  control.changes = 0;

  first.SetValue(10, nullptr);
  EXPECT_EQ(control.changes, 0);
  EXPECT_FALSE(first.IsObservedBy(&control));

  second.SetValue(20, nullptr);
  EXPECT_EQ(control.changes, 1);
}

TEST_F(NotificationTest, ParamDestroyedFirstLeavesControlsWithoutParam) {
  auto param = std::make_unique<MediaParamT<int>>(1);
  auto a = std::make_unique<ProbeControl>();
  auto b = std::make_unique<ProbeControl>();
  BindControl(*param, *a);
  BindControl(*param, *b);

  // Destroying the param sends each observer one destroyed notice and clears its Param(), so the
  // later control resets have no param to detach from.
  param.reset();

  EXPECT_EQ(a->destroyed, 1);
  EXPECT_EQ(b->destroyed, 1);
  EXPECT_EQ(a->Param(), nullptr);
  EXPECT_EQ(b->Param(), nullptr);
  a.reset();  // must touch no parameter
  b.reset();
}

TEST_F(NotificationTest, ControlDestroyedFirstLeavesTheParam) {
  MediaParamT<int> param(1);
  // before counts the observers the param has on its own (its undo controller, as the copy test
  // shows), so the checks are relative to it and not to zero.
  const int before = param.ObserverCount();
  auto control = std::make_unique<ProbeControl>();
  BindControl(param, *control);
  EXPECT_EQ(param.ObserverCount(), before + 1);

  // A destroyed control takes itself off the param's list.
  control.reset();

  EXPECT_EQ(param.ObserverCount(), before);
  param.SetValue(2, nullptr);  // must call no freed control
}

TEST_F(NotificationTest, ObserverListedTwiceIsToldTwiceAndRemovedAtOnce) {
  MediaParamTB<int> param(0);
  ProbeControl control;
  // AddObserver keeps duplicates: the control is told twice per change, yet one RemoveObserver
  // drops both listings.
  param.AddObserver(&control);
  param.AddObserver(&control);

  param.SetValue(1, nullptr);
  EXPECT_EQ(control.changes, 2);

  param.RemoveObserver(&control);
  EXPECT_FALSE(param.IsObservedBy(&control));
}

// --- changes of the list while a notification walks it ----------------------

TEST_F(NotificationTest, ObserverDetachedDuringTheWalkIsNotCalled) {
  MediaParamTB<int> param(0);
  ProbeControl first, second;
  first.Observe(&param);
  second.Observe(&param);
  // The walk must check each observer's listing as it reaches it; second is detached by first's
  // callback before its turn and is skipped.
  first.onChange = [&] { second.Observe(nullptr); };

  param.SetValue(1, nullptr);

  EXPECT_EQ(first.changes, 1);
  EXPECT_EQ(second.changes, 0);
}

TEST_F(NotificationTest, ObserverDeletedDuringTheWalkIsNotTouched) {
  MediaParamTB<int> param(0);
  ProbeControl first;
  auto second = std::make_unique<ProbeControl>();
  ProbeControl third;
  first.Observe(&param);
  second->Observe(&param);
  third.Observe(&param);
  // second is freed mid-walk; the walk must neither call it nor stop short of third, which follows
  // it.
  first.onChange = [&] { second.reset(); };

  param.SetValue(1, nullptr);

  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(third.changes, 1);
}

TEST_F(NotificationTest, ObserverDetachingItselfDoesNotMakeTheWalkSkipItsNeighbour) {
  MediaParamTB<int> param(0);
  ProbeControl first, second;
  first.Observe(&param);
  second.Observe(&param);
  // first removes itself while being told; that removal must not shift the walk past second.
  first.onChange = [&] { first.Observe(nullptr); };

  param.SetValue(1, nullptr);

  EXPECT_EQ(first.changes, 1);
  EXPECT_EQ(second.changes, 1);
}

TEST_F(NotificationTest, ObserverAttachedDuringTheWalkWaitsForTheNextChange) {
  MediaParamTB<int> param(0);
  ProbeControl first, late;
  first.Observe(&param);
  first.onChange = [&] {
    // The Param() check attaches late only once; being attached during a walk, it is not told
    // until the next change.
    if (!late.Param()) late.Observe(&param);
  };

  param.SetValue(1, nullptr);
  EXPECT_EQ(first.changes, 1);
  EXPECT_EQ(late.changes, 0);

  param.SetValue(2, nullptr);
  EXPECT_EQ(first.changes, 2);
  EXPECT_EQ(late.changes, 1);
}

TEST_F(NotificationTest, ObserverMovedAwayAndBackDuringTheWalkIsCalledOnlyOnce) {
  MediaParamTB<int> param(0), elsewhere(0);
  ProbeControl first, second;
  first.Observe(&param);
  second.Observe(&param);
  bool moved = false;
  first.onChange = [&] {
    // std::exchange makes only the first change move second away and back.
    if (std::exchange(moved, true)) return;
    second.Observe(&elsewhere);
    second.Observe(&param);  // listed again, as a listing the walk never saw
  };

  param.SetValue(1, nullptr);

  EXPECT_EQ(second.changes, 0);
  param.SetValue(2, nullptr);
  EXPECT_EQ(second.changes, 1);
}

TEST_F(NotificationTest, NestedChangeDuringTheWalkReachesEveryoneOnce) {
  MediaParamTB<int> param(0);
  ProbeControl first, second;
  first.Observe(&param);
  second.Observe(&param);
  first.onChange = [&] {
    // The nested change is sourced from first and stops at value 2, so first is told once (for the
    // outer change) and second twice.
    if (param.Value() == 1) param.SetValue(2, &first);
  };

  param.SetValue(1, nullptr);

  EXPECT_EQ(first.changes, 1);   // skipped as the source of the nested change
  EXPECT_EQ(second.changes, 2);  // once for the nested change, once for the outer
  EXPECT_EQ(param.Value(), 2);
}

TEST_F(NotificationTest, ParamDeletedByItsObserverEndsTheWalk) {
  auto param = std::make_unique<MediaParamTB<int>>(0);
  ProbeControl first, second;
  first.Observe(param.get());
  second.Observe(param.get());
  // Deleting the param from inside its own walk ends the walk: second gets a destroyed notice but
  // never the change.
  first.onChange = [&] { param.reset(); };

  param->SetValue(1, nullptr);

  EXPECT_EQ(second.changes, 0);
  EXPECT_EQ(second.destroyed, 1);
  EXPECT_EQ(second.Param(), nullptr);
}

TEST_F(NotificationTest, ObserverRemovingAnotherDuringDestructionSparesIt) {
  auto param = std::make_unique<MediaParamTB<int>>(0);
  auto second = std::make_unique<ProbeControl>();
  struct Remover : ProbeControl {
    std::unique_ptr<ProbeControl>* victim = nullptr;
    void OnParamDestroyed() override {
      ProbeControl::OnParamDestroyed();
      // first frees second from inside its destroyed notice, so the param's destruction walk must
      // not reach the freed second.
      victim->reset();
    }
  } first;
  first.victim = &second;
  first.Observe(param.get());
  second->Observe(param.get());

  param.reset();

  EXPECT_EQ(first.destroyed, 1);
  EXPECT_EQ(second, nullptr);
}

// --- binders -----------------------------------------------------------------

struct Engine {
  // Engine records each value handed to SetCount and counts the Rebuild calls, so the binder tests
  // can see when and with what they are called.
  std::vector<int> received;
  int rebuilds = 0;
  void SetCount(int count) { received.push_back(count); }
  void Rebuild() { ++rebuilds; }
};

TEST_F(NotificationTest, ValueBinderHandsTheCurrentValueOverWhenCreated) {
  Engine engine;
  OwnedObjectList<Engine> holder(&engine);
  MediaParamT<int> count(5);

  // The value binder calls the setter once with the current value (5) when created and then on
  // each change (6).
  QN_FunLightCtrl<int, Engine>::Create(holder, &Engine::SetCount, count);
  EXPECT_EQ(engine.received, std::vector<int>{5});

  ProbeControl user;
  count.SetValue(6, &user);
  EXPECT_EQ(engine.received, (std::vector<int>{5, 6}));
}

TEST_F(NotificationTest, MethodBinderWaitsForTheFirstChange) {
  Engine engine;
  OwnedObjectList<Engine> holder(&engine);
  MediaParamT<int> size(5);

  // The method binder calls nothing at creation, only on each later change.
  QN_FunLightCtrl2<Engine>::Create(holder, &Engine::Rebuild, size);
  EXPECT_EQ(engine.rebuilds, 0);

  size.SetValue(6, nullptr);
  EXPECT_EQ(engine.rebuilds, 1);
}

TEST_F(NotificationTest, HolderDeletesItsBindersWhichLeaveTheirParams) {
  Engine engine;
  MediaParamT<int> count(1);
  const int before = count.ObserverCount();
  {
    // The holder owns its binders; leaving this scope deletes both, and each leaves count, so the
    // count drops back to before.
    OwnedObjectList<Engine> holder(&engine);
    QN_FunLightCtrl<int, Engine>::Create(holder, &Engine::SetCount, count);
    QN_FunLightCtrl2<Engine>::Create(holder, &Engine::Rebuild, count);
    EXPECT_EQ(count.ObserverCount(), before + 2);
  }
  EXPECT_EQ(count.ObserverCount(), before);
}

TEST_F(NotificationTest, BindersOutliveTheirParamSafely) {
  Engine engine;
  OwnedObjectList<Engine> holder(&engine);
  {
    MediaParamT<int> count(1);
    // Both params die at the end of this scope while the holder keeps the binders; their destroyed
    // notices must leave the binders deletable later.
    QN_FunLightCtrl<int, Engine>::Create(holder, &Engine::SetCount, count);
    QN_FunLightCtrl2<Engine>::Create(holder, &Engine::Rebuild, count);
  }
  EXPECT_EQ(holder.Size(), 2u);  // deleted with the holder, touching no param
}

TEST_F(NotificationTest, HolderThatOwnsItsObjectDeletesItAfterTheBinders) {
  static std::vector<std::string> order;
  order.clear();
  struct Target {
    ~Target() { order.push_back("object"); }
    void Rebuild() {}
  };
  struct Marker : MediaControl {
    ~Marker() override { order.push_back("binder"); }
    void OnParamChanged(MediaControl*) override {}
  };
  {
    // true makes the holder own the Target; the recorded order shows both binders deleted before
    // the object.
    OwnedObjectList<Target> holder(new Target, true);
    holder.Adopt(std::make_unique<Marker>());
    holder.Adopt(std::make_unique<Marker>());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"binder", "binder", "object"}));
}

TEST_F(NotificationTest, CopyOfAParamObservesNothing) {
  MediaParamT<int> original(3);
  ProbeControl control;
  BindControl(original, control);
  control.changes = 0;

  // A copy takes the value but none of the original's observers, so the control does not hear the
  // copy's change.
  MediaParamT<int> copy(original);
  copy.SetValue(4, nullptr);

  EXPECT_EQ(copy.Value(), 4);
  EXPECT_EQ(control.changes, 0);
  EXPECT_EQ(copy.ObserverCount(), 1);  // its own undo controller only
}

}  // namespace
