/*
 * Runs the chase frame by frame and keeps its score, its turbo allowance and the spoken
 * commentary. The constructor makes the three main fish and SetTuning fixes the win threshold;
 * NewGame has to come before a map's lines go through OnTxtLine, because it drops the rocks, the
 * patrol fish and the angler's route. Step steers Belvan and Lusa, scores the light, steers the
 * angler and the patrol fish, and only then tests for catches. A win, found by Step or by
 * UpdateProgressDisplay, sets won_, after which Step returns at once until NewGame.
 * OnSoundFinished carries a comment on to its next line.
 */
#include "game/minigames/angler/AnglerGame.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/Random.h"
#include "base/DataLimits.h"
#include "base/SaturatingMath.h"
#include "game/framework/nodes/RoomNode.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/textdata/ValueTokenizer.h"
#include "game/minigames/angler/AnglerBelvan.h"
#include "game/minigames/angler/AnglerChaseFish.h"
#include "game/minigames/angler/AnglerGrid.h"
#include "game/minigames/angler/AnglerLusa.h"
#include "game/minigames/angler/AnglerObstacle.h"
#include "game/minigames/angler/AnglerPatrolFish.h"

namespace {

// Where the main fish start before the data places them, and their speeds.
constexpr float kBelvanStartX = 400.0f;
constexpr float kBelvanStartY = 200.0f;
constexpr float kBelvanSpeed = 80.0f;
constexpr float kAnglerStartX = 400.0f;
constexpr float kAnglerStartY = 300.0f;
constexpr float kAnglerSpeed = 40.0f;

// The danger sound: full volume near the light, fading out to its reach.
constexpr float kDangerFullVolume = 300.0f;
constexpr float kDangerReach = 600.0f;

constexpr int kSwimSoundVariants = 7;

// Lusa in the light, now and then.
constexpr int kLitCues[] = {14110, 14120, 14200};
// Lusa near the light, and far from it; on odd counts the short reminders.
constexpr int kNearCues[] = {14090, 14100, 14150};
// 14082 stands twice, so it is drawn about two times in five.
constexpr int kFarCues[] = {14170, 14082, 14082, 14083, 14084};
constexpr int kReminderCues[] = {28060, 28070};
// Caught: Lusa's three, then Belvan's three.
constexpr int kFirstCaughtCue = 14234;
constexpr int kLastCaughtCue = 14239;
constexpr int kLusaCaughtCue = 14234;
constexpr int kBelvanCaughtCue = 14237;
constexpr int kCaughtVariants = 3;

struct CommentLink {
  int cue;
  int next;
};
// A link names the line that follows when its cue finishes: 14170 leads to 14180, then to 14190,
// which has no link and ends the chain.
constexpr CommentLink kCommentChain[] = {{14084, 14085}, {14085, 14086}, {14130, 14160},
                                         {14170, 14180}, {14180, 14190}, {14220, 14230}};

template <size_t N>
int Pick(const int (&cues)[N], int draw) {
  // The draw must not be negative, or the remainder would index before the array.
  return cues[draw % static_cast<int>(N)];
}

}  // namespace

// NewGame leaves this count alone. A count carried over past the grace costs a fresh game nothing:
// its progress starts at 0, and the first lit frame clears the count.
int& AnglerGame::OutOfLightMs() {
  static int outOfLight = 0;
  return outOfLight;
}

