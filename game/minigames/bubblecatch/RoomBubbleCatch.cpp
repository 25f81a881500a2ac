/*
 * Runs a game of rising bubbles in levels without a last one. Enter loads the tuning, sounds and
 * displays; Tuli's entrance and arrival talk, reported through OnCustomEvent, then start level 0.
 * From there Update spawns bubbles by the clock, looks for escaped ones and decides whether the
 * level is won or played again, but only while Tuli is idle, so talks and cheers pause these
 * steps. Bubbles are reused: StartLevel fills pool_, SpawnBubble moves one to activeBubbles_, and
 * OnSequenceEnd moves it back when its sequence is over.
 */
#include "game/minigames/bubblecatch/RoomBubbleCatch.h"
#include "game/framework/story/NodeIds.h"

#include <algorithm>
#include <cstdio>

#include "QelSDK/src/foundation/Random.h"
#include "QelSDK/src/sprite/Sprite.h"
#include "base/DataLimits.h"
#include "base/DataValueError.h"
#include "base/SaturatingMath.h"
#include "game/framework/hud/NumberDisplay.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/framework/textdata/ValueTokenizer.h"
#include "game/minigames/bubblecatch/RoomBubbleCatchBubble.h"
#include "game/minigames/bubblecatch/RoomBubbleCatchData.h"

namespace {

constexpr int kNetCursor = 10;

// Conversations of "CatchConv".
constexpr int kArrivalTalk = 0;
constexpr int kArrivalAgainTalk = 1;
constexpr int kTuliClickedTalk = 2;
constexpr int kCatchRemark = 3;
constexpr int kLostTalk = 4;
constexpr int kBubbleCaughtTalk = 6;
// One caught bubble in this many brings a remark, once the story is done.
constexpr int kRemarkChance = 20;

// The lines that go with Tuli's cheers after a won level.
constexpr int kCheerLines[] = {20010, 20020, 20030};

constexpr int kFirstSpawnDelayMs = 1000;
constexpr int kSpawnY = 600;
constexpr int kSpawnX = 270;
constexpr int kSpawnWidth = 380;
constexpr float kUpwards = 90.0f;
// From this level on a bubble rises a little faster at random.
constexpr int kSpeedJitterFromLevel = 3;
constexpr int kSpeedJitter = 3;
// Beyond the tuned levels: more bubbles and more speed per level.
constexpr int kExtraBubblesPerLevel = 5;
constexpr int kExtraSpeedPerLevel = 2;
constexpr int kLastTuned = RoomBubbleCatch::kLevelCount - 1;

// Indexed by type, so the order must match the type constants: a small bubble gives 10, a big one
// 1, the gold one 250.
constexpr int kPoints[RoomBubbleCatch::kTypeCount] = {10, 5, 1, 250, 100, 75, 50, 25};
// The last bubble of levels 0-4; later levels draw from blue, green, red, purple.
constexpr int kLastBubbleOfLevel[] = {RoomBubbleCatch::kPurple, RoomBubbleCatch::kBlue, RoomBubbleCatch::kGreen,
                                      RoomBubbleCatch::kRed, RoomBubbleCatch::kGold};
constexpr int kLateColours[] = {RoomBubbleCatch::kBlue, RoomBubbleCatch::kGreen, RoomBubbleCatch::kRed,
                                RoomBubbleCatch::kPurple};
// The indicator each coloured bubble lights (types kGold to kPurple).
constexpr const char* kIndicators[] = {"gotgold", "gotblue", "gotgreen", "gotred", "gotpurple"};
constexpr int kIndicatorLit = 1;

// Names the bubbles of the whole run.
int gBubbleCounter = 0;

}  // namespace

RoomBubbleCatch::RoomBubbleCatch()
    : MiniGameRoom(
          {ReplayProgress::kBubbleCatch, &ProgressState::bubbleCaught, ProgressState::kTankThread, Node::kBubbles}) {}

// Defined here, where Bubble is a complete type; the header only declares it, and the unique_ptr
// members need the full type to delete.
RoomBubbleCatch::~RoomBubbleCatch() = default;

int RoomBubbleCatch::Points(int type) { return type >= 0 && type < kTypeCount ? kPoints[type] : 0; }

