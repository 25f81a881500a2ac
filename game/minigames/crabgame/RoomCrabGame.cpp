/*
 * Runs a repeat-the-sequence game as a state machine driven by callbacks. Update starts the first
 * line, and from there finished sounds, ended or looped art and one timer move state_ on; clicks
 * on spouts count only in the player's turn. MakeSequence fills sequence_ for the current stage,
 * StartPlayback and PlayNextStep show it, and OnPick checks the clicks against it. position_
 * serves both the showing and the player's turn, so it has to go back to 0 between them.
 * MakeSequence must run before the first StartPlayback of a stage, while a wrong pick replays the
 * sequence already made.
 */
#include "game/minigames/crabgame/RoomCrabGame.h"
#include "game/framework/shell/KeyCodes.h"
#include "game/framework/story/NodeIds.h"

#include <string>

#include "QelSDK/src/foundation/Random.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/story/ProgressState.h"

namespace {

constexpr int kLastStage = RoomCrabGame::kStageCount - 1;

// The lines. A wrong pick makes crabs stage..2 complain together, crab k with
// kWrongCue + 10 k; the stage won is cheered by crab `stage` and answered by
// Tuli, 20 apart from stage to stage.
constexpr int kIntroCue = 27500;
constexpr int kCrabSwipeCue = 27510;
constexpr int kSecondIntroCue = 27520;
constexpr int kYourTurnCue = 27530;
constexpr int kWrongCue = 27720;
constexpr int kWrongCueStep = 10;
constexpr int kStageWonCue = 27750;
constexpr int kStageWonReplyCue = 27760;
constexpr int kStageCueStep = 20;

// Stage 2 may open with one of these runs.
constexpr int kRunLength = 3;
constexpr int kOpeningRuns[][kRunLength] = {{2, 1, 0}, {0, 1, 2}, {3, 4, 5}, {5, 4, 3}};
constexpr int kClosingRun[kRunLength] = {5, 4, 3};

// Draws until the value is not among taken[first..last); past a generous
// number of draws the first free value is taken, so a draw always ends.
int DrawUnused(int range, const int* taken, int first, int last) {
  // The cap bounds only the random part. The scan after it finds a free value as long as fewer
  // than `range` values are taken, which holds for the calls in MakeSequence.
  constexpr int kMaxDraws = 1000;
  auto used = [&](int value) {
    for (int i = first; i < last; ++i) {
      if (taken[i] == value) return true;
    }
    return false;
  };
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    const int value = Qel::GetRandom().Next() % range;
    if (!used(value)) return value;
  }
  for (int value = 0; value < range; ++value) {
    if (!used(value)) return value;
  }
  // Reached only when every value of the range is taken.
  return 0;
}

void PlayCrabSound(GameSound* sound, SoundLoop loop) {
  if (sound) sound->Play(loop, SoundStart::kRestart);
}

void StopCrabSound(GameSound* sound) {
  if (sound) sound->Stop();
}

}  // namespace

RoomCrabGame::RoomCrabGame()
    : MiniGameRoom({kNotOnReplayScreen, nullptr, ProgressState::kConvergedThread, Node::kPreCrabs}) {}

