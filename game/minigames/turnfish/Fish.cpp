/*
 * Drives one fish through its animation sequences with a lookup table whose row is the current
 * sequence and whose column is the mode. Step and Turn change the mode and the leave time, and
 * Advance reads the table to pick what plays next. Advance is called by Step and also at each end
 * or loop of a sequence, so a new mode often shows only when the running sequence gets that far.
 */
#include "game/minigames/turnfish/Fish.h"

#include "QelSDK/src/foundation/Random.h"
#include "base/SaturatingMath.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/shell/GameClock.h"

namespace {

constexpr int kKeep = -1;
constexpr int kSequences = 8;
constexpr int kModes = 4;

// The next sequence by the current sequence (rows) and the mode (columns 1, 4,
// 5, 7); kKeep sets none.
constexpr int kAdvance[kSequences][kModes] = {
    {Fish::kSwimming, Fish::kSwimming, Fish::kSwimming, Fish::kSwimming},
    {Fish::kSwimming, Fish::kTurning, kKeep, Fish::kLeaving},
    {Fish::kAbsent, Fish::kAbsent, Fish::kAbsent, Fish::kAbsent},
    {Fish::kTurned, Fish::kTurned, Fish::kTurned, Fish::kTurned},
    {Fish::kTurningBack, Fish::kTurned, Fish::kTurnedSwimming, Fish::kTurningBack},
    {kKeep, Fish::kTurned, Fish::kTurnedSwimming, Fish::kTurningBack},
    {Fish::kLeaving, Fish::kLeaving, Fish::kLeaving, Fish::kLeaving},
    {Fish::kArriving, Fish::kArriving, Fish::kArriving, kKeep},
};

// Any mode not named here, kModeLeaving among them, reads the last column.
int ModeColumn(int mode) {
  switch (mode) {
    case Fish::kModeSwimming:
      return 0;
    case Fish::kModeTurned:
      return 1;
    case Fish::kModeTurnedOn:
      return 2;
    default:
      return 3;
  }
}

// rand() % spread, nothing without a spread.
int Scatter(int spread) { return spread > 0 ? Qel::GetRandom().Next() % spread : 0; }

}  // namespace

Fish::Fish(const std::string& name, const std::string& sprite, GameNode* node, Counters* counters)
    : Clickable(name, sprite), node_(node), counters_(counters) {
  SetRolloverCursor(kRolloverCursor);
  if (node_) node_->AddObject(this);
}

Fish::~Fish() {
  if (node_) node_->RemoveObject(this);
}

void Fish::SetTiming(int interval, int step, int spread, FishTiming timing, int offset) {
  interval_ = interval;
  step_ = step;
  spread_ = spread;
  if (timing == FishTiming::kGoOn) return;
  mode_ = kModeLeaving;
  PlaySequence(kArriving, 0);
  SetSequence(kAbsent);
  const int now = GameTimeNow();
  // With now 1000, offset 500 and interval 3000, the fish is due to leave after 4500 and to step
  // after 1500. That first step changes the mode to swimming, which takes the absent fish to
  // kArriving; until then the table keeps it absent.
  nextLeave_ = Qel::SatAdd(Qel::SatAdd(now, offset), interval);
  nextStep_ = Qel::SatAdd(now, offset);
  locked_ = false;
}

void Fish::SetSequence(int sequence) {
  sequence_ = sequence;
  if (sequence == kAbsent) {
    Hide();
    return;
  }
  Show();
  PlaySequence(sequence, 0);
}

void Fish::Advance() {
  if (sequence_ < 0 || sequence_ >= kSequences) return;
  const int next = kAdvance[sequence_][ModeColumn(mode_)];
  if (next != kKeep) SetSequence(next);
}

void Fish::Step(int now) {
  if (locked_) return;
  if (now > nextLeave_) {
    // This mode lasts until the next due step at the latest, which sets it back to swimming. An
    // end or loop of kSwimming in between sends the fish off.
    mode_ = kModeLeaving;
    const int early = Scatter(spread_);
    // With interval 3000 and spread 100 the next leave time lies 2901 to 3099 ms after nextStep_.
    nextLeave_ = Qel::SatAdd(Qel::SatSub(Qel::SatAdd(nextStep_, interval_), early), Scatter(spread_));
  }
  if (now > nextStep_) {
    if (mode_ == kModeLeaving) {
      mode_ = kModeSwimming;
    } else if (mode_ == kModeTurned) {
      mode_ = kModeTurnedOn;
    }
    // Counted from the due time and not from now, so late frames cause no drift; a backlog is
    // worked off one step per call.
    nextStep_ = Qel::SatAdd(nextStep_, step_);
    if (counters_) ++counters_->shown;
    Advance();
  }
}

bool Fish::Turn() {
  if (sequence_ == kTurning || sequence_ == kTurned) return false;
  nextLeave_ = Qel::SatAdd(nextStep_, interval_);
  mode_ = kModeTurned;
  // A fish already on its way out changes sequence at once. Otherwise only the mode is set, and
  // the next Advance acts on it, for example from kSwimming to kTurning.
  if (sequence_ == kLeaving) {
    SetSequence(kSwimming);
  } else if (sequence_ == kTurningBack) {
    SetSequence(kTurned);
  }
  if (counters_) ++counters_->clicked;
  return true;
}

bool Fish::OnMouseDown(const MouseInputRecord& record) {
  Clickable::OnMouseDown(record);
  return HitTest(record.x, record.y);
}

bool Fish::OnSequenceEnd() {
  Advance();
  return false;
}

bool Fish::OnSequenceLoop() {
  Advance();
  return false;
}
