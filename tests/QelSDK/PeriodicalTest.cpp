/*
 * Pins down the start, stop and tick rules of Periodical by comparing ordered logs. Task objects
 * append the names of their hooks to one log owned by the fixture, and Tick() clears that log,
 * runs one static UpdateAll() pass and returns what the pass wrote. The entry list is shared by
 * the whole process, so the fixture clears out old entries first and counts relative to a
 * baseline. Actions in onUpdate start, stop or destroy tasks in the middle of a pass, and the
 * expected logs fix what the walk does then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/Periodical.h"

namespace {

using namespace Qel;
using Log = std::vector<std::string>;

// A periodical that writes its hooks into a shared log and runs an optional
// action inside its tick.
class Task : public Periodical {
 public:
  // The log is held by reference and has to outlive the task; startResult is what OnStart() will
  // return.
  Task(std::string name, Log& log, bool startResult = true)
      : name_(std::move(name)), log_(log), startResult_(startResult) {}

  bool OnStart() override {
    log_.push_back(name_ + ".start");
    return startResult_;
  }
  void OnStop() override { log_.push_back(name_ + ".stop"); }
  int Update() override {
    log_.push_back(name_);
    // The action may destroy this very task, so no member is touched after it returns.
    if (onUpdate) onUpdate();
    return 0;
  }

  std::function<void()> onUpdate;

 private:
  std::string name_;
  Log& log_;
  bool startResult_;
};

class PeriodicalWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    Periodical::UpdateAll();  // drop cleared entries left by earlier tests
    baseline_ = Periodical::EntryCount();
  }
  // Ticks once and returns only what the ticks logged.
  Log Tick() {
    // Hooks logged before the pass are dropped here, while start and stop hooks that run inside it
    // stay in the result.
    log_.clear();
    Periodical::UpdateAll();
    return log_;
  }
  std::size_t Entries() const { return Periodical::EntryCount() - baseline_; }

  Log log_;
  std::size_t baseline_ = 0;
};

TEST_F(PeriodicalWalk, StartReturnsOnStartOnlyTheFirstTime) {
  Task refusing("a", log_, false);
  // The false from OnStart() is passed on but does not undo the start: the task is active, listed
  // and ticked.
  EXPECT_FALSE(refusing.Start());
  EXPECT_TRUE(refusing.IsActive());
  EXPECT_TRUE(refusing.Start());  // already active: no hook, no second entry
  EXPECT_EQ(Log({"a.start"}), log_);
  EXPECT_EQ(1u, Entries());
  EXPECT_EQ(Log({"a"}), Tick());
}

TEST_F(PeriodicalWalk, StopRunsOnStopOnceAndEndsTheTicks) {
  Task a("a", log_);
  a.Stop();  // not started: nothing
  EXPECT_TRUE(log_.empty());
  a.Start();
  a.Stop();
  a.Stop();
  EXPECT_EQ(Log({"a.start", "a.stop"}), log_);
  EXPECT_FALSE(a.IsActive());
  EXPECT_EQ(Log{}, Tick());
  // The pass has removed the entry; Stop() by itself only clears it.
  EXPECT_EQ(0u, Entries());
  a.Start();  // may be started again
  EXPECT_EQ(Log({"a"}), Tick());
}

TEST_F(PeriodicalWalk, TicksInStartOrder) {
  Task a("a", log_), b("b", log_), c("c", log_);
  c.Start();
  a.Start();
  b.Start();
  EXPECT_EQ(Log({"c", "a", "b"}), Tick());
  EXPECT_EQ(Log({"c", "a", "b"}), Tick());
}

TEST_F(PeriodicalWalk, StartedDuringTheWalkIsTickedInTheSamePass) {
  Task a("a", log_), b("b", log_), late("late", log_);
  // The new entry goes behind b, where the running walk still reaches it.
  a.onUpdate = [&] { late.Start(); };
  a.Start();
  b.Start();
  EXPECT_EQ(Log({"a", "late.start", "b", "late"}), Tick());
}

TEST_F(PeriodicalWalk, StoppedBeforeItIsReachedIsNotTicked) {
  Task a("a", log_), b("b", log_), c("c", log_);
  a.onUpdate = [&] { b.Stop(); };
  a.Start();
  b.Start();
  c.Start();
  EXPECT_EQ(Log({"a", "b.stop", "c"}), Tick());
  EXPECT_EQ(2u, Entries());  // b's entry went when the walk reached it
}

TEST_F(PeriodicalWalk, StoppedAfterItWasTickedKeepsItsEntryUntilTheNextPass) {
  Task a("a", log_), b("b", log_);
  b.onUpdate = [&] { a.Stop(); };
  a.Start();
  b.Start();
  EXPECT_EQ(Log({"a", "b", "a.stop"}), Tick());
  EXPECT_EQ(2u, Entries());
  b.onUpdate = nullptr;
  EXPECT_EQ(Log({"b"}), Tick());
  EXPECT_EQ(1u, Entries());
}

TEST_F(PeriodicalWalk, StopThenStartBeforeItIsReachedTicksOnceAtItsNewPlace) {
  Task a("a", log_), b("b", log_), c("c", log_);
  a.onUpdate = [&] {
    // Stop() leaves a cleared entry in b's old place and Start() appends a new one behind c, so b
    // is ticked last and not twice.
    b.Stop();
    b.Start();
  };
  a.Start();
  b.Start();
  c.Start();
  EXPECT_EQ(Log({"a", "b.stop", "b.start", "c", "b"}), Tick());
  a.onUpdate = nullptr;
  EXPECT_EQ(Log({"a", "c", "b"}), Tick());
  EXPECT_EQ(3u, Entries());
}

TEST_F(PeriodicalWalk, StopsOrDestroysItselfInsideItsOwnUpdate) {
  Task a("a", log_), c("c", log_);
  auto b = std::make_unique<Task>("b", log_);
  auto d = std::make_unique<Task>("d", log_);
  a.onUpdate = [&] { a.Stop(); };
  // The base destructor cannot reach the derived OnStop(), so the log has no "b.stop".
  b->onUpdate = [&] { b.reset(); };
  d->onUpdate = [&] { d.reset(); };  // the last entry
  a.Start();
  b->Start();
  c.Start();
  d->Start();
  EXPECT_EQ(Log({"a", "a.stop", "b", "c", "d"}), Tick());  // b and d: no derived OnStop
  EXPECT_EQ(Log({"c"}), Tick());
  EXPECT_EQ(1u, Entries());
}

TEST_F(PeriodicalWalk, DestroyedWhileStartedLeavesWithoutItsOwnOnStop) {
  {
    Task a("a", log_);
    a.Start();
  }
  EXPECT_EQ(Log({"a.start"}), log_);
  EXPECT_EQ(Log{}, Tick());
  EXPECT_EQ(0u, Entries());
}

TEST_F(PeriodicalWalk, DestroyingOthersDuringTheWalk) {
  Task a("a", log_), d("d", log_);
  auto b = std::make_unique<Task>("b", log_);
  auto c = std::make_unique<Task>("c", log_);
  d.onUpdate = [&] { b.reset(); };  // b was ticked already
  a.onUpdate = [&] { c.reset(); };  // c not reached yet
  a.Start();
  b->Start();
  c->Start();
  d.Start();
  EXPECT_EQ(Log({"a", "b", "d"}), Tick());
  EXPECT_EQ(Log({"a", "d"}), Tick());
  EXPECT_EQ(2u, Entries());
}

TEST_F(PeriodicalWalk, CopyIsANewInactiveTask) {
  Task a("a", log_);
  a.Start();
  Task copy(a);
  EXPECT_FALSE(copy.IsActive());
  EXPECT_EQ(Log({"a"}), Tick());
  copy.Start();
  // The cast assigns the base part alone; Task itself has no copy assignment because of its
  // reference member.
  static_cast<Periodical&>(copy) = a;  // assignment keeps its own state
  EXPECT_TRUE(copy.IsActive());
  // Both lines read "a" because the copy took over the name.
  EXPECT_EQ(Log({"a", "a"}), Tick());
}

TEST_F(PeriodicalWalk, WalkStartedFromATickLeavesTheOuterWalkIntact) {
  Task a("a", log_), b("b", log_), c("c", log_);
  bool nested = false;
  b.onUpdate = [&] {
    // Without this guard each nested walk would tick b again and start another one, without end.
    if (nested) return;
    nested = true;
    c.Stop();
    Periodical::UpdateAll();
  };
  a.Start();
  b.Start();
  c.Start();
  // The outer walk logs a and b, b stops c and the inner walk logs a and b again; back in the
  // outer walk, c is already cleared.
  EXPECT_EQ(Log({"a", "b", "c.stop", "a", "b"}), Tick());
  EXPECT_EQ(Log({"a", "b"}), Tick());
  EXPECT_EQ(2u, Entries());
}

TEST_F(PeriodicalWalk, ATickThatThrowsLeavesAUsableList) {
  Task a("a", log_), b("b", log_), c("c", log_);
  b.onUpdate = [] { throw std::runtime_error("fatal"); };
  a.Start();
  b.Start();
  c.Start();
  a.Stop();
  a.Start();  // moves a behind c, leaving a cleared entry in front
  EXPECT_THROW(Periodical::UpdateAll(), std::runtime_error);
  b.onUpdate = nullptr;
  // The list was (cleared), b, c, a when b threw. The next pass starts from the front again and
  // drops the cleared entry, which leaves three.
  EXPECT_EQ(Log({"b", "c", "a"}), Tick());
  EXPECT_EQ(3u, Entries());
}

}  // namespace
