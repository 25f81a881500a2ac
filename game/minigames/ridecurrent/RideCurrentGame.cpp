/*
 * Runs one ride frame by frame: Update counts the silence for idle comments, moves and spawns
 * obstacles, steers Tuli by the mouse with Lusa behind him, then looks for contacts. Hits lower
 * progress_ and caught markers raise it; from kRideLength on, RideOverStep leads Tuli to the
 * centre until finished_ is set. Obstacles are made once, then shown and hidden; pool_ owns them,
 * while laneSlots_, pending_ and the lists by kind point into it. OnSoundFinished has to be called
 * when a comment's sound ends, or its chain stops there and CommentPlays stays true.
 */
#include "game/minigames/ridecurrent/RideCurrentGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "QelSDK/src/foundation/Random.h"
#include "game/framework/nodes/RoomNode.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/GameClock.h"
#include "game/minigames/ridecurrent/RideLusa.h"
#include "game/minigames/ridecurrent/RideTuli.h"

namespace {

constexpr int kMarkerSequences = 10;
constexpr int kParkedAt = -200;
constexpr int kKnockedToY = 550;
constexpr int kFishTolerance = 3;
// Smaller than kArrivedAtCentre, so a stop within this distance of the centre also passes the
// arrival test in RideOverStep.
constexpr int kCentreTolerance = 5;
constexpr int kArrivedAtCentre = 10;
constexpr int kVortexDepth = 1;
constexpr int kVortexStartY = -100;
constexpr float kVortexSpeed = 80.0f;
// Tuli's target may lie this far past a bank, which lets the mouse take him out of the current and
// start the sinking in SteerTuli.
constexpr int kBankMargin = 10;
constexpr int kBottomReached = 5;
constexpr int kLusaStartTolerance = 200;
constexpr int kStaggerBase = 100;
constexpr int kStaggerSpread = 100;

// Comments.
constexpr int kIdleCues[] = {28040, 28050};
constexpr int kEndReplayCue = 16380;
constexpr int kEndStoryCue = 16390;
constexpr int kMarkerCue = 16381;
// The marker lines are picked by offset from kMarkerCue, so their cues must be consecutive: 16381,
// 16382 and 16383.
constexpr int kMarkerCueCount = 3;
constexpr int kTurtleHitCue = 16300;
constexpr int kRiderHitCue = 16130;
constexpr int kGrouperHitCue = 16210;
constexpr int kAfterTurtleCue = 16330;
constexpr int kAfterRiderCue = 16180;
constexpr int kAfterGrouperCue = 16260;

// The line that follows a comment line (the others end the comment).
struct FollowUp {
  int cue;
  int next;
};
// Chains are built link by link: 16260 leads to 16270, 16280 and 16290. A chain must not loop
// back, because the ride ends only when no comment plays.
constexpr FollowUp kFollowUps[] = {
    {16130, 16140}, {16300, 16310}, {16210, 16220}, {16180, 16190}, {16190, 16200}, {16330, 16340},
    {16340, 16350}, {16260, 16270}, {16270, 16280}, {16280, 16290}, {16390, 16400}, {16400, 16410},
};

int NextLine(int cue) {
  for (const FollowUp& line : kFollowUps) {
    if (line.cue == cue) return line.next;
  }
  return 0;
}

int Width(const RideFish& fish) { return fish.GetSize().x; }
int Height(const RideFish& fish) { return fish.GetSize().y; }

}  // namespace

// One kind of obstacle of the pool: how many, their sprites (the first for
// even places in the kind's list, the second for odd), speeds and hit box.
struct RideCurrentGame::Kind {
  RideObstacle::Type type;
  int count;
  const char* evenSprite;
  const char* oddSprite;
  int sideways;
  int downstream;
  int boxWidth;
  int boxHeight;
  // A pointer to member, so that MakePool can fill the matching list of the game through the
  // table.
  std::vector<RideObstacle*> RideCurrentGame::*list;
};

