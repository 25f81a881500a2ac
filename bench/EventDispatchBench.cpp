// Per-frame costs of the engine's dispatch: ticking periodic tasks, posting events,
// notifying observers and reading layered clocks.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "QelSDK/src/foundation/Clock.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/IEventListener.h"
#include "QelSDK/src/foundation/Observable.h"
#include "QelSDK/src/foundation/Observer.h"
#include "QelSDK/src/foundation/ObserverMessages.h"
#include "QelSDK/src/foundation/Periodical.h"
#include "game/framework/shell/GameEventCodes.h"

namespace {

// Times the engine's dispatch paths with receivers that do no more than add to a counter, so
// nearly all the measured time is the engine's own. UpdateAll takes no arguments and finds its
// tasks through Start, while events and notifications go through a manager or subject local to the
// benchmark. Receivers are registered ahead of the timed loop, except where starting, stopping or
// registering is itself part of what is measured.
struct CountingTask : Qel::Periodical {
  int Update() override { return ++ticks; }
  int ticks = 0;
};

void BM_UpdateAll(benchmark::State& state) {
  std::vector<std::unique_ptr<CountingTask>> tasks;
  for (int i = 0; i < state.range(0); ++i) {
    // Tasks are allocated one by one, so a started task keeps its address when the vector grows.
    tasks.push_back(std::make_unique<CountingTask>());
    tasks.back()->Start();
  }
  for (auto _ : state) Qel::Periodical::UpdateAll();
  // Counts one item per task and frame, which makes the rates for 64 and 1024 tasks comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateAll)->Arg(64)->Arg(1024);

// Animations start and stop all the time: a tenth of the tasks restart every frame.
void BM_UpdateAllWithChurn(benchmark::State& state) {
  std::vector<std::unique_ptr<CountingTask>> tasks;
  for (int i = 0; i < state.range(0); ++i) {
    tasks.push_back(std::make_unique<CountingTask>());
    tasks.back()->Start();
  }
  std::size_t next = 0;
  for (auto _ : state) {
    // Integer division: 64 tasks give 6 restarts a frame, 1024 give 102, and fewer than ten give
    // none.
    for (int i = 0; i < state.range(0) / 10; ++i) {
      CountingTask& task = *tasks[next];
      // Steps through the tasks out of order. As 7 shares no factor with 64 or 1024, each task
      // gets its turn before one repeats: with 64 the indices run 0, 7, ... 63, then 6. A count
      // divisible by 7 would restart only a seventh of them.
      next = (next + 7) % tasks.size();
      task.Stop();
      task.Start();
    }
    Qel::Periodical::UpdateAll();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateAllWithChurn)->Arg(64)->Arg(1024);

struct CountingListener : Qel::IEventListener {
  // BM_Post sends 1 as the data, so the sum is the number of events received.
  void OnEvent(int, int, std::intptr_t data) override { sum += data; }
  std::intptr_t sum = 0;
};

void BM_Post(benchmark::State& state) {
  Qel::EventManager manager;
  // Sized once and not grown afterwards, because the manager is given the elements' addresses.
  std::vector<CountingListener> listeners(static_cast<std::size_t>(state.range(0)));
  for (int category : {GameEventCategory::kMoviePlayer, GameEventCategory::kObject, GameEventCategory::kGame,
                       Qel::EventCategory::kInput, Qel::EventCategory::kSound}) {
    // Each listener registers in all five categories though only kObject is posted, so 16
    // listeners make 80 registrations, of which 16 match.
    for (auto& listener : listeners) manager.AddListener(category, &listener);
  }
  for (auto _ : state) manager.Post(GameEventCategory::kObject, ObjectEvent::kClicked, 1);
  benchmark::DoNotOptimize(listeners.front().sum);
}
BENCHMARK(BM_Post)->Arg(1)->Arg(16);

// A node entering and leaving: five registrations added and removed.
void BM_NodeSwitchRegistrations(benchmark::State& state) {
  Qel::EventManager manager;
  CountingListener node;
  const int categories[] = {GameEventCategory::kMoviePlayer, GameEventCategory::kObject, GameEventCategory::kGame,
                            Qel::EventCategory::kInput, Qel::EventCategory::kSound};
  for (auto _ : state) {
    for (int category : categories) manager.AddListener(category, &node);
    // Undoes the additions, so each iteration starts from the same registrations as the one
    // before.
    for (int category : categories) manager.RemoveListener(category, &node);
  }
  // Read after the last removal, so it shows what the repeated adding and removing leaves behind.
  state.counters["entries"] = static_cast<double>(manager.EntryCount());
}
BENCHMARK(BM_NodeSwitchRegistrations);

struct CountingObserver : Qel::Observer {
  void OnNotify(Qel::Observable*, uint32_t, uint32_t code, std::intptr_t) override { sum += code; }
  uint64_t sum = 0;
};

void BM_Notify(benchmark::State& state) {
  Qel::Observable subject;
  std::vector<CountingObserver> observers(static_cast<std::size_t>(state.range(0)));
  for (auto& observer : observers) subject.AddObserver(&observer);
  for (auto _ : state) {
    subject.Notify(Qel::ObserverCategory::kAnimation, Qel::AnimationMessage::kLoop);
  }
  benchmark::DoNotOptimize(observers.front().sum);
}
BENCHMARK(BM_Notify)->Arg(1)->Arg(4);

// The game clock over the application clock over the real system clock.
void BM_GameClockGetTime(benchmark::State& state) {
  Qel::Clock application;
  // Holds a pointer to the application clock, which is declared first and so is destroyed last.
  Qel::Clock game(&application);
  for (auto _ : state) benchmark::DoNotOptimize(game.GetTime());
}
BENCHMARK(BM_GameClockGetTime);

}  // namespace