AnglerGame::AnglerGame(RoomNode& room) : room_(room) {
  belvanFastSwim_ = room_.GetSound("belvanfastswim", "turbo_fish");
  lusaFastSwim_ = room_.GetSound("lusafastswim", "turbo_fish");
  danger_ = room_.GetSound("danger", "angler_danger");

  belvan_ = std::make_unique<AnglerBelvan>(room_);
  belvan_->SetPosition(kBelvanStartX, kBelvanStartY);
  belvan_->SetSwimSpeed(kBelvanSpeed);
  belvan_->EnableCollision();
  lusa_ = std::make_unique<AnglerLusa>(room_);
  const int lusaX = Rand() % kFieldWidth;
  const int lusaY = Rand() % kFieldHeight;
  lusa_->SetPosition(static_cast<float>(lusaX), static_cast<float>(lusaY));
  lusa_->EnableCollision();
  angler_ = std::make_unique<AnglerChaseFish>(room_);
  angler_->SetPosition(kAnglerStartX, kAnglerStartY);
  angler_->SetSwimSpeed(kAnglerSpeed);
  angler_->SetPrey(belvan_.get(), lusa_.get());
  // Step and UpdateDanger measure from the light's own position, so the light is placed again
  // after the angler is moved here, in OnTxtLine and in NewGame.
  angler_->PlaceLight();
  angler_->EnableCollision();
}

AnglerGame::~AnglerGame() {
  patrolFish_.clear();
  rocks_.clear();
  // The angler was handed raw pointers to Lusa and Belvan as its prey, so it goes before them.
  angler_.reset();
  lusa_.reset();
  belvan_.reset();
}

int AnglerGame::Rand() { return Qel::GetRandom().Next(); }

bool AnglerGame::OnTxtLine(const char* key, const char* value) {
  if (!key || !value) return false;
  using Qel::DataLimit::kCoordinate;
  using Qel::DataLimit::kSpeed;
  ValueTokenizer tokens(value);
  const auto readPoints = [&tokens, key](AnglerFish& fish) {
    const int count = tokens.RequireInt(key, 0, Qel::DataLimit::kCount);
    // The stated count is an upper bound: a count of 5 with six tokens left gives three points.
    for (int i = 0; i < count && tokens.Remaining() >= 2; ++i) {
      fish.AddPatrolPoint(tokens.RequirePoint(key, -kCoordinate, kCoordinate));
    }
  };
  const auto place = [&tokens, key](GenericObject& fish) {
    // Two separate statements fix the reading order; as arguments of one call, x and y could be
    // read in either order.
    const float x = tokens.RequireFloat(key, -kCoordinate, kCoordinate);
    const float y = tokens.RequireFloat(key, -kCoordinate, kCoordinate);
    fish.SetPosition(x, y);
  };
  const auto speed = [&tokens, key] { return tokens.RequireFloat(key, 0.0f, kSpeed); };
  if (Qel::EqualsNoCase(key, "belvan") || Qel::EqualsNoCase(key, "lusa")) {
    AnglerFish& fish = Qel::EqualsNoCase(key, "belvan") ? static_cast<AnglerFish&>(*belvan_) : *lusa_;
    place(fish);
    fish.SetSwimSpeed(speed());
    fish.SetTurboSpeed(speed());
    return true;
  }
  if (Qel::EqualsNoCase(key, "angler")) {
    place(*angler_);
    angler_->SetSwimSpeed(speed());
    angler_->SetTurboSpeed(speed());
    angler_->PlaceLight();
    readPoints(*angler_);
    return true;
  }
  if (Qel::EqualsNoCase(key, "patrolfish")) {
    auto fish = std::make_unique<AnglerPatrolFish>(static_cast<int>(patrolFish_.size()), room_);
    place(*fish);
    // Both speeds have to be taken from the tokens, or readPoints would take the second one for
    // the count of points.
    const float swim = speed();
    speed();  // a second speed the patrol fish do not use
    fish->SetSwimSpeed(swim);
    fish->SetTurboSpeed(swim);
    fish->EnableCollision();
    readPoints(*fish);
    patrolFish_.push_back(std::move(fish));
    return true;
  }
  if (Qel::EqualsNoCase(key, "obstacle")) {
    auto rock = std::make_unique<AnglerObstacle>(static_cast<int>(rocks_.size()), room_);
    place(*rock);
    rock->PlaySequence(tokens.NextInt());
    rocks_.push_back(std::move(rock));
    return true;
  }
  return false;
}