void RoomBubbleCatch::Enter() {
  score_ = 0;
  level_ = 0;
  nextSpawnTime_ = 0;
  caughtCount_ = 0;
  toSpawn_ = 0;
  spawnedCount_ = 0;
  levelLost_ = false;
  introDone_ = false;
  entrancePending_ = true;
  arrivalTalk_ = false;
  leaving_ = false;
  EnterMiniGameFiles("BubbleCatch", "BubbleCatch", "CatchObjs", "CatchData", "BubbleCatchCC");
  ReadTuning();
  tuliBody_ = AddCharacter(kTuliSlot, "tuli", "tulihead", "Catch_TuliAnimPos", {.leavesByExits = true, .bobs = true});
  if (!tuliBody_) MissingObject("tuli");
  SetDefaultCursor(kNetCursor);

  for (size_t i = 0; i < riseSounds_.size(); ++i) {
    // Names and resources count from 1: the first sound is "bub1" from "bubble_rise_01", while the
    // pop sounds below have no leading zero ("bubble_1").
    const std::string number = std::to_string(i + 1);
    const std::string resource = (i + 1 < 10 ? "bubble_rise_0" : "bubble_rise_") + number;
    riseSounds_[i] = GetSound(("bub" + number).c_str(), resource.c_str());
  }
  for (size_t i = 0; i < popSounds_.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    popSounds_[i] = GetSound(("pop" + number).c_str(), ("bubble_" + number).c_str());
  }
  catchSound_ = GetSound("catch", "success_02");
  GetMusicManager().Queue("music_catchbubbles_22k", MusicQueue::kClearFirst);
  GetMusicManager().Play(MusicChange::kFade);

  gRoomBubbleCatchData.entered = 1;
  if (IsReplayMode()) {
    DisableExit(kSouth);
  } else {
    SetEscapeTarget(Node::kBubbles);
    GetProgressState().bubbleCatchPlayed = 1;
    // The game opens for replay on the first story visit, whether or not it is won.
    GetReplayProgress().UnlockGame(ReplayProgress::kBubbleCatch);
  }

  highScore_ = GetReplayProgress().GetBubbleCatchHighScore();
  for (const char* indicator : kIndicators) Require(indicator)->Hide();

  scoreDisplay_ = MakeNumberDisplay("score", "catch_score", kScoreDigits, 28, 12);
  scoreDisplay_->SetPosition(100.0f, 75.0f, kDisplayDepth);
  scoreDisplay_->SetValue(score_);
  highScoreDisplay_ = MakeNumberDisplay("hiscore", "catch_score", kScoreDigits, 28, 12);
  highScoreDisplay_->SetPosition(100.0f, 130.0f, kDisplayDepth);
  highScoreDisplay_->SetValue(highScore_);
  levelDisplay_ = MakeNumberDisplay("bublevel", "catch_level", kLevelDigits, 48, 38);
  levelDisplay_->SetPosition(690.0f, 505.0f, kDisplayDepth);
  levelDisplay_->SetValue(1);
  Require("hi")->SetPositionAndZ(53.0f, 140.0f, kDisplayDepth + 1);

  RegisterCharacterName(kTuliSlot, "tuli");
  LoadConversations("CatchConv");
}

void RoomBubbleCatch::Leave() {
  // The best score is kept in highScore_ during play and written back only here.
  GetReplayProgress().SetBubbleCatchHighScore(highScore_);
  levelDisplay_ = nullptr;
  scoreDisplay_ = nullptr;
  highScoreDisplay_ = nullptr;
  // The room was given plain pointers to the active bubbles, so they are taken out of it before
  // the vector deletes them.
  for (auto& bubble : activeBubbles_) RemoveObject(bubble.get());
  activeBubbles_.clear();
  pool_.clear();
  tuliBody_ = nullptr;
  catchSound_ = nullptr;
  riseSounds_.fill(nullptr);
  popSounds_.fill(nullptr);
  LeaveMiniGame();
}

void RoomBubbleCatch::ReadLevelInts(const char* key, std::array<int, kLevelCount>& values, int least, int most) {
  ValueTokenizer tokens(RequireTuningText(key));
  // Checked once up front, so the loop cannot run out of tokens; values after the tenth are
  // ignored.
  if (tokens.TokenCount() < values.size()) BadTuning(key, "needs a value for each of the ten levels");
  for (size_t i = 0; i < values.size(); ++i) {
    try {
      values[i] = tokens.RequireInt(key, least, most);
    } catch (const Qel::DataValueError& error) {
      BadTuning(key, "of level " + std::to_string(i + 1) + " " + error.GetProblem());
    }
  }
}

