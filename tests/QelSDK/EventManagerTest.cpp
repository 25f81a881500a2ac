/*
 * Checks which listeners an event reaches, in which order, and what happens when the list changes
 * while an event is being posted. Listeners write "name:category/code" into one shared log, so a
 * single comparison covers both recipients and order. Their optional action changes the manager
 * from inside a post. An entry removed during a post is no longer called but is erased only when
 * the post is over, and many tests check that through the entry count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/IEventListener.h"

namespace {

using namespace Qel;

// Categories and codes as a game registers them above the engine's own.
namespace GameCategory {
constexpr int kMoviePlayer = 100;
constexpr int kObject = 101;
constexpr int kGame = 102;
}  // namespace GameCategory
namespace GameCode {
constexpr int kCharacterArrived = 1000;
constexpr int kDialogueFinished = 1003;
constexpr int kClicked = 10100;
}  // namespace GameCode
using Log = std::vector<std::string>;

struct Listener : IEventListener {
  Listener(std::string id, Log& into) : name(std::move(id)), log(into) {}
  void OnEvent(int category, int code, std::intptr_t data) override {
    log.push_back(name + ":" + std::to_string(category) + "/" + std::to_string(code));
    lastData = data;
    // Runs after the entry is logged, so anything a nested post logs comes behind it, and a
    // throwing action still leaves its trace.
    if (action) action(category, code);
  }
  std::string name;
  Log& log;
  std::intptr_t lastData = 0;
  std::function<void(int, int)> action;
};

class EventPosting : public ::testing::Test {
 protected:
  // Clears the log first and returns a copy, so each expectation sees the calls of one post only.
  Log Post(int category, int code = 0) {
    log_.clear();
    manager_.Post(category, code, 0);
    return log_;
  }
  EventManager manager_;
  Log log_;
  // Members are destroyed in reverse order, so the listeners go before the manager that may still
  // hold their pointers; its destructor must not call them.
  Listener a_{"a", log_}, b_{"b", log_}, c_{"c", log_};
};

TEST_F(EventPosting, CategoryWithoutListenersGetsNothing) {
  manager_.AddListener(GameCategory::kObject, &a_);
  EXPECT_EQ(Log{}, Post(EventCategory::kInput));
  EXPECT_EQ(Log{}, Post(GameCategory::kGame));
}

TEST_F(EventPosting, ListenersOfACategoryInRegistrationOrderWithDataUnchanged) {
  manager_.AddListener(GameCategory::kObject, &b_);
  manager_.AddListener(EventCategory::kInput, &c_);
  manager_.AddListener(GameCategory::kObject, &a_);
  const char* name = "zorb_12";
  manager_.Post(GameCategory::kObject, GameCode::kClicked, ToEventData(name));
  EXPECT_EQ(Log({"b:101/10100", "a:101/10100"}), log_);
  // Compares addresses, not text: the pointer has to survive the trip through the integer
  // unchanged.
  EXPECT_EQ(name, FromEventData<const char>(a_.lastData));
  EXPECT_EQ(0, c_.lastData);
}

TEST_F(EventPosting, SameListenerTwiceInOneCategoryIsRegisteredOnce) {
  manager_.AddListener(EventCategory::kSound, &a_);
  manager_.AddListener(EventCategory::kSound, &a_);
  manager_.AddListener(GameCategory::kGame, &a_);
  // An entry is a pair of category and listener, so the repeated sound registration adds nothing
  // while the game one counts as a second entry.
  EXPECT_EQ(2u, manager_.EntryCount());
  EXPECT_EQ(Log({"a:4/3"}), Post(EventCategory::kSound, SoundEvent::kFinished));
  EXPECT_EQ(Log({"a:102/1003"}), Post(GameCategory::kGame, GameCode::kDialogueFinished));
}

TEST_F(EventPosting, RemoveFromOneCategoryOrFromAll) {
  for (int category : {GameCategory::kMoviePlayer, GameCategory::kObject, GameCategory::kGame}) {
    manager_.AddListener(category, &a_);
    manager_.AddListener(category, &b_);
  }
  manager_.RemoveListener(GameCategory::kObject, &a_);
  EXPECT_EQ(Log({"b:101/0"}), Post(GameCategory::kObject));
  EXPECT_EQ(Log({"a:100/0", "b:100/0"}), Post(GameCategory::kMoviePlayer));
  // Of the six entries one is already gone; this drops the three of b and leaves a in categories
  // 100 and 102.
  manager_.RemoveListener(&b_);
  EXPECT_EQ(Log({"a:102/0"}), Post(GameCategory::kGame));
  EXPECT_EQ(Log{}, Post(GameCategory::kObject));
  // Outside a post removed entries go at once.
  EXPECT_EQ(2u, manager_.EntryCount());
}

TEST_F(EventPosting, RemovedAndAddedAgainGoesBehindTheOthers) {
  manager_.AddListener(EventCategory::kInput, &a_);
  manager_.AddListener(EventCategory::kInput, &b_);
  // Removal gives up the old place, so adding the listener again puts it last.
  manager_.RemoveListener(&a_);
  manager_.AddListener(EventCategory::kInput, &a_);
  EXPECT_EQ(Log({"b:-1/7", "a:-1/7"}), Post(EventCategory::kInput, InputEvent::kMouseUp));
}

TEST_F(EventPosting, ListenerRemovedByAnEarlierOneIsNotCalled) {
  a_.action = [&](int, int) { manager_.RemoveListener(&b_); };
  manager_.AddListener(GameCategory::kObject, &a_);
  manager_.AddListener(GameCategory::kObject, &b_);
  manager_.AddListener(GameCategory::kObject, &c_);
  EXPECT_EQ(Log({"a:101/0", "c:101/0"}), Post(GameCategory::kObject));
  EXPECT_EQ(2u, manager_.EntryCount());  // erased once the post was over
}

TEST_F(EventPosting, ListenerAddedDuringAPostOfItsCategoryIsCalledInThatPost) {
  a_.action = [&](int, int) { manager_.AddListener(GameCategory::kObject, &c_); };
  manager_.AddListener(GameCategory::kObject, &a_);
  manager_.AddListener(GameCategory::kObject, &b_);
  // Being registered under another category must neither block the addition to this one nor cause
  // a second call.
  manager_.AddListener(GameCategory::kMoviePlayer, &c_);
  EXPECT_EQ(Log({"a:101/0", "b:101/0", "c:101/0"}), Post(GameCategory::kObject));
}

// Whether the posted category is the last one held or others follow it, a listener
// added meanwhile for another category lands inside the walked stretch of the map.
TEST_F(EventPosting, ListenerAddedDuringAPostForAnotherCategoryDoesNotHearIt) {
  for (bool laterCategoryHeld : {false, true}) {
    // A fresh manager for each round, as the entries of the first would spoil the second. Category
    // 4 is posted and 100 is added meanwhile: first with nothing behind 4, then with 102 already
    // there.
    EventManager manager;
    a_.action = [&](int, int) { manager.AddListener(GameCategory::kMoviePlayer, &b_); };
    manager.AddListener(EventCategory::kSound, &a_);
    if (laterCategoryHeld) manager.AddListener(GameCategory::kGame, &c_);
    log_.clear();
    manager.Post(EventCategory::kSound, SoundEvent::kStarted, 0);
    EXPECT_EQ(Log({"a:4/1"}), log_) << "with a later category: " << laterCategoryHeld;
  }
}

TEST_F(EventPosting, RemovedAndAddedAgainDuringAPostIsCalledOnceAtTheEnd) {
  a_.action = [&](int, int) {
    // The removed entry and the new one exist side by side until the post ends. Only the new one
    // may be called, and the final count of 3 shows that the old one was erased.
    manager_.RemoveListener(&b_);
    manager_.AddListener(GameCategory::kObject, &b_);
  };
  manager_.AddListener(GameCategory::kObject, &a_);
  manager_.AddListener(GameCategory::kObject, &b_);
  manager_.AddListener(GameCategory::kObject, &c_);
  EXPECT_EQ(Log({"a:101/0", "c:101/0", "b:101/0"}), Post(GameCategory::kObject));
  EXPECT_EQ(3u, manager_.EntryCount());
}

TEST_F(EventPosting, NestedPostRunsToCompletionFirst) {
  a_.action = [&](int category, int) {
    if (category == GameCategory::kObject) {
      // The nested post ends while the outer one is still walking the entries, so its end must not
      // erase the entry removed here.
      manager_.RemoveListener(GameCategory::kObject, &c_);
      manager_.Post(GameCategory::kGame, GameCode::kCharacterArrived, 0);
    }
  };
  manager_.AddListener(GameCategory::kObject, &a_);
  manager_.AddListener(GameCategory::kGame, &b_);
  manager_.AddListener(GameCategory::kObject, &b_);
  manager_.AddListener(GameCategory::kObject, &c_);
  EXPECT_EQ(Log({"a:101/0", "b:102/1000", "b:101/0"}), Post(GameCategory::kObject));
  EXPECT_EQ(3u, manager_.EntryCount());
}

TEST_F(EventPosting, PeriodicUpdateDuringAPostErasesNothingUnderIt) {
  manager_.Start();
  a_.action = [&](int, int) {
    manager_.RemoveListener(&b_);
    // The update arrives in the middle of the post, when erasing the entry of b would pull it out
    // from under the walk; c must still be reached.
    Periodical::UpdateAll();
  };
  manager_.AddListener(EventCategory::kSound, &a_);
  manager_.AddListener(EventCategory::kSound, &b_);
  manager_.AddListener(EventCategory::kSound, &c_);
  EXPECT_EQ(Log({"a:4/0", "c:4/0"}), Post(EventCategory::kSound));
  EXPECT_EQ(2u, manager_.EntryCount());
}

TEST_F(EventPosting, AListenerThatThrowsEndsThePostCleanly) {
  a_.action = [&](int, int) {
    manager_.RemoveListener(&c_);
    // The exception leaves the post early. The manager must still count the post as over, or the
    // entry of c would stay and later removals would go on being postponed.
    throw std::runtime_error("fatal");
  };
  manager_.AddListener(GameCategory::kObject, &a_);
  manager_.AddListener(GameCategory::kObject, &c_);
  EXPECT_THROW(manager_.Post(GameCategory::kObject, 0, 0), std::runtime_error);
  EXPECT_EQ(1u, manager_.EntryCount());
  // Erased at once, which shows that the manager no longer believes a post is running.
  manager_.RemoveListener(&a_);
  EXPECT_EQ(0u, manager_.EntryCount());
}

TEST_F(EventPosting, NullListenerIsIgnored) {
  manager_.AddListener(EventCategory::kInput, nullptr);
  EXPECT_EQ(0u, manager_.EntryCount());
  manager_.RemoveListener(nullptr);
  manager_.RemoveListener(EventCategory::kInput, nullptr);
}

TEST(EventManagerInstance, CreatedOnFirstUseAndDestroyedOnRequest) {
  Log log;
  Listener listener("l", log);
  EventManager* manager = GetEventManager();
  ASSERT_NE(nullptr, manager);
  EXPECT_EQ(manager, GetEventManager());
  manager->AddListener(GameCategory::kGame, &listener);

  EventManager other;
  DestroyEventManager(&other);  // not the instance: ignored
  DestroyEventManager(nullptr);
  // Relies on the shared instance starting out empty, so tests run earlier in the same process
  // must have removed their listeners.
  EXPECT_EQ(1u, GetEventManager()->EntryCount());

  DestroyEventManager(GetEventManager());
  // The instance is gone, so this call creates a new one that knows nothing of the old listener;
  // the log stays empty.
  GetEventManager()->Post(GameCategory::kGame, 0, 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(0u, GetEventManager()->EntryCount());
  DestroyEventManager();
}

}  // namespace