RideCurrentGame::RideCurrentGame(RoomNode* room, const RideCurrentTuning& tuning) : room_(room), tuning_(tuning) {
  // SpawnObstacles starts from this shared count; one left over from an earlier game would make it
  // place too few obstacles.
  RideObstacle::ResetVisibleCount();
  tireSound_ = room_->GetSound("tiresound", "rtc_tire");
  turtleSound_ = room_->GetSound("turtlesound", "rtc_turtle");
  bootSound_ = room_->GetSound("bootsound", "rtc_boot");
  canSound_ = room_->GetSound("cansound", "rtc_can");
  fishSound_ = room_->GetSound("fishsound", "rtc_fish");
  riderSound_ = room_->GetSound("turtlesound2", "turtle_hit_turtle2");
  flagSound_ = room_->GetSound("ride_flag", "ride_flag");

  tuli_ = std::make_unique<RideTuli>(room_);
  tuli_->SetPosition(kTuliStartX, kTuliStartY);
  tuli_->EnableCollision();
  tuli_->SetSpeed(tuning_.tuliSpeed);
  lusa_ = std::make_unique<RideLusa>(room_);
  lusa_->SetPosition(kTuliStartX, kTuliStartY + kLusaBehind);
  lusa_->EnableCollision();
  lusa_->SetSpeed(tuning_.lusaSpeed);
  MakePool();

  vortex_ = std::make_unique<Ambient>("vortex", "rtc_vortex");
  vortex_->SetPositionAndZ(kTuliStartX, kParkedAt, kVortexDepth);
  room_->AddObject(vortex_.get());
  vortex_->Hide();

  // Three lanes give four slots. The last slot starts at the right bank, and PlaceObstacle pulls
  // what lands there back inside.
  laneSlots_.assign(static_cast<size_t>(std::max(tuning_.laneCount, 0)) + 1, nullptr);
  // Has to come last: it parks the pool, empties the lane slots and hides the vortex, so all of
  // them must exist.
  NewGame();
}

RideCurrentGame::~RideCurrentGame() {
  StopComment();
  // The room was handed a plain pointer, so the vortex is taken out before vortex_ deletes it.
  if (vortex_) room_->RemoveObject(vortex_.get());
}

void RideCurrentGame::MakePool() {
  // The row order fixes the names and the indexes of GetObstacle: 0 to 3 turtles, 4 to 6 groupers,
  // 7 and 8 riders, then boot, can, tire and, as 12, the marker.
  static const Kind kKinds[] = {
      {RideObstacle::kTurtle, 4, "rtc_boyturtle", "rtc_girlturtle", 40, 180, 0, 0, &RideCurrentGame::turtles_},
      {RideObstacle::kGrouper, 3, "rtc_grouper1", "rtc_grouper1", 20, 100, 0, 0, &RideCurrentGame::groupers_},
      {RideObstacle::kRider, 2, "rtc_torvo", "rtc_torvo2", 20, 100, 90, 114, &RideCurrentGame::riders_},
      {RideObstacle::kBoot, 1, "rtc_boot", "rtc_boot", 30, 140, 0, 0, &RideCurrentGame::boots_},
      {RideObstacle::kCan, 1, "rtc_can", "rtc_can", 30, 140, 0, 0, &RideCurrentGame::cans_},
      {RideObstacle::kTire, 1, "rtc_tire", "rtc_tire", 20, 100, 0, 0, &RideCurrentGame::tires_},
      {RideObstacle::kMileMarker, 1, "rtc_MileMarker", "rtc_MileMarker", 20, 80, 0, 0, &RideCurrentGame::markers_},
  };
  for (const Kind& kind : kKinds) {
    std::vector<RideObstacle*>& list = this->*kind.list;
    for (int i = 0; i < kind.count; ++i) {
      const std::string name = "obstacle" + std::to_string(pool_.size());
      auto obstacle =
          std::make_unique<RideObstacle>(name, i % 2 == 0 ? kind.evenSprite : kind.oddSprite, kind.type, room_);
      obstacle->SetPosition(0.0f, 0.0f);
      obstacle->SetVelocity(0.0f, 0.0f);
      obstacle->EnableCollision();
      obstacle->SetSpeed(kind.sideways);
      obstacle->SetDriftSpeed(kind.downstream);
      // A width of 0 in the table means that no box is set here; only the riders get one of their
      // own.
      if (kind.boxWidth > 0) obstacle->SetHitBox(kind.boxWidth, kind.boxHeight);
      // The plain pointer is stored first, since the move on the next line leaves obstacle null.
      list.push_back(obstacle.get());
      pool_.push_back(std::move(obstacle));
    }
  }
}