void RoomBubbleCatch::ReadTuning() {
  // A level without bubbles, bubbles that never rise, or an empty range of
  // spawn times would leave a game that can no longer go on. A least time
  // below zero only brings the next bubble sooner.
  using Qel::DataLimit::kMilliseconds;
  ReadLevelInts("speeds", speeds_, 1, Qel::DataLimit::kSpeed);
  ReadLevelInts("numbubs", numbubs_, 1, Qel::DataLimit::kCount);
  ReadLevelInts("mintimes", mintimes_, -kMilliseconds, kMilliseconds);
  // The least value of 1 matters to SpawnBubble, which takes a remainder by it.
  ReadLevelInts("maxtimes", maxtimes_, 1, kMilliseconds);
  ValueTokenizer sizes(RequireTuningText("sizes"));
  if (sizes.TokenCount() < sizes_.size()) BadTuning("sizes", "needs a value for each of the ten levels");
  // The words are not checked here: NewBubbleType takes anything but "bms" and "bm" as big bubbles
  // only.
  for (std::string& size : sizes_) size = sizes.NextString();
}

void RoomBubbleCatch::StartLevel(int level) {
  level_ = level;
  levelDisplay_->SetValue(level + 1);
  // Level 9 is the last with a tuned count. Beyond it the count grows from that one: with 30
  // there, level 10 has 30 and level 11 has 35.
  toSpawn_ = level <= kLastTuned
                 ? numbubs_[static_cast<size_t>(level)]
                 : Qel::SatAdd(numbubs_[kLastTuned], Qel::SatMul(kExtraBubblesPerLevel, level - kLevelCount));
  // Bubbles from earlier levels are used again, so only the shortfall is made: 12 in the pool and
  // 15 needed makes 3. Update starts a level only once no bubble is active, so the pool then holds
  // them all.
  while (static_cast<int>(pool_.size()) < toSpawn_) {
    char name[32];
    std::snprintf(name, sizeof name, "bubble%d", gBubbleCounter++);
    auto bubble = std::make_unique<Bubble>(name);
    // Eight types with three sequences each need 24, numbered 0 to 23.
    if (!bubble->GetSprite() || bubble->GetSprite()->GetAnimationCount() < kTypeCount * Bubble::kSequencesPerType) {
      FatalError::Throw("%s\nSprite '%s' has no sequence %d", bubble->DescribeSpriteFile().c_str(), Bubble::kSprite,
                        kTypeCount * Bubble::kSequencesPerType - 1);
    }
    bubble->Play(kBig, Bubble::kRising);
    pool_.push_back(std::move(bubble));
  }
  spawnedCount_ = 0;
  caughtCount_ = 0;
  levelLost_ = false;
  scoreDisplay_->SetValue(score_);
  nextSpawnTime_ = GameTimeNow() + kFirstSpawnDelayMs;
}

int RoomBubbleCatch::NewBubbleType() const {
  // spawnedCount_ is raised only after this call, so with 12 to spawn the bubble made at count 11
  // is the last and gets a colour.
  if (spawnedCount_ + 1 == toSpawn_) {
    if (level_ <= kGoldLevel) return kLastBubbleOfLevel[level_];
    return kLateColours[Rand() % static_cast<int>(std::size(kLateColours))];
  }
  if (level_ > kLastTuned) return Rand() % (kBig + 1);
  const std::string& sizes = sizes_[static_cast<size_t>(level_)];
  // The remainder by 3 gives small, medium or big; below, medium plus 0 or 1 gives medium or big.
  if (sizes == "bms") return Rand() % (kBig + 1);
  if (sizes == "bm") return kMedium + Rand() % 2;
  return kBig;
}