void AnglerGame::SetTuning(const Tuning& tuning) {
  tuning_ = tuning;
  // With a gameLength of 60000 and a ratio of 5 the threshold is 300000; a lit millisecond adds 5,
  // so the game takes 60000 lit milliseconds. The ratio cancels out here, but it still sets how
  // slowly the drain of 1 per millisecond bites.
  winThreshold_ = Qel::SatMul(tuning.gameLength, tuning.progressRatio);
  angler_->SetBelvanRadius(tuning.belvanRadius);
  angler_->SetLusaRadius(tuning.lusaRadius);
}

void AnglerGame::NewGame() {
  won_ = false;
  rocks_.clear();
  patrolFish_.clear();
  comment_ = nullptr;
  commentCue_ = 0;
  commentTimer_ = 0;
  // Starting at the full silence lets the first line in the light come without a wait.
  silenceTimer_ = kSilenceMs;
  belvan_->Reset();
  lusa_->Reset();
  angler_->Reset();
  // Each map gives the angler its route: without this, the routes of all
  // maps played so far would pile up.
  angler_->ClearPatrol();
  angler_->PlaceLight();
  turbo_ = false;
  turboMeter_ = 0;
  progress_ = 0;
  // Step does not update lastTime_ once the game is won, so without this the pause between games
  // would count as one huge frame.
  lastTime_ = GameTimeNow();
  commentCount_ = 0;
}

void AnglerGame::SetTurbo(bool on) {
  turbo_ = on;
  if (on) {
    belvanFastSwim_->Play(SoundLoop::kOnce, SoundStart::kRestart);
  } else {
    belvanFastSwim_->Stop();
  }
}

bool AnglerGame::CommentPlays() const { return comment_ && comment_->IsPlaying(); }

void AnglerGame::Say(int cue) {
  comment_ = room_.Speak(cue);
  commentCue_ = cue;
}

void AnglerGame::StopComment() {
  if (comment_) comment_->Stop();
  comment_ = nullptr;
  commentCue_ = 0;
}

void AnglerGame::SayCaught(int first) {
  // A caught line already playing is left to finish, so repeated catches do not cut each other
  // off; other comments give way.
  if (CommentPlays() && (commentCue_ < kFirstCaughtCue || commentCue_ > kLastCaughtCue)) StopComment();
  if (!CommentPlays()) Say(first + Rand() % kCaughtVariants);
}

void AnglerGame::StopAll() {
  belvan_->Stop();
  lusa_->Stop();
  angler_->Stop();
}

bool AnglerGame::Touch(const AnglerFish& a, const AnglerFish& b) {
  // The differences cut to whole pixels; squared in 64 bits, so fish however
  // far apart cannot overflow the test.
  const int64_t dx = Qel::ClampToInt(a.GetX() - b.GetX());
  const int64_t dy = Qel::ClampToInt(a.GetY() - b.GetY());
  // Strictly closer: differences of 17.9 and 17.9 are cut to 17 and 17, giving 578 against 625, a
  // touch; 18 and 18 give 648, none.
  return dx * dx + dy * dy < int64_t{kTouchDistance} * kTouchDistance;
}

int AnglerGame::NextCommentCue(int cue) {
  for (const CommentLink& link : kCommentChain) {
    if (link.cue == cue) return link.next;
  }
  return 0;
}

void AnglerGame::Flee(AnglerFish& fish) {
  auto* prey = dynamic_cast<AnglerPCFish*>(&fish);
  // AnglerPCFish::Flee doubles the current swim speed, so a second call during a flight would
  // double it again.
  if (!prey || prey->IsFleeing()) return;
  const auto cell = GetAnglerGrid().RandomFreeCell([] { return Rand(); });
  if (!cell) return;  // no free cell on the field: nowhere to flee
  // RandomFreeCell returns the cell's centre in pixels, not its column and row: column 2, row 2
  // comes back as (125, 125).
  prey->Flee(static_cast<float>(cell->x), static_cast<float>(cell->y));
}

