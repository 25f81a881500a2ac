/*
 * Pins down how Observable and Observer behave when the list of observers changes while a
 * notification is being delivered. Watchers write their names to a shared log and may then run an
 * action that detaches, attaches or destroys something, so the log shows who was reached and in
 * what order. The cases cover observers removed or added in mid-walk, either side being destroyed,
 * nested notifications, and copying.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/Observable.h"
#include "QelSDK/src/foundation/Observer.h"
#include "QelSDK/src/foundation/ObserverMessages.h"
#include "QelSDK/src/streams/ResourceKey.h"

namespace {

using namespace Qel;
using Log = std::vector<std::string>;

// The codes are four characters packed with the first in the highest byte: 'a' 'n' 'i' 'm' is 61
// 6E 69 6D.
static_assert(ObserverCategory::kAnimation == 0x616E696Du);
static_assert(FrameMessage::kChanged == FourCC("chng"));

struct Watcher : Observer {
  Watcher(std::string id, Log& into) : name(std::move(id)), log(into) {}
  void OnNotify(Observable* source, uint32_t category, uint32_t code, std::intptr_t data) override {
    log.push_back(name);
    lastSource = source;
    lastCategory = category;
    lastCode = code;
    lastData = data;
    // Runs last, after everything is recorded, because the action may destroy this watcher. No
    // member may be touched once it returns.
    if (action) action();
  }
  std::string name;
  Log& log;
  Observable* lastSource = nullptr;
  uint32_t lastCategory = 0;
  uint32_t lastCode = 0;
  std::intptr_t lastData = 0;
  std::function<void()> action;
};

class Observing : public ::testing::Test {
 protected:
  Log Notify() { return NotifyOn(subject_); }
  // Clears the log first, so the result holds this notification only. Actions that notify again
  // call Notify on the subject directly, which keeps the outer entries. The subject is not used
  // after Notify returns, since an observer may have destroyed it.
  Log NotifyOn(Observable& subject) {
    log_.clear();
    subject.Notify(ObserverCategory::kAnimation, AnimationMessage::kEnded);
    return log_;
  }
  Log log_;
  Observable subject_;
  Watcher a_{"a", log_}, b_{"b", log_}, c_{"c", log_};
};

TEST_F(Observing, NotifiesInAttachOrderWithTheMessage) {
  subject_.AddObserver(&b_);
  subject_.AddObserver(&a_);
  // The message carries the address of this local as an integer, so it can be read back only while
  // the local lives.
  int duration = 1200;
  subject_.Notify(ObserverCategory::kAnimation, AnimationMessage::kDurationChanged,
                  reinterpret_cast<std::intptr_t>(&duration));
  EXPECT_EQ(Log({"b", "a"}), log_);
  EXPECT_EQ(&subject_, a_.lastSource);
  EXPECT_EQ(FourCC("anim"), a_.lastCategory);
  EXPECT_EQ(FourCC("durc"), a_.lastCode);
  EXPECT_EQ(1200, *reinterpret_cast<int*>(a_.lastData));
}

TEST_F(Observing, AttachedTwiceIsNotifiedOnce) {
  subject_.AddObserver(&a_);
  subject_.AddObserver(&a_);
  EXPECT_EQ(1u, subject_.ObserverCount());
  EXPECT_EQ(Log({"a"}), Notify());
  EXPECT_TRUE(a_.IsAttachedTo(&subject_));
  // One removal is enough, because the second attach added no entry.
  subject_.RemoveObserver(&a_);
  EXPECT_FALSE(a_.IsAttachedTo(&subject_));
  EXPECT_EQ(Log{}, Notify());
}

TEST_F(Observing, RemovedDuringANotifyBeforeItIsReachedIsNotCalled) {
  // The walk reaches a first, so b is gone before its turn, and c must still be called.
  a_.action = [&] { subject_.RemoveObserver(&b_); };
  for (Watcher* w : {&a_, &b_, &c_}) subject_.AddObserver(w);
  EXPECT_EQ(Log({"a", "c"}), Notify());
  EXPECT_FALSE(b_.IsAttachedTo(&subject_));
  subject_.AddObserver(&b_);  // back at the end
  // Otherwise a would remove b again before it is reached.
  a_.action = nullptr;
  EXPECT_EQ(Log({"a", "c", "b"}), Notify());
}

TEST_F(Observing, ObserverMayDetachItselfOrAttachOthersDuringANotify) {
  a_.action = [&] {
    a_.DetachAll();
    // An observer attached in mid-walk goes to the end and is still reached by the same walk,
    // hence a, b, c.
    subject_.AddObserver(&c_);
  };
  subject_.AddObserver(&a_);
  subject_.AddObserver(&b_);
  EXPECT_EQ(Log({"a", "b", "c"}), Notify());
  EXPECT_EQ(Log({"b", "c"}), Notify());
}

TEST_F(Observing, ObserverDestroyedInsideItsOwnNotify) {
  Log log;
  auto doomed = std::make_unique<Watcher>("d", log);
  Watcher after("e", log);
  // The watcher is destroyed while its own OnNotify is running. The walk must go on to the next
  // observer without returning to the destroyed one.
  doomed->action = [&] { doomed.reset(); };
  subject_.AddObserver(doomed.get());
  subject_.AddObserver(&after);
  subject_.Notify(ObserverCategory::kSprite, AnimationMessage::kLoop);
  EXPECT_EQ(Log({"d", "e"}), log);
  EXPECT_EQ(1u, subject_.ObserverCount());
}

TEST_F(Observing, DestroyingAnObserverDetachesItEverywhereWithoutMessages) {
  Observable other;
  {
    Watcher w("w", log_);
    subject_.AddObserver(&w);
    other.AddObserver(&w);
    // Attached after w, so it shows that the rest of the list survives w's removal.
    subject_.AddObserver(&a_);
  }
  EXPECT_EQ(Log({"a"}), Notify());
  EXPECT_EQ(Log{}, NotifyOn(other));
  EXPECT_EQ(0u, other.ObserverCount());
}

TEST_F(Observing, DestroyingAnObservableDetachesItEverywhereWithoutMessages) {
  {
    Observable doomed;
    doomed.AddObserver(&a_);
    doomed.AddObserver(&b_);
    subject_.AddObserver(&a_);
  }
  // Destroying the sender sends nothing, and a keeps its attachment to the other subject.
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(a_.IsAttachedTo(&subject_));
  EXPECT_EQ(Log({"a"}), Notify());
  b_.DetachAll();  // nothing left to detach from
}

// A game object may drop its sprite when the sprite reports the end of its
// sequence: the notify must end without touching the destroyed sender.
TEST_F(Observing, ObservableDestroyedByItsObserverEndsTheNotify) {
  auto sender = std::make_unique<Observable>();
  a_.action = [&] { sender.reset(); };
  sender->AddObserver(&a_);
  sender->AddObserver(&b_);
  NotifyOn(*sender);
  EXPECT_EQ(Log({"a"}), log_);
  EXPECT_FALSE(a_.IsAttachedTo(nullptr));
  a_.action = nullptr;
  // b was never reached, but it must have been released cleanly enough to work with a new sender.
  EXPECT_EQ(Log({"b"}), [&] {
    Observable again;
    again.AddObserver(&b_);
    return NotifyOn(again);
  }());
}

TEST_F(Observing, ObservableDestroyedInANestedNotify) {
  auto sender = std::make_unique<Observable>();
  bool nested = false;
  a_.action = [&] {
    if (!nested) {
      nested = true;
      // The outer walk is still at a when this inner one starts. The inner call to a destroys the
      // sender, so both walks must end, and b is never called.
      sender->Notify(ObserverCategory::kFrame, FrameMessage::kChanged);
    } else {
      sender.reset();
    }
  };
  sender->AddObserver(&a_);
  sender->AddObserver(&b_);
  NotifyOn(*sender);
  EXPECT_EQ(Log({"a", "a"}), log_);
  EXPECT_EQ(nullptr, sender);
}

TEST_F(Observing, NestedNotifyWithRemovalsKeepsTheOuterWalkInStep) {
  bool nested = false;
  b_.action = [&] {
    if (nested) return;
    nested = true;
    // Removing an entry before the outer position moves the later ones forward. With b at index 1,
    // c slides from 2 to 1, and a walk that simply went on to index 2 would miss it.
    subject_.RemoveObserver(&a_);  // already reached by the outer walk
    subject_.Notify(ObserverCategory::kAnimation, AnimationMessage::kStop);
  };
  for (Watcher* w : {&a_, &b_, &c_}) subject_.AddObserver(w);
  // The outer walk logs a and b, the inner one b and c, and the outer one then finishes with c.
  EXPECT_EQ(Log({"a", "b", "b", "c", "c"}), Notify());
  EXPECT_EQ(Log({"b", "c"}), Notify());
}

TEST_F(Observing, RemoveAllObserversDuringANotifyEndsIt) {
  // Emptying the list from the first observer leaves the walk nothing more to visit, so b is not
  // called.
  a_.action = [&] { subject_.RemoveAllObservers(); };
  subject_.AddObserver(&a_);
  subject_.AddObserver(&b_);
  EXPECT_EQ(Log({"a"}), Notify());
  EXPECT_FALSE(b_.IsAttachedTo(&subject_));
  EXPECT_EQ(0u, subject_.ObserverCount());
}

TEST_F(Observing, CopiesStartUnattached) {
  subject_.AddObserver(&a_);
  Observable copy(subject_);
  // The copy shares a's name and log, so a copied attachment would show up as a second "a" below.
  Watcher copiedWatcher(a_);
  EXPECT_EQ(0u, copy.ObserverCount());
  EXPECT_FALSE(copiedWatcher.IsAttachedTo(&subject_));
  EXPECT_EQ(Log({"a"}), Notify());
}

}  // namespace