void RoomCrabGame::Enter() {
  EnterMiniGame("CrabGame", "CrabGame");
  for (int i = 0; i < kSpoutSoundCount; ++i) {
    // The sound names count from 0 but the samples from 1: "spout0" plays CrabHoles_blow1 and
    // "spout5" plays CrabHoles_blow6.
    spoutSounds_[i] = GetSound("spout" + std::to_string(i), "CrabHoles_blow" + std::to_string(i + 1));
  }
  wrongSound_ = GetSound("wrong", "CrabHoles_incorrect");
  for (int i = 0; i < kCrabCount; ++i) {
    crabs_[i] = Require<SpriteObject>(("crab" + std::to_string(i)).c_str());
    RequireSequence(crabs_[i], kCrabCheers);
  }
  // Only crab 0 ever swipes, so only its art needs this sequence.
  RequireSequence(crabs_[0], kCrabSwipes);
  for (int i = 0; i < kSpoutCount; ++i) {
    spouts_[i] = Require<SpriteObject>(("spout" + std::to_string(i)).c_str());
    RequireSequence(spouts_[i], kSpoutBlows);
    spoutClicks_[i] = Require<Clickable>(("spoutClick" + std::to_string(i)).c_str());
  }
  tuli_ = Require<SpriteObject>("tuli");
  RequireSequence(tuli_, kTuliLeaves);
  timer_ = AddTimer("CrabGameTimer", kStepMs);
  GetMusicManager().Queue(kMusic, MusicQueue::kClearFirst);
  GetMusicManager().Play(MusicChange::kFade);
  PlayCrabSound(GetSound("ambientSound", "oceanAmbient"), SoundLoop::kLoop);
  // None of the callbacks tests for this state, so no key, loop or finished sound can move the
  // game on before the first Update starts the intro line.
  state_ = kBeforeFirstUpdate;
  stage_ = 0;
  position_ = 0;
  length_ = kFirstLength;
  firstUpdate_ = true;
  waitHintDone_ = false;
  swipeStarted_ = false;
  // Cleared so that OnSoundFinished cannot match a voice left from an earlier visit.
  mainVoice_ = nullptr;
  crabVoices_.fill(nullptr);
  EnableSpouts(false);
}

void RoomCrabGame::Leave() { LeaveMiniGame(); }

void RoomCrabGame::Update() {
  if (firstUpdate_) {
    firstUpdate_ = false;
    state_ = kIntroLine;
    SayLine(Line::kIntro);
  }
  MiniGameRoom::Update();
}

// Fills the first length_ entries, which are 4, 5 or 6 for stages 0, 1 and 2. Each entry is a
// spout number below length_ and none repeats, so a stage blows each of its spouts exactly once.
void RoomCrabGame::MakeSequence() {
  position_ = 0;
  length_ = stage_ + kFirstLength;
  int* entries = sequence_.data();
  if (stage_ < kLastStage) {
    // Entry i is compared with entries 0 to i - 1 only, since the later ones still hold the
    // previous sequence.
    for (int i = 0; i < length_; ++i) entries[i] = DrawUnused(length_, entries, 0, i);
  } else if (Qel::GetRandom().Next() % 2 == 0) {
    // A run to open with, then the other three spouts in any order.
    const int* run = kOpeningRuns[Qel::GetRandom().Next() % std::size(kOpeningRuns)];
    for (int i = 0; i < kRunLength; ++i) entries[i] = run[i];
    // The run counts as taken: after 2 1 0 only 3, 4 and 5 are free, after 3 4 5 only 0, 1 and 2.
    for (int i = kRunLength; i < length_; ++i) entries[i] = DrawUnused(length_, entries, 0, i);
  } else {
    // Spouts 0-2 in any order (drawn from the last to the first), then 5 4 3.
    for (int i = 0; i < kRunLength; ++i) entries[kRunLength + i] = kClosingRun[i];
    // The taken values start at i + 1 and stop before the closing run: i = 2 is compared with
    // nothing, i = 1 with entry 2, i = 0 with entries 1 and 2.
    for (int i = kRunLength - 1; i >= 0; --i) entries[i] = DrawUnused(kRunLength, entries, i + 1, kRunLength);
  }
  for (int i = 0; i < length_; ++i) spoutClicks_[i]->SetRolloverCursor(kRolloverHand);
}

// Handles one timer event of the showing: one spout per call, with the timer started anew for the
// next. The call after the last spout finds position_ equal to length_ and hands over to the
// player, so the last spout also gets its full step before clicks count.
void RoomCrabGame::PlayNextStep() {
  if (position_ < length_) {
    const int spout = sequence_[position_];
    PlayCrabSound(spoutSounds_[spout], SoundLoop::kOnce);
    spouts_[spout]->PlaySequence(kSpoutBlows);
    timer_->Start(kStepMs);
    ++position_;
    return;
  }
  state_ = kPlayerTurn;
  EndScriptedSequence();
  EnableSpouts(true);
  // From here on position_ counts the player's correct picks.
  position_ = 0;
  // The prompt follows a showing only once per visit; after that it comes only from OnTimer.
  if (!waitHintDone_) {
    waitHintDone_ = true;
    SayLine(Line::kYourTurn);
  }
}