void AnglerGame::Step() {
  if (won_) return;
  const Qel::Point mouse = GetMouseCursor().GetPosition();
  // Taken before any steering, so that PlaySwimSounds can tell at the end of the frame which fish
  // turned.
  const std::array<int, kMoverCount> headings = {belvan_->GetSequence(), lusa_->GetSequence(), angler_->GetSequence()};
  belvan_->Steer();
  lusa_->Steer();

  const int now = GameTimeNow();
  if (lastTime_ == 0) lastTime_ = now;
  const int dt = now - lastTime_;
  lastTime_ = now;
  silenceTimer_ += dt;

  if (turbo_) {
    // The meter fills and drains at the same rate: after 2000 ms of turbo, a rest of 500 ms buys
    // back about 500 ms. Turning turbo on while the meter is still full ends it again in the next
    // step.
    turboMeter_ += dt;
    if (turboMeter_ > kTurboLimitMs) turbo_ = false;
  } else {
    turboMeter_ = std::max(0, turboMeter_ - dt);
  }

  // A mouse on or outside the field's edge gives no new target, and a fleeing Belvan keeps his
  // flight path. Inside, x = 10 becomes 25 and x = 790 becomes 775.
  if (mouse.x > 0 && mouse.x < kFieldWidth && mouse.y > 0 && mouse.y < kFieldHeight && !belvan_->IsFleeing()) {
    const float x = static_cast<float>(std::clamp(mouse.x, kFieldMargin, kFieldWidth - kFieldMargin));
    const float y = static_cast<float>(std::clamp(mouse.y, kFieldMargin, kFieldHeight - kFieldMargin));
    if (turbo_) {
      belvan_->TurboPlan(x, y);
    } else {
      belvan_->PlanPath(x, y);
    }
  }

  UpdateDanger();

  Ambient* light = angler_->GetLight();
  const float lusaToLight = lusa_->DistanceTo(light->GetX(), light->GetY());
  if (lusaToLight < static_cast<float>(tuning_.lightRadius) && !lusa_->IsFleeing()) {
    OutOfLightMs() = 0;
    // This comes before the catch tests, so a frame that reaches the threshold wins even if the
    // angler touches Belvan in it.
    progress_ = Qel::SatAdd(progress_, Qel::SatMul(tuning_.progressRatio, dt));
    if (progress_ >= winThreshold_) {
      progress_ = winThreshold_;
      won_ = true;
      StopComment();
      StopAll();
      return;
    }
    if (!CommentPlays() && silenceTimer_ > kSilenceMs) {
      Say(Pick(kLitCues, Rand()));
      commentTimer_ = 0;
      silenceTimer_ = 0;
    }
  } else {
    int& outOfLight = OutOfLightMs();
    outOfLight = Qel::SatAdd(outOfLight, dt);
    if (outOfLight > kOutOfLightGraceMs) progress_ = std::max(0, progress_ - dt);
  }

  commentTimer_ += dt;
  if (commentTimer_ > kCommentIntervalMs) {
    // The timer restarts even when a comment is playing, so a blocked turn is dropped, not
    // postponed.
    commentTimer_ = 0;
    if (!CommentPlays()) MaybeComment();
  }

  angler_->Steer();
  for (const auto& fish : patrolFish_) fish->Steer();

  bool belvanCaught = false;
  bool lusaCaught = false;
  // A fleeing fish cannot be caught again, which gives it time to get clear of the angler. Both
  // flights start after all the tests, so one catch does not affect the other's test.
  if (Touch(*angler_, *belvan_) && !belvan_->IsFleeing()) {
    progress_ = 0;
    SayCaught(kBelvanCaughtCue);
    belvanCaught = true;
  }
  if (Touch(*angler_, *lusa_) && !lusa_->IsFleeing()) {
    // Lusa caught always cries out, over any line playing.
    StopComment();
    SayCaught(kLusaCaughtCue);
    if (!lusaFastSwim_->IsPlaying()) lusaFastSwim_->Play(SoundLoop::kOnce, SoundStart::kRestart);
    lusaCaught = true;
  }
  for (const auto& fish : patrolFish_) {
    // A patrol fish only drives Belvan off: progress stays and no caught line is spoken. Flee
    // ignores the call if he is already fleeing.
    if (Touch(*fish, *belvan_)) belvanCaught = true;
  }
  if (belvanCaught) Flee(*belvan_);
  if (lusaCaught) Flee(*lusa_);

  PlaySwimSounds(headings);
}