RideObstacle* RideCurrentGame::GetObstacle(int index) const {
  return index >= 0 && index < static_cast<int>(pool_.size()) ? pool_[static_cast<size_t>(index)].get() : nullptr;
}

RideObstacle* RideCurrentGame::GetMileMarker() const { return markers_.empty() ? nullptr : markers_.front(); }

int RideCurrentGame::Rand() const { return Qel::GetRandom().Next(); }

void RideCurrentGame::NewGame() {
  progress_ = 0.0f;
  for (auto& obstacle : pool_) Park(obstacle.get());
  // Park leaves the lane slots alone. During a ride MoveObstacles frees them; here they are
  // emptied at once.
  std::fill(laneSlots_.begin(), laneSlots_.end(), nullptr);
  tuli_->SetPosition(kTuliStartX, kTuliStartY);
  tuli_->SetVelocity(0.0f, 0.0f);
  lusa_->SetPosition(kTuliStartX, kTuliStartY + kLusaBehind);
  lusa_->SetTarget(kTuliStartX, kTuliStartY + kLusaBehind, kLusaStartTolerance);
  lusa_->SetVelocity(0.0f, 0.0f);
  finished_ = false;
  leavingCurrent_ = false;
  endSpoken_ = false;
  bootUsed_ = false;
  canUsed_ = false;
  tireUsed_ = false;
  lastHitType_ = kNoHitType;
  placedCount_ = 0;
  silence_ = 0;
  pending_ = nullptr;
  vortex_->Hide();
  vortex_->SetVelocity(0.0f, 0.0f);
}

void RideCurrentGame::Park(RideObstacle* obstacle) {
  obstacle->SetVelocity(0.0f, 0.0f);
  obstacle->Hide();
  obstacle->SetPosition(kParkedAt, kParkedAt);
}

int RideCurrentGame::DisplayedProgress() const {
  // The cast drops the fraction, so 7.9 shows as 7. A marker caught at 32 takes progress_ to 35,
  // which shows as 33.
  return progress_ > kRideLength ? kRideLength : static_cast<int>(progress_);
}

void RideCurrentGame::TurboOn() {
  tuli_->SetTurbo(true);
  lusa_->SetTurbo(true);
}

void RideCurrentGame::TurboOff() {
  tuli_->SetTurbo(false);
  lusa_->SetTurbo(false);
}

void RideCurrentGame::Comment(int cue) {
  // CommentPlays looks only at comment_, so if Speak returns null the game counts as silent.
  comment_ = room_->Speak(cue);
  commentCue_ = cue;
}

void RideCurrentGame::StopComment() {
  if (comment_) comment_->Stop();
  // With comment_ null, a later finish report for the stopped sound no longer matches in
  // OnSoundFinished, and the cut chain does not go on.
  comment_ = nullptr;
  commentCue_ = 0;
}

void RideCurrentGame::OnSoundFinished(GameSound* sound) {
  if (!sound || sound != comment_) return;
  // The next line is looked up before the cue is cleared, and comment_ is cleared before Comment
  // sets it again.
  const int next = NextLine(commentCue_);
  comment_ = nullptr;
  commentCue_ = 0;
  if (next != 0) Comment(next);
}

