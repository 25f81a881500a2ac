/*
 * Hosts the ride: Enter builds the game and the displays, Update starts the intro and, once
 * introDone_ is set, steps the game, and Leave tears it down. The intro advances through
 * OnSoundFinished, which matches the ended sound against speech_ and uses speechCue_ to choose the
 * next line. When the game reports that it is finished, Update either starts a new ride in replay
 * mode or records the win and requests the next room.
 */
#include "game/minigames/ridecurrent/RoomRideCurrent.h"
#include "game/framework/shell/KeyCodes.h"
#include "game/framework/story/NodeIds.h"

#include <algorithm>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/minigames/ridecurrent/RideCurrentGame.h"
#include "game/minigames/ridecurrent/RoomRideCurrentData.h"

RoomRideCurrent::RoomRideCurrent()
    : MiniGameRoom({ReplayProgress::kRideTheCurrent, &ProgressState::rideCurrentWon, ProgressState::kOceanThread,
                    Node::kTurtles}) {}

RoomRideCurrent::~RoomRideCurrent() = default;

void RoomRideCurrent::Enter() {
  EnterMiniGameWithCaptions("RideCurrent", "ridecurrent", "RideCurrent_CC");
  progressBar_ = Require<SpriteObject>("progressbar");
  game_ = std::make_unique<RideCurrentGame>(this, RideCurrentTuning::Read(*this));
  turboSound_ = GetSound("turbofish", "turbo_fish");
  GetMusicManager().Queue(kMusic, MusicQueue::kClearFirst);
  GetMusicManager().Play(MusicChange::kFade);
  if (IsReplayMode()) {
    level_ = MakeNumberDisplay("level", "rtc_level", kLevelDigits, kLevelDigitX, kLevelDigitY);
    level_->SetPosition(kLevelX, kLevelY, kLevelDepth);
    level_->SetValue(1);
  } else {
    SetEscapeTarget(Node::kTurtles);
  }
  game_->SetReplayMode(IsReplayMode());
  introDone_ = false;
  speech_ = nullptr;
  speechCue_ = 0;
}

void RoomRideCurrent::Leave() {
  if (turboSound_) turboSound_->Stop();
  game_.reset();
  level_ = nullptr;
  progressBar_ = nullptr;
  speech_ = nullptr;
  speechCue_ = 0;
  LeaveMiniGame();
}

void RoomRideCurrent::Say(int cue) {
  speech_ = Speak(cue);
  speechCue_ = cue;
}

void RoomRideCurrent::EndIntro() {
  introDone_ = true;
  speech_ = nullptr;
  speechCue_ = 0;
}

void RoomRideCurrent::Update() {
  MiniGameRoom::Update();
  // Empty once Leave has run.
  if (!game_) return;
  if (game_->IsFinished()) {
    if (IsReplayMode()) {
      game_->NewGame();
      if (level_) level_->SetValue(level_->GetValue() + 1);
    } else {
      WinInStory();
      GetProgressState().oceanCameFrom = Node::kRideCurrent;
      GetNodeManager().RequestNode(Node::kPreCrabs);
    }
    // The frame that ends a ride neither steps the game nor refreshes the progress bar.
    return;
  }
  if (introDone_) {
    game_->Update();
  } else if (!speech_) {
    if (!gRoomRideCurrentData.introHeard) {
      Say(kLongIntroCue);
      // Set as the line starts, so a long intro that is skipped still counts as heard.
      gRoomRideCurrentData.introHeard = 1;
    } else {
      Say(kShortIntroCue);
    }
  }
  ShowProgress();
}

void RoomRideCurrent::ShowProgress() {
  if (!progressBar_) return;
  // One sequence per whole unit of progress; a shorter bar stays on its last.
  const Qel::Sprite* sprite = progressBar_->GetSprite();
  // A sprite with no animations gives -1 and is left alone below; with 10 animations, a progress
  // of 12 is held at 9.
  const int last = sprite ? sprite->GetAnimationCount() - 1 : 0;
  if (last < 0) return;
  const int wanted = std::min(game_->DisplayedProgress(), last);
  if (wanted != progressBar_->GetSequence()) progressBar_->PlaySequence(wanted);
}

void RoomRideCurrent::OnSoundFinished(GameSound* sound) {
  if (sound && sound == speech_) {
    // The short chain runs 16070, 16080, 16090; its last cue and the long intro's single cue end
    // the intro.
    if (speechCue_ == kLongIntroCue || speechCue_ == kShortIntroLastCue) {
      EndIntro();
    } else if (introDone_) {
      speech_ = nullptr;
      speechCue_ = 0;
    } else if (speechCue_ == kShortIntroCue) {
      Say(kShortIntroSecondCue);
    } else if (speechCue_ == kShortIntroSecondCue) {
      Say(kShortIntroLastCue);
    }
  }
  if (game_) game_->OnSoundFinished(sound);
  MiniGameRoom::OnSoundFinished(sound);
}

void RoomRideCurrent::OnChar(int keyCode) {
  if (keyCode == Key::kSpace && game_) {
    if (!introDone_) {
      if (speech_) speech_->Stop();
      // This clears speech_, so a finish report for the stopped line that comes later matches
      // nothing and cannot start the next cue.
      EndIntro();
    }
    game_->SkipEnding();
  }
  MiniGameRoom::OnChar(keyCode);
}

void RoomRideCurrent::OnMouseDown(const MouseInputRecord& record) {
  if (record.button != MouseInputRecord::kLeft || !introDone_ || !game_) return;
  game_->TurboOn();
  if (turboSound_) turboSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

void RoomRideCurrent::OnMouseUp(const MouseInputRecord& /*record*/) {
  // Unlike the press, the release of any button counts, and the intro is not checked.
  if (game_) game_->TurboOff();
  if (turboSound_) turboSound_->Stop();
}
