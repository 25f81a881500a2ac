/*
 * Puts game time in a test's hands: the game clocks run over a system clock that moves when
 * Advance is called. A recorder registers itself with the event manager for as long as it lives,
 * so its scope decides which object events are counted.
 */
#pragma once
// Tests on hand-driven game time: a manual system clock under fresh game
// clocks, and a recorder of the object events posted meanwhile.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/IEventListener.h"
#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/GameEventCodes.h"

class ObjectEventRecorder : public Qel::IEventListener {
 public:
  ObjectEventRecorder() { Qel::GetEventManager()->AddListener(GameEventCategory::kObject, this); }
  ~ObjectEventRecorder() override { Qel::GetEventManager()->RemoveListener(this); }
  void OnEvent(int, int code, std::intptr_t data) override { events.emplace_back(code, data); }
  size_t Count(int code) const {
    size_t n = 0;
    for (const auto& e : events) n += e.first == code ? 1 : 0;
    return n;
  }
  std::vector<std::pair<int, std::intptr_t>> events;
};

class GameClockFixture : public testing::Test {
 protected:
  // The manual clock must exist before the game clocks are reset over it; the destructor resets
  // them again while it is still there.
  GameClockFixture() : clock_(std::make_unique<Qel::ManualSystemClock>(5000)) { ResetGameClocks(); }
  ~GameClockFixture() override {
    ResetGameClocks();
    clock_.reset();
  }
  void Advance(int ms) { clock_->Advance(ms); }

  std::unique_ptr<Qel::ManualSystemClock> clock_;
};