void RideCurrentGame::SkipEnding() {
  if (!RideOver() || !CommentPlays()) return;
  StopComment();
  finished_ = true;
}

void RideCurrentGame::Update() {
  GetMouseCursor().Show();
  const int now = GetGameClock()->GetTime();
  // The first frame has no earlier time and counts as 0 ms; so does a clock that went backwards.
  const int dt = lastTime_ < 0 ? 0 : std::max(0, now - lastTime_);
  lastTime_ = now;
  if (finished_) return;

  silence_ += dt;
  if (silence_ > kIdleCommentMs && !RideOver() && !CommentPlays()) {
    Comment(kIdleCues[Rand() % 2]);
    silence_ = 0;
  }
  if (RideOver()) {
    RideOverStep();
    if (finished_) return;
  }
  MoveObstacles();

  const auto lusaFollows = [this] {
    lusa_->SetTarget(static_cast<int>(tuli_->GetX()), static_cast<int>(tuli_->GetY()) + kLusaBehind, kFishTolerance);
    lusa_->Steer();
  };
  // While the hit lasts the mouse has no say: Tuli heads for the lower corner region on his knock
  // side, x 0 or 800 and y 550, and Lusa keeps following.
  if (tuli_->IsHit()) {
    const int knockedToX = tuli_->GetKnockSide() == RideFish::kKnockedRight ? kScreenWidth : 0;
    tuli_->SetTarget(knockedToX, kKnockedToY, kFishTolerance);
    tuli_->Steer();
    lusaFollows();
    Collisions();
    return;
  }
  // After the ride RideOverStep has already set the centre as target, and the mouse must not
  // overwrite it.
  if (!RideOver()) {
    const Qel::Point mouse = GetMouseCursor().GetPosition();
    SteerTuli(mouse.x, mouse.y);
  }
  tuli_->Steer();
  lusaFollows();

  // Runs once, on the first frame after a hit has worn off. Only a Tuli who ended up outside the
  // banks gets the second comment, and if another comment is playing it is dropped, not delayed.
  if (!tuli_->IsHit() && lastHitType_ != kNoHitType) {
    const float x = tuli_->GetX();
    const bool outside = x < static_cast<float>(tuning_.riverLeft) || x > static_cast<float>(tuning_.riverRight);
    if (!CommentPlays() && outside) {
      if (lastHitType_ == RideObstacle::kTurtle) Comment(kAfterTurtleCue);
      if (lastHitType_ == RideObstacle::kRider) Comment(kAfterRiderCue);
      if (lastHitType_ == RideObstacle::kGrouper) Comment(kAfterGrouperCue);
    }
    lastHitType_ = kNoHitType;
  }
  Collisions();
}

void RideCurrentGame::RideOverStep() {
  // Being shown doubles as the mark that the vortex has started; NewGame hides it so that the next
  // ride can start it again.
  if (!vortex_->IsShown()) {
    vortex_->PlaySequence(0);
    vortex_->SetPosition(0.0f, kVortexStartY);
    vortex_->Show();
    vortex_->MoveTo(0.0f, 0.0f, kVortexSpeed);
  }
  if (!endSpoken_) {
    // A ride comment still playing is cut off, so that the end line starts at once and its finish
    // is the one waited for.
    StopComment();
    Comment(replayMode_ ? kEndReplayCue : kEndStoryCue);
    endSpoken_ = true;
  }
  const bool onCentre =
      tuli_->GetX() == static_cast<float>(kTuliStartX) && tuli_->GetY() == static_cast<float>(kTuliStartY);
  if (onCentre || tuli_->IsWithin(kTuliStartX, kTuliStartY, kArrivedAtCentre)) {
    if (tuli_->GetSequence() != RideFish::kStraight) tuli_->PlaySequence(RideFish::kStraight);
    // The game ends when both have happened, in either order: Tuli is at the centre and the whole
    // end chain has been spoken.
    if (!CommentPlays()) finished_ = true;
  } else {
    tuli_->SetTarget(kTuliStartX, kTuliStartY, kCentreTolerance);
  }
}