void RoomBubbleCatch::SpawnBubble() {
  // The last spawn of a level still sets a next time; when that comes, this case clears it to 0,
  // which Update reads as nothing due.
  if (spawnedCount_ >= toSpawn_ || pool_.empty()) {
    nextSpawnTime_ = 0;
    return;
  }
  // Levels past the table use its last entry for the spawn times.
  const size_t tuned = static_cast<size_t>(std::min(level_, kLastTuned));
  std::unique_ptr<Bubble> bubble = std::move(pool_.front());
  pool_.erase(pool_.begin());
  int speed = level_ <= kLastTuned
                  ? speeds_[tuned]
                  : Qel::SatAdd(speeds_[kLastTuned], Qel::SatMul(kExtraSpeedPerLevel, level_ - kLevelCount));
  if (level_ >= kSpeedJitterFromLevel) speed = Qel::SatAdd(speed, Rand() % kSpeedJitter);
  const int x = kSpawnX + Rand() % kSpawnWidth;
  bubble->Play(NewBubbleType(), Bubble::kRising);
  bubble->SetDone(false);
  bubble->SetPosition(static_cast<float>(x), static_cast<float>(kSpawnY));
  bubble->SetVelocityPolar(kUpwards, static_cast<float>(speed));
  bubble->Show();
  AddObject(bubble.get());
  activeBubbles_.push_back(std::move(bubble));
  ++spawnedCount_;
  if (GameSound* rise = riseSounds_[static_cast<size_t>(Rand()) % riseSounds_.size()])
    rise->Play(SoundLoop::kOnce, SoundStart::kRestart);
  // With a least time of 500 and an extra of 1000, the next bubble comes 500 to 1499 ms from now.
  // A negative sum gives a time already past, so the next update in play spawns it.
  nextSpawnTime_ = Qel::SatAdd(Qel::SatAdd(GameTimeNow(), mintimes_[tuned]), Rand() % maxtimes_[tuned]);
}

void RoomBubbleCatch::Update() {
  if (entrancePending_) {
    entrancePending_ = false;
    PlayEntrance(kTuliSlot);
  }
  // Nothing runs before the first level started: an idle Tuli before it
  // would count as a won level without bubbles.
  if (introDone_ && IsCharacterIdle(kTuliSlot)) {
    if (nextSpawnTime_ != 0 && GameTimeNow() >= nextSpawnTime_) SpawnBubble();
    if (levelLost_) {
      // After a loss the same level starts again, but not until the popped sequences have ended
      // and the bubbles are back in the pool.
      if (activeBubbles_.empty()) StartLevel(level_);
    } else if (spawnedCount_ == toSpawn_) {
      // A caught bubble stays active until its sequence ends, so the level is won only when the
      // last one has gone from the room.
      if (activeBubbles_.empty()) {
        LevelWon();
      } else {
        CheckEscaped();
      }
    } else {
      CheckEscaped();
    }
  }
  MiniGameRoom::Update();
}