void AnglerGame::UpdateDanger() {
  Ambient* light = angler_->GetLight();
  const float d = belvan_->DistanceTo(light->GetX(), light->GetY());
  if (d < kDangerReach) {
    if (!danger_->IsPlaying()) danger_->Play(SoundLoop::kOnce, SoundStart::kRestart);
    // Between the two distances the volume falls with d: at 450 it is 1 - 450 / 600 = 0.25.
    danger_->SetVolume(d < kDangerFullVolume ? 1.0f : 1.0f - d / kDangerReach);
  } else {
    danger_->Stop();
  }
}

void AnglerGame::MaybeComment() {
  const float d = lusa_->DistanceTo(angler_->GetLight()->GetX(), angler_->GetLight()->GetY());
  const float r = static_cast<float>(tuning_.lightRadius);
  const bool odd = commentCount_ % 2 == 1;
  // With a light radius of 100, a distance of 150 is near and 250 is far; at exactly 200, or
  // inside the light, nothing is said. The count moves only when a line is spoken, so reminders
  // take every second spoken turn.
  if (d > r && d < 2.0f * r && !lusa_->IsFleeing()) {
    Say(odd ? Pick(kReminderCues, Rand()) : Pick(kNearCues, Rand()));
    ++commentCount_;
  } else if (d > 2.0f * r) {
    Say(odd ? Pick(kReminderCues, Rand()) : Pick(kFarCues, Rand()));
    ++commentCount_;
  }
}

void AnglerGame::PlaySwimSounds(const std::array<int, kMoverCount>& headings) {
  // The order must match the headings array built in Step and the Mover values, since one index
  // serves all three.
  const std::array<const AnglerFish*, kMoverCount> movers = {belvan_.get(), lusa_.get(), angler_.get()};
  for (int i = 0; i < kMoverCount; ++i) {
    if (movers[i]->GetSequence() == headings[i]) continue;
    // One swim sound per fish at a time; a turn made while it plays stays silent.
    if (moveSound_[i] && moveSound_[i]->IsPlaying()) continue;
    const std::string name = "angler_move_" + std::to_string(Rand() % kSwimSoundVariants + 1);
    moveSound_[i] = room_.GetSound(name, name);
    moveSound_[i]->Play(SoundLoop::kOnce, SoundStart::kRestart);
  }
}

int AnglerGame::UpdateProgressDisplay(int segments) {
  // A threshold below the segment count would make the step 0 and the division below fail.
  if (segments <= 0 || winThreshold_ < segments) return 0;
  const int step = winThreshold_ / segments;
  // With a threshold of 1000 and 10 segments the step is 100, so progress of 900 already shows
  // segment 9 and wins, ahead of Step's own test at 1000.
  const int shown = std::min(progress_ / step, segments - 1);
  if (shown == segments - 1 && !won_) {
    won_ = true;
    StopAll();
    StopComment();
  }
  return shown;
}

void AnglerGame::OnSoundFinished(GameSound* sound) {
  if (!sound) return;
  // A slot left set would have PlaySwimSounds query the finished sound at the next turn.
  for (GameSound*& slot : moveSound_) {
    if (slot == sound) slot = nullptr;
  }
  if (!comment_ || sound != comment_) return;
  const int next = NextCommentCue(commentCue_);
  if (next) {
    Say(next);
  } else {
    comment_ = nullptr;
    commentCue_ = 0;
  }
  // The interval counts from the end of a line, or from the start of its follow-up, so the next
  // remark keeps its distance.
  commentTimer_ = 0;
}