void RideCurrentGame::SteerTuli(int mouseX, int mouseY) {
  const int left = tuning_.riverLeft;
  const int right = tuning_.riverRight;
  const int x = static_cast<int>(tuli_->GetX());
  const int y = static_cast<int>(tuli_->GetY());
  int ty = std::clamp(mouseY, tuning_.verticalMin, tuning_.verticalMax);
  // At the bottom of the bank his height is frozen, which leaves only sideways movement.
  if (leavingCurrent_) ty = y;
  int tx = std::clamp(mouseX, left - kBankMargin, right + kBankMargin);
  const bool mouseOffCurrent = mouseX < left - kBankMargin || mouseX > right + kBankMargin;
  // With the mouse still beyond the bank margin he stays where he is, until it points back towards
  // the current.
  if (mouseOffCurrent && leavingCurrent_) tx = x;

  bool sinking = false;
  int bankX = 0;
  if (tuli_->GetX() < static_cast<float>(left)) {
    // The middle of the bank: with banks at 100 and 700 on the 800 wide screen this gives 50 on
    // the left and 750 on the right.
    bankX = left / 2;
    sinking = !leavingCurrent_;
  } else if (tuli_->GetX() > static_cast<float>(right)) {
    bankX = kScreenWidth - (kScreenWidth - right) / 2;
    sinking = !leavingCurrent_;
  }
  // Within 5 of verticalMax the sinking is done. From the next frame on the mouse steers him
  // sideways, and the flag holds until he is strictly between the banks.
  if (sinking && tuli_->GetY() >= static_cast<float>(tuning_.verticalMax - kBottomReached)) leavingCurrent_ = true;
  if (static_cast<float>(left) < tuli_->GetX() && tuli_->GetX() < static_cast<float>(right)) leavingCurrent_ = false;
  if (sinking) {
    tuli_->SetTarget(bankX, tuning_.verticalMax, kFishTolerance);
  } else {
    tuli_->SetTarget(tx, ty, kFishTolerance);
  }
}

int RideCurrentGame::SpeedBonus(const RideObstacle& obstacle) const {
  // During a hit the struck obstacle keeps the bonus it had, while the others get -100: a turtle
  // slows from 180 to 80, a grouper from 100 to 0.
  if (tuli_->IsHit()) return obstacle.IsHit() ? obstacle.GetBonus() : kHitSlowdown;
  const float y = tuli_->GetY();
  // A threshold at or above the top of Tuli's range leaves no band to speed up in.
  const int band = tuning_.fastThreshold - tuning_.verticalMin;
  if (band <= 0 || y >= static_cast<float>(tuning_.fastThreshold)) return 0;
  // Grows in a straight line with height: threshold 300, verticalMin 100 and bonus 60 give 45 at y
  // 150, as 150 / 200 * 60.
  return static_cast<int>((static_cast<float>(tuning_.fastThreshold) - y) / static_cast<float>(band) *
                          static_cast<float>(tuning_.fastSpeedBonus));
}