void RoomBubbleCatch::LevelWon() {
  StartLevel(level_ + 1);
  // After the gold bubble of the story the farewell is due, so Tuli neither cheers nor speaks
  // here.
  if (!leaving_) {
    const Cheer& cheer = kCheers[Rand() % static_cast<int>(std::size(kCheers))];
    CharacterPlaySpecial(kTuliSlot, cheer.special, cheer.dx, cheer.dy);
    const int cue = kCheerLines[Rand() % static_cast<int>(std::size(kCheerLines))];
    char name[16];
    std::snprintf(name, sizeof name, "cc%d", cue);
    if (CCSound* line = GetCaptionedSound(name, "ZORB_" + std::to_string(cue), cue))
      line->Play(SoundLoop::kOnce, SoundStart::kRestart);
  }
  if (GameSound* win = GetSound("winbub", "catchbubbles_win_22k")) win->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

void RoomBubbleCatch::CheckEscaped() {
  if (leaving_) return;
  // Bubbles already caught or popped do not count as escaped, though their sequence may still play
  // above the line.
  const bool escaped = std::any_of(activeBubbles_.begin(), activeBubbles_.end(), [](const auto& bubble) {
    return !bubble->IsDone() && bubble->GetY() < static_cast<float>(kEscapeY);
  });
  if (!escaped) return;
  for (auto& bubble : activeBubbles_) {
    bubble->Play(bubble->GetType(), Bubble::kPopped);
    bubble->SetDone(true);
    // Each active bubble costs its points, not just the escaped one: a small and two big ones take
    // 12. AddScore stops at 0 and leaves the best score alone.
    AddScore(-Points(bubble->GetType()));
    if (GameSound* pop = popSounds_[static_cast<size_t>(Rand()) % popSounds_.size()])
      pop->Play(SoundLoop::kOnce, SoundStart::kRestart);
  }
  // No bubble may spawn until StartLevel sets a new time; levelLost_ makes Update wait for that.
  nextSpawnTime_ = 0;
  levelLost_ = true;
  PlayTalk(kLostTalk);
  if (GameSound* lose = GetSound("losebub", "catchbubbles_lose_22k"))
    lose->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

void RoomBubbleCatch::AddScore(int points) {
  // Held between 0 and 999999: a loss of 10 at a score of 5 gives 0.
  score_ = std::clamp(score_ + points, 0, kMaxScore);
  scoreDisplay_->SetValue(score_);
  if (score_ > highScore_) {
    highScore_ = score_;
    highScoreDisplay_->SetValue(highScore_);
  }
}

void RoomBubbleCatch::PlayTalk(int conversation) {
  PlayConversation(conversation);
  StartDialogue(Mouth::kNormal, DialogueControl::kPlayer);
}

RoomBubbleCatch::Bubble* RoomBubbleCatch::FindActive(const GenericObject* object) const {
  for (const auto& bubble : activeBubbles_) {
    if (bubble.get() == object) return bubble.get();
  }
  return nullptr;
}

void RoomBubbleCatch::ShowIndicator(int type) {
  if (type < kGold || type > kPurple) return;
  // The array starts at the gold type: kRed is 6, so it takes entry 3, "gotred".
  auto* indicator = Require<SpriteObject>(kIndicators[type - kGold]);
  indicator->Show();
  indicator->PlaySequence(kIndicatorLit);
}

void RoomBubbleCatch::OnGameClicked(GenericObject* object) {
  if (object == tuliBody_) {
    if (IsCharacterIdle(kTuliSlot)) PlayTalk(kTuliClickedTalk);
    return;
  }
  Bubble* bubble = FindActive(object);
  // A bubble already caught or popped is ignored, so it cannot score twice.
  if (bubble && !bubble->IsDone()) CatchBubble(bubble);
}

void RoomBubbleCatch::CatchBubble(Bubble* bubble) {
  const int type = bubble->GetType();
  bubble->Play(type, Bubble::kCaught);
  bubble->SetDone(true);
  if (catchSound_) catchSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
  ++caughtCount_;
  AddScore(Points(type));
  ProgressState& progress = GetProgressState();
  // In replay, or once the story has its Bubble, a gold bubble is worth points and no more.
  if (IsReplayMode() || progress.bubbleCaught) {
    if (IsCharacterIdle(kTuliSlot) && Rand() % kRemarkChance == 0) PlayTalk(kCatchRemark);
  } else if (type == kGold) {
    GetInventory().AddItem(InventoryItem::kBubble);
    WinInStory();
    StopDialogue(DialogueEnd::kPosted);
    // Marked before the talk starts: a conversation without lines ends while
    // it starts, and its end is what takes Tuli back.
    leaving_ = true;
    BeginScriptedSequence();
    PlayTalk(kBubbleCaughtTalk);
  }
  ShowIndicator(type);
}

void RoomBubbleCatch::OnSequenceEnd(GenericObject* object) {
  for (auto it = activeBubbles_.begin(); it != activeBubbles_.end(); ++it) {
    if (it->get() != object) continue;
    // Taken out of the room while still owned here; erase makes the iterator invalid, so the
    // method returns at once.
    RemoveObject(object);
    pool_.push_back(std::move(*it));
    activeBubbles_.erase(it);
    return;
  }
  MiniGameRoom::OnSequenceEnd(object);
}

void RoomBubbleCatch::OnCustomEvent(int code, std::intptr_t data) {
  const ProgressState& progress = GetProgressState();
  switch (code) {
    case GameEvent::kCharacterArrived:
      // Marked first: a conversation without lines ends while it starts.
      arrivalTalk_ = true;
      PlayTalk(IsReplayMode() || progress.bubbleCaught ? kArrivalAgainTalk : kArrivalTalk);
      break;
    case GameEvent::kDialogueFinished:
      // The net comes back after the arrival talk; the other talks leave the
      // arrow their end shows.
      if (arrivalTalk_) {
        arrivalTalk_ = false;
        // Level 0 starts only after the first arrival talk; a later arrival must not throw the run
        // back.
        if (!introDone_) {
          introDone_ = true;
          StartLevel(0);
        }
        SetDefaultCursor(kNetCursor);
      } else if (leaving_) {
        ReturnToStory();
        SetDefaultCursor(kNetCursor);
      }
      break;
    case GameEvent::kSpecialSequenceEnded: {
      // Update runs the game only for an idle Tuli, so without this the level after a cheer would
      // not go on.
      CharacterIdle(kTuliSlot);
      SetDefaultCursor(kNetCursor);
      MouseCursor& cursor = GetMouseCursor();
      cursor.Show();
      cursor.SetInputEnabled(true);
      break;
    }
    default:
      break;
  }
  // The base class gets every event too, after the room has handled it.
  MiniGameRoom::OnCustomEvent(code, data);
}