// Switching on covers the spouts of the current stage. Switching off covers all six that a stage
// can use, so it is right whatever length_ is.
void RoomCrabGame::EnableSpouts(bool on) {
  if (on) {
    for (int i = 0; i < length_; ++i) {
      spoutClicks_[i]->Enable();
      spoutClicks_[i]->SetRolloverCursor(kRolloverHand);
    }
  } else {
    for (int i = 0; i < kSpoutSoundCount; ++i) spoutClicks_[i]->Disable();
  }
}

// The first spout blows when the timer fires, not here. Callers must have set position_ to 0, and
// the scripted sequence begun here is ended by PlayNextStep.
void RoomCrabGame::StartPlayback() {
  timer_->Start();
  state_ = kShowing;
  BeginScriptedSequence();
}

// Moving on to kShowing also disarms the rest of the introduction: if Tuli's startled art ends
// later, the sequence handlers ignore it because they ask for kWaitingForSwipe.
void RoomCrabGame::SkipIntro() {
  StopCrabSound(mainVoice_);
  StopCrabSound(crabVoices_[0]);
  MakeSequence();
  StartPlayback();
}

void RoomCrabGame::OnPick(int spout) {
  // Any pick ends the wait, so OnTimer does not prompt a player who has already begun.
  timer_->Stop(TimerStop::kSilent);
  spouts_[spout]->PlaySequence(kSpoutBlows);
  if (spout == sequence_[position_]) {
    PlayCrabSound(spoutSounds_[spout], SoundLoop::kOnce);
    if (++position_ < length_) return;
    EnableSpouts(false);
    SayLine(Line::kStageWon);
    state_ = kStageWon;
    crabs_[stage_]->PlaySequence(kCrabCheers);
    // The spout just past the stage's row joins in: number 4, 5 or 6 for stages 0, 1 and 2. Number
    // 6 is the seventh spout, which has no sound and is never part of a sequence.
    spouts_[length_]->PlaySequence(kSpoutBlows);
    return;
  }
  PlayCrabSound(wrongSound_, SoundLoop::kOnce);
  state_ = kWrongPick;
  SayLine(Line::kWrong);
  for (int crab = stage_; crab < kCrabCount; ++crab) crabs_[crab]->PlaySequence(kCrabComplains);
  position_ = 0;
  EnableSpouts(false);
}

// After the third stage stage_ stays at 3, one past the end of the crab arrays, so code that
// indexes by stage_ must check it first, as OnSoundFinished does.
void RoomCrabGame::AfterStage() {
  ++stage_;
  if (stage_ > kLastStage) {
    EnableSpouts(false);
    tuli_->PlaySequence(kTuliLeaves);
    state_ = kGameWon;
    return;
  }
  MakeSequence();
  StartPlayback();
}

void RoomCrabGame::SayLine(Line line) {
  switch (line) {
    case Line::kIntro:
      mainVoice_ = Speak(kIntroCue);
      break;
    case Line::kCrabSwipe:
      crabVoices_[0] = Speak(kCrabSwipeCue);
      break;
    case Line::kSecondIntro:
      mainVoice_ = Speak(kSecondIntroCue);
      break;
    case Line::kYourTurn:
      mainVoice_ = Speak(kYourTurnCue);
      break;
    case Line::kWrong:
      // A wrong pick in stage 1 starts 27730 for crab 1 and 27740 for crab 2.
      for (int crab = stage_; crab < kCrabCount; ++crab) crabVoices_[crab] = Speak(kWrongCue + kWrongCueStep * crab);
      break;
    case Line::kStageWon:
      // stage_ must still be the stage just won: 1 gives 27770 here and 27780 for the reply.
      crabVoices_[stage_] = Speak(kStageWonCue + kStageCueStep * stage_);
      break;
    case Line::kStageWonReply:
      mainVoice_ = Speak(kStageWonReplyCue + kStageCueStep * stage_);
      break;
  }
}