void RideCurrentGame::MoveObstacles() {
  for (auto& obstacle : pool_) {
    // Obstacles are placed by their centre, so half a height below the screen means that nothing
    // of them is still in view.
    if (obstacle->GetY() > static_cast<float>(kScreenHeight + Height(*obstacle) / 2)) Park(obstacle.get());
  }
  // Frees the slots of obstacles hidden since the last frame. It must come before SpawnObstacles,
  // or one sent down again would still hold its old slot.
  for (RideObstacle*& slot : laneSlots_) {
    if (slot && !slot->IsShown()) slot = nullptr;
  }
  for (auto& obstacle : pool_) obstacle->SetBonus(SpeedBonus(*obstacle));
  for (auto& obstacle : pool_) {
    if (!obstacle->IsShown()) continue;
    const float down = static_cast<float>(obstacle->GetDriftSpeed() + obstacle->GetBonus());
    if (!obstacle->IsHit()) {
      obstacle->SetVelocity(0.0f, down);
      continue;
    }
    const bool right = obstacle->GetKnockSide() == RideFish::kKnockedRight;
    const float half = static_cast<float>(Width(*obstacle) / 2);
    float sideways = static_cast<float>(right ? obstacle->GetSwimSpeed() : -obstacle->GetSwimSpeed());
    // A knocked obstacle swims sideways until its edge meets the bank and is held there: with the
    // bank at 700 and a width of 80 its centre stops at 660.
    if (right && obstacle->GetX() + half >= static_cast<float>(tuning_.riverRight)) {
      obstacle->SetPosition(static_cast<float>(tuning_.riverRight) - half, obstacle->GetY());
      sideways = 0.0f;
    } else if (!right && obstacle->GetX() - half <= static_cast<float>(tuning_.riverLeft)) {
      obstacle->SetPosition(static_cast<float>(tuning_.riverLeft) + half, obstacle->GetY());
      sideways = 0.0f;
    }
    obstacle->SetVelocity(sideways, down);
  }
  SpawnObstacles();
  for (auto& obstacle : pool_) obstacle->Steer();
}

bool RideCurrentGame::FitsSomeSlot(const RideObstacle& obstacle) const {
  constexpr size_t kWideSlots = 3;
  // Mirrors FindLaneSlot: a wide obstacle needs an inner slot with two neighbours, so three slots
  // at least. Change both together.
  return Width(obstacle) < tuning_.LaneWidth() || laneSlots_.size() >= kWideSlots;
}

void RideCurrentGame::SpawnObstacles() {
  // Each pass is one try, not one placement. With 5 shown and a maximum of 8, at most 3 obstacles
  // are added this frame.
  for (int i = RideObstacle::VisibleCount(); i < tuning_.maxObstacles; ++i) {
    RideObstacle* candidate = pending_ ? pending_ : ChooseObstacle();
    if (!candidate) return;
    if (candidate->IsShown()) {
      if (candidate == pending_) pending_ = nullptr;
      continue;
    }
    // After the ride nothing new is sent down; what is still afloat drifts out.
    if (RideOver()) return;
    const int slot = FindLaneSlot(candidate);
    if (slot != kNoSlot) {
      PlaceObstacle(candidate, slot);
      // Cleared before CountPlacement, which may put the marker into pending_; the other way round
      // the marker would be lost. PlaceObstacle comes before both because it reads placedCount_
      // for the stagger.
      pending_ = nullptr;
      CountPlacement();
      continue;
    }
    if (FitsSomeSlot(*candidate)) {
      // All slots are taken for now. The candidate is kept and tried again before a new one is
      // chosen.
      pending_ = candidate;
      continue;
    }
    // A candidate no lane of this current can take would wait for ever and
    // hold back every marker: the marker goes down the middle all the same,
    // anything else is passed over as if it had floated by.
    pending_ = nullptr;
    if (candidate->GetType() == RideObstacle::kMileMarker) {
      PlaceObstacle(candidate, static_cast<int>(laneSlots_.size() / 2));
    } else {
      CountPlacement();
    }
  }
}

void RideCurrentGame::CountPlacement() {
  // The sixth call passes this test and makes the marker pending. A marker put into a free slot is
  // counted too, as the first of the next six.
  if (++placedCount_ <= kPlacementsPerMarker) return;
  placedCount_ = 0;
  RideObstacle* marker = GetMileMarker();
  if (!marker || marker->IsShown()) return;
  // Sequences run backwards with progress: 9 at the start, 4 at progress 16 (16 / 3 = 5), and 0
  // from 27 on.
  const int stepsRidden = std::min(static_cast<int>(progress_) / 3, kMarkerSequences - 1);
  marker->PlaySequence(kMarkerSequences - 1 - stepsRidden);
  pending_ = marker;
}

RideObstacle* RideCurrentGame::ChooseObstacle() {
  // Before the middle all picks are common; after it about 8 in 10 are. Of the common ones about 2
  // in 10 are riders, and the rest is split between turtles and groupers.
  const bool common = progress_ < kMiddleOfRide || Rand() % 10 < 8;
  const std::vector<RideObstacle*>* list = nullptr;
  if (common) {
    if (Rand() % 10 >= 8) {
      list = &riders_;
    } else {
      list = Rand() % 2 == 0 ? &turtles_ : &groupers_;
    }
  } else {
    const int r = Rand() % 10;
    // A used can falls through to the tire and a used tire to the boot. The flags are set on
    // choosing, before a lane is found, so each is chosen once a ride.
    if (r < 4 && !canUsed_) {
      list = &cans_;
      canUsed_ = true;
    } else if (r < 7 && !tireUsed_) {
      list = &tires_;
      tireUsed_ = true;
    } else if (!bootUsed_) {
      list = &boots_;
      bootUsed_ = true;
    } else {
      return nullptr;
    }
  }
  for (auto it = list->rbegin(); it != list->rend(); ++it) {
    if (!(*it)->IsShown()) return *it;
  }
  return nullptr;
}

int RideCurrentGame::FindLaneSlot(RideObstacle* obstacle) {
  const int n = static_cast<int>(laneSlots_.size());
  if (n == 0 || !obstacle) return kNoSlot;
  const bool narrow = Width(*obstacle) < tuning_.LaneWidth();
  const int start = Rand() % n;
  // The random start spreads the obstacles, and wrapping round reaches every slot, so kNoSlot
  // means that none fits at present.
  for (int k = 0; k <= n; ++k) {
    const int s = (start + k) % n;
    const size_t at = static_cast<size_t>(s);
    if (narrow) {
      if (laneSlots_[at]) continue;
      laneSlots_[at] = obstacle;
      return s;
    }
    if (s == 0 || s == n - 1) continue;
    if (laneSlots_[at - 1] || laneSlots_[at] || laneSlots_[at + 1]) continue;
    // All three entries point to the same obstacle, so they come free together once it is hidden.
    laneSlots_[at - 1] = laneSlots_[at] = laneSlots_[at + 1] = obstacle;
    return s;
  }
  return kNoSlot;
}

void RideCurrentGame::PlaceObstacle(RideObstacle* obstacle, int slot) {
  const int w = Width(*obstacle);
  const int h = Height(*obstacle);
  int x = tuning_.riverLeft + slot * tuning_.LaneWidth() + w / 2;
  int y = -h / 2;
  // Odd counts start 100 to 199 higher, so that neighbours do not come down in one row.
  if (placedCount_ % 2 != 0) y -= Rand() % kStaggerSpread + kStaggerBase;
  // The left edge sits on the lane's line. With banks 100 and 700, ten lanes and a width of 50,
  // slot 10 gives x 725, which is pulled back to 675.
  if (x - w / 2 < tuning_.riverLeft) {
    x = tuning_.riverLeft + w / 2;
  } else if (x + w / 2 > tuning_.riverRight) {
    x = tuning_.riverRight - w / 2;
  }
  obstacle->SetPosition(static_cast<float>(x), static_cast<float>(y));
  obstacle->SetVelocity(0.0f, static_cast<float>(obstacle->GetDriftSpeed()));
  obstacle->Show();
}

GameSound* RideCurrentGame::SoundOf(RideObstacle::Type type) const {
  switch (type) {
    case RideObstacle::kTurtle:
      return turtleSound_;
    case RideObstacle::kRider:
      return riderSound_;
    case RideObstacle::kBoot:
      return bootSound_;
    case RideObstacle::kCan:
      return canSound_;
    case RideObstacle::kTire:
      return tireSound_;
    case RideObstacle::kGrouper:
      return fishSound_;
    case RideObstacle::kMileMarker:
      break;
  }
  return nullptr;
}