void RoomCrabGame::OnSoundFinished(GameSound* sound) {
  const bool mainEnded = sound && sound == mainVoice_;
  // After a wrong pick several crabs may speak, but only the end of the voice of crab number
  // stage_ starts the showing again.
  const bool crabEnded = sound && stage_ <= kLastStage && sound == crabVoices_[stage_];
  if (state_ == kIntroLine && mainEnded) {
    state_ = kWaitingForSwipe;
  } else if (state_ == kSecondLine && mainEnded) {
    MakeSequence();
    StartPlayback();
  } else if (state_ == kStageWon && crabEnded) {
    SayLine(Line::kStageWonReply);
  } else if (state_ == kStageWon && mainEnded) {
    AfterStage();
  } else if (state_ == kWrongPick && crabEnded) {
    StartPlayback();
  }
  MiniGameRoom::OnSoundFinished(sound);
}

// Leaving kWaitingForSwipe makes this run only once, whether Tuli's art loops or ends.
void RoomCrabGame::TuliStartled() {
  state_ = kSecondLine;
  SayLine(Line::kSecondIntro);
}

void RoomCrabGame::OnSequenceLoop(GenericObject* object) {
  // The swipe begins when crab 0 completes a pass of its art after the intro line is over.
  if (state_ == kWaitingForSwipe && object == crabs_[0] && !swipeStarted_) {
    swipeStarted_ = true;
    SayLine(Line::kCrabSwipe);
    tuli_->PlaySequence(kTuliStartles);
    crabs_[0]->PlaySequence(kCrabSwipes);
    if (GameSound* swipe = GetSound("swipe", "crab_jumpsnap")) swipe->Play(SoundLoop::kOnce, SoundStart::kRestart);
  } else if (object == tuli_ && state_ == kWaitingForSwipe && swipeStarted_) {
    // Art that loops Tuli's start instead of ending it: one pass is enough.
    TuliStartled();
  } else if (object == tuli_ && state_ == kGameWon) {
    // One pass of looping art counts as its end, and the base class is told of an end instead of a
    // loop.
    OnSequenceEnd(object);
    return;
  }
  MiniGameRoom::OnSequenceLoop(object);
}

void RoomCrabGame::OnSequenceEnd(GenericObject* object) {
  if (object && object == tuli_) {
    if (state_ == kWaitingForSwipe && swipeStarted_) {
      TuliStartled();
    } else if (state_ == kGameWon) {
      // Set before the request, so that it is in place by the time the next room is entered.
      GetProgressState().convergedCameFrom = Node::kCrabGame;
      GetNodeManager().RequestNode(Node::kScoop);
    }
  }
  MiniGameRoom::OnSequenceEnd(object);
}

// A timer event means the next spout while showing and a spoken reminder in the player's turn; in
// other states the room does nothing with it.
void RoomCrabGame::OnTimer(GameTimer* timer) {
  if (timer == timer_) {
    if (state_ == kShowing) {
      PlayNextStep();
    } else if (state_ == kPlayerTurn) {
      SayLine(Line::kYourTurn);
    }
  }
  MiniGameRoom::OnTimer(timer);
}

// Returns the spout number, or -1 for anything else; the null test keeps a null object from
// matching an empty slot.
int RoomCrabGame::ClickIndex(const GenericObject* object) const {
  for (int i = 0; i < kSpoutCount; ++i) {
    if (object && object == spoutClicks_[i]) return i;
  }
  return -1;
}

void RoomCrabGame::OnObjectClicked(GenericObject* object) {
  // The exit button asks the quit question here: the game has no way back.
  if (object && object == GetExitButton() && !IsYesNoShowing()) {
    AskQuit();
    return;
  }
  MiniGameRoom::OnObjectClicked(object);
}

void RoomCrabGame::OnGameClicked(GenericObject* object) {
  if (state_ != kPlayerTurn) return;
  const int spout = ClickIndex(object);
  if (spout >= 0 && spout < length_) OnPick(spout);
}

void RoomCrabGame::OnChar(int keyCode) {
  // Space is ignored before the first Update and once a sequence has been shown, so it cannot deal
  // a new one in the middle of a stage.
  if (keyCode == Key::kSpace && (state_ == kIntroLine || state_ == kWaitingForSwipe || state_ == kSecondLine)) {
    SkipIntro();
  }
  MiniGameRoom::OnChar(keyCode);
}