void RideCurrentGame::KnockApart(RideFish& a, RideFish& b) {
  // Only sets the sides; the callers start the knock with Hit. At equal x, a goes left and b goes
  // right.
  const bool aRight = a.GetX() > b.GetX();
  a.SetKnockSide(aRight ? RideFish::kKnockedRight : RideFish::kKnockedLeft);
  b.SetKnockSide(aRight ? RideFish::kKnockedLeft : RideFish::kKnockedRight);
}

void RideCurrentGame::CatchMarker() {
  if (RideObstacle* marker = GetMileMarker()) Park(marker);
  // Two hits can be made good: from 5 they leave 3, and the next marker still gives 8. A third
  // leaves 2, and the marker gives only 5.
  progress_ = 3.0f * std::floor(progress_ / 3.0f) + 5.0f;
  if (flagSound_) flagSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
  silence_ = 0;
  if (!CommentPlays()) Comment(kMarkerCue + Rand() % kMarkerCueCount);
}

void RideCurrentGame::Collisions() {
  // While Tuli is hit he cannot be hit again, and obstacles do not knock each other either.
  if (RideOver() || tuli_->IsHit()) return;
  for (auto& owned : pool_) {
    RideObstacle* obstacle = owned.get();
    if (!obstacle->IsShown()) continue;
    if (!tuli_->CollidesWith(*obstacle) && !lusa_->HitBoxTouches(*obstacle)) continue;
    const RideObstacle::Type type = obstacle->GetType();
    if (type == RideObstacle::kMileMarker) {
      CatchMarker();
      break;
    }
    // A rider counts only where its own, smaller box meets a fish.
    if (type == RideObstacle::kRider && !obstacle->HitBoxTouches(*tuli_) && !obstacle->HitBoxTouches(*lusa_)) break;
    KnockApart(*obstacle, *tuli_);
    // Lusa takes Tuli's side even if she was the one touched, so the pair is thrown the same way.
    lusa_->SetKnockSide(tuli_->GetKnockSide());
    progress_ = std::max(0.0f, progress_ - 1.0f);
    tuli_->Hit();
    lusa_->Hit();
    obstacle->Hit();
    // Kept for Update, which chooses the second comment by it when the hit is over.
    lastHitType_ = type;
    if (GameSound* sound = SoundOf(type)) sound->Play(SoundLoop::kOnce, SoundStart::kRestart);
    if (!CommentPlays()) {
      if (type == RideObstacle::kTurtle) Comment(kTurtleHitCue);
      if (type == RideObstacle::kRider) Comment(kRiderHitCue);
      if (type == RideObstacle::kGrouper) Comment(kGrouperHitCue);
    }
    break;
  }
  // Obstacles that run into each other knock each other aside; a mile marker
  // knocks the other one aside too but keeps its own course.
  for (auto& a : pool_) {
    if (!a->IsShown()) continue;
    for (auto& b : pool_) {
      if (a == b || !b->IsShown()) continue;
      if (!a->HitBoxTouches(*b)) continue;
      KnockApart(*a, *b);
      for (RideObstacle* one : {a.get(), b.get()}) {
        const float y = one->GetY();
        // Checked before Hit is called below, so that only an obstacle newly knocked, and on
        // screen, makes its sound.
        if (one->IsHit() || y <= 0.0f || y >= static_cast<float>(kScreenHeight)) continue;
        if (GameSound* sound = SoundOf(one->GetType())) sound->Play(SoundLoop::kOnce, SoundStart::kRestart);
      }
      for (RideObstacle* one : {a.get(), b.get()}) {
        if (one->GetType() != RideObstacle::kMileMarker) one->Hit();
      }
    }
  }
}
