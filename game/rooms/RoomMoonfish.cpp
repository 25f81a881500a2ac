/*
 * Drives the moonfish scene through state_, with the saved stage deciding where a visit picks up.
 * A click on the school starts a narrated line through SaySpeech; its end reaches OnSpeechEnded,
 * which queues the characters' lines, and their end reaches OnDialogueFinished, which moves to the
 * next beat. Three such reactions lead to free play, where clicks draw random formations.
 * formation_ holds the shape in play, with 1 marking the pose that must be undone before a new
 * formation is drawn.
 */
#include "game/rooms/RoomMoonfish.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/hud/BelvanHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/textdata/ValueTokenizer.h"
#include "game/rooms/RoomMoonfishData.h"

void RoomMoonfish::OnTxtLine(const char* key, const char* value) {
  if (key && value && Qel::EqualsNoCase(key, "timertime")) {
    ValueTokenizer tokens(value);
    // A hint interval of zero or less would repeat the hint on every frame:
    // such a line counts as missing.
    const int interval = tokens.NextInt();
    hintInterval_ = interval > 0 ? interval : kDefaultHintMs;
  }
  StoryRoom::OnTxtLine(key, value);
}

void RoomMoonfish::Enter() {
  EnterStoryRoom("Moonfish", {"Moonfish"});
  belvan_ = AddStoryCharacter(0, "belvan", "belvanhead", "", {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(1, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  moonfish_ = Require<Clickable>("Moonfish");
  eastExit_ = Require<Clickable>("eastexit");
  // Closed on each entry; Resume opens it again at stage 3, and the third click opens it during a
  // visit.
  eastExit_->Disable();
  hud_ = CreateBelvanHud();
  ArmSwitchFlash();
  PlayRoomMusic("Moonfish_music");
  GetProgressState().moonfishVisited = 1;
  hintTimer_ = MakeTimer("Timer", hintInterval_);
}

void RoomMoonfish::Leave() { LeaveStoryRoom(); }

void RoomMoonfish::OnFirstFrame() {
  if (HasEntranceFromPrevious()) {
    PlayEntrance(0);
    PlayEntrance(1);
    state_ = kSwimmingIn;
  } else {
    // Without an entrance no arrival will come, so the saved stage is applied now; otherwise
    // OnCharacterArrived does it once both are in.
    Resume();
  }
  StartAmbient("oceanAmbient");
}

void RoomMoonfish::Resume() {
  switch (gRoomMoonfishData.stage) {
    case 0:
      StartHint();
      state_ = kWaitFirstClick;
      break;
    case 1:
      StartHint();
      state_ = kWaitSecondClick;
      break;
    case 2:
      StartHint();
      state_ = kWaitThirdClick;
      break;
    // Stage 3: no hint is started, since there is no further reaction to prompt.
    default:
      state_ = kFreePlay;
      eastExit_->Enable();
      if (gRoomMoonfishData.exitScenePending) PlayMoonfish(1);
      break;
  }
}

void RoomMoonfish::StartHint() { hintTimer_->Start(hintInterval_); }

void RoomMoonfish::PlayMoonfish(int sequence) { moonfish_->PlaySequence(sequence, 0); }

void RoomMoonfish::DrawFormation() {
  static constexpr int kFormations[] = {4, 7, 10, 13};
  formation_ = kFormations[Rand() % 4];
  FormationSpeech(0);
}

// Expects a formation of 4, 7, 10 or 13, which map to blocks 0 to 3 of 100 cues. Formation 10,
// part 2 gives 14450 + 200 + 20 = 14670, and its other wording is 14620. Parts span only 40, so
// the two wordings of a block never overlap.
int RoomMoonfish::FormationCue(int formation, int part) { return 14450 + 100 * ((formation - 4) / 3) + 10 * part; }

void RoomMoonfish::FormationSpeech(int part) {
  const int cue = FormationCue(formation_, part);
  SaySpeech(Rand() % 2 == 1 ? cue - 50 : cue);
}

void RoomMoonfish::OnCharacterArrived(GenericObject* body) {
  // In the leaving scene an arrival is handled like the end of Lusa's special, so either one can
  // carry the scene on.
  if (state_ == kExitScene) {
    OnLusaEvent(body);
    return;
  }
  if (state_ != kSwimmingIn) return;
  if (++arrivals_ < 2) return;
  arrivals_ = 0;
  if (gRoomMoonfishData.introHeard) {
    Resume();
    return;
  }
  gRoomMoonfishData.introHeard = 1;
  // The school takes no clicks during the introduction. OnSpeechEnded enables it when a line ends
  // in kWaitFirstClick, and the hint timer repeats the same line if that has not happened.
  moonfish_->Disable();
  SaySpeech(kIntroCue);
  StartHint();
  state_ = kWaitFirstClick;
}

// Handles the narrated half of a beat. The reaction states are kept while the queued lines run, so
// OnDialogueFinished sees the same state and knows which beat has ended.
void RoomMoonfish::OnSpeechEnded() {
  switch (state_) {
    case kWaitFirstClick:
      moonfish_->Enable();
      break;
    case kFirstReaction:
      QueueCue(0, 14300);
      StartLines();
      break;
    case kSecondReaction:
      QueueCue(0, 14320);
      StartLines();
      break;
    case kThirdReaction:
      QueueCue(1, 14340);
      StartLines();
      break;
    case kThirdReactionTalk:
      QueueCue(0, 14360);
      QueueCue(1, 14370);
      StartLines();
      break;
    case kThirdReactionPoint:
      // Remembers that the school holds sequence 1. The next click in free play then plays
      // sequence 3 first and leaves the draw to OnObjectSequenceEnded.
      formation_ = 1;
      PlayMoonfish(1);
      QueueCue(0, 14390);
      StartLines();
      break;
    case kExitSceneSpeech:
      QueueCue(1, 14794);
      StartLines();
      state_ = kExitSceneLast;
      break;
    case kFormationShow:
      // The shape appears only after its first speech. For formation 7 the order is part 0,
      // sequence 7 with part 1, the exchange, then sequence 9 with part 4.
      PlayMoonfish(formation_);
      FormationSpeech(1);
      state_ = kFormationSecond;
      break;
    case kFormationSecond: {
      // One draw for both lines of the exchange.
      const int cue = FormationCue(formation_, 2) - (Rand() % 2 == 1 ? 50 : 0);
      QueueCue(1, cue);
      // Ten higher is part 3 in the same wording, so Belvan's answer matches Lusa's line.
      QueueCue(0, cue + 10);
      StartLines();
      state_ = kFormationExchange;
      break;
    }
    case kFormationThird:
      state_ = kFreePlay;
      break;
    default:
      break;
  }
}

void RoomMoonfish::OnDialogueFinished() {
  switch (state_) {
    case kFirstReaction:
      PlayMoonfish(6);
      state_ = kWaitSecondClick;
      break;
    case kSecondReaction:
      PlayMoonfish(9);
      state_ = kWaitThirdClick;
      break;
    case kThirdReaction:
      PlayMoonfish(12);
      SaySpeech(14350);
      state_ = kThirdReactionTalk;
      break;
    case kThirdReactionTalk:
      SaySpeech(14380);
      state_ = kThirdReactionPoint;
      break;
    case kThirdReactionPoint:
      state_ = kFreePlay;
      break;
    case kExitSceneLusa:
      SaySpeech(14793);
      state_ = kExitSceneSpeech;
      break;
    case kExitSceneLast:
      SwimOutToNode(1, kEast, SwimOutStart::kAfterSequence);
      state_ = kLeaving;
      break;
    case kFormationExchange:
      // The last sequence of the group of three, for example 12 for formation 10.
      PlayMoonfish(formation_ + 2);
      FormationSpeech(4);
      state_ = kFormationThird;
      break;
    default:
      break;
  }
}

// Called for a special's end, its loop and an arrival. The first of these for Lusa moves state_
// off kExitScene, so later ones cannot queue the line twice.
void RoomMoonfish::OnLusaEvent(GenericObject* body) {
  // Lusa's special of the leaving scene ended.
  if (state_ != kExitScene || body != lusa_) return;
  QueueCue(1, 14792);
  StartLines();
  state_ = kExitSceneLusa;
}

void RoomMoonfish::Remark(int slot) {
  const bool turtles = GetProgressState().turtlesReached != 0;
  int cue = 0;
  if (slot == 0) {
    cue = turtles ? (Rand() % 2 == 0 ? 14800 : 14810) : (Rand() % 2 == 0 ? 10160 : 13680);
  } else {
    static constexpr int kLusaTurtleCues[] = {14820, 14830, 14840};
    cue = turtles ? kLusaTurtleCues[Rand() % 3] : (Rand() % 2 == 0 ? 13820 : 13810);
  }
  QueueCue(slot, cue);
  StartLines();
}

void RoomMoonfish::RestartHintOnClick() {
  if (gRoomMoonfishData.stage < 3) StartHint();
}

void RoomMoonfish::OnClicked(GenericObject* object) {
  // Runs before the stage changes below, so even the third click restarts the hint here.
  RestartHintOnClick();
  if (object == belvan_) Remark(0);
  if (object == lusa_) Remark(1);

  if (object == moonfish_) {
    switch (state_) {
      case kWaitFirstClick:
        // The stage is recorded at the click, not when the reaction ends, so leaving halfway
        // resumes at the next wait.
        gRoomMoonfishData.stage = 1;
        PlayMoonfish(4);
        SaySpeech(14290);
        state_ = kFirstReaction;
        break;
      case kWaitSecondClick:
        gRoomMoonfishData.stage = 2;
        PlayMoonfish(7);
        SaySpeech(14310);
        state_ = kSecondReaction;
        break;
      case kWaitThirdClick:
        eastExit_->Enable();
        gRoomMoonfishData.stage = 3;
        SaySpeech(14330);
        PlayMoonfish(10);
        // Cancels the hint that RestartHintOnClick has just started while the stage was still 2.
        hintTimer_->Stop(TimerStop::kSilent);
        state_ = kThirdReaction;
        break;
      case kFreePlay:
        if (formation_ == 1) {
          PlayMoonfish(3);
        } else {
          DrawFormation();
        }
        state_ = kFormationShow;
        break;
      default:
        break;
    }
  }

  if (object == eastExit_) {
    if (gRoomMoonfishData.exitScenePending) {
      // Cleared as the scene starts, so skipping it does not bring it back on a later visit.
      gRoomMoonfishData.exitScenePending = 0;
      CharacterPlaySpecial(0, kBelvanLeavingSequence);
      CharacterPlaySpecial(1, kLusaLeavingSequence);
      SaySpeech(14791);
      DisableExit(kSouthwest);
      state_ = kExitScene;
    } else {
      // A further click on the exit during the leaving scene lands here. Belvan may already be
      // swimming out in his special, and is then not sent a second time.
      if (belvan_->GetSequence() != kBelvanLeavingSequence.Number()) SwimOutToNode(0, kEast, SwimOutStart::kAtOnce);
      SwimOutToNode(1, kEast, SwimOutStart::kAtOnce);
      state_ = kLeaving;
    }
  }
}

void RoomMoonfish::OnExitClicked(GenericObject* /*hotspot*/) {
  RestartHintOnClick();
  StopSpeech();
  StopDialogue(DialogueEnd::kSilent);
  state_ = kLeaving;
}

void RoomMoonfish::OnObjectSequenceEnded(GenericObject* object) {
  // Sequence 3 has ended, so the real formation can be drawn. DrawFormation replaces the 1 in
  // formation_, which keeps this from firing again for the new shape.
  if (object == moonfish_ && state_ == kFormationShow && formation_ == 1) DrawFormation();
}

void RoomMoonfish::OnTimerFired(GameTimer* timer) {
  if (timer != hintTimer_) return;
  SaySpeech(kIntroCue);
  // Each firing starts the next wait, which is what makes the hint repeat.
  StartHint();
}

void RoomMoonfish::OnSkip() {
  switch (state_) {
    case kSwimmingIn:
    case kLeaving:
      return;
    // Waiting for a click, Space only stops the line: the school answers
    // clicks once a hint line has been heard to its end.
    case kFirstReaction:
      // A skipped reaction lands in the state its own dialogue would have led to; the stage was
      // already saved at the click.
      state_ = kWaitSecondClick;
      break;
    case kSecondReaction:
      state_ = kWaitThirdClick;
      break;
    case kThirdReaction:
    case kThirdReactionTalk:
    case kThirdReactionPoint:
      state_ = kFreePlay;
      // At 1 the school was already sent into this pose by the last part of the reaction.
      if (formation_ != 1) {
        PlayMoonfish(1);
        formation_ = 1;
      }
      break;
    case kExitScene:
    case kExitSceneLusa:
    case kExitSceneSpeech:
    case kExitSceneLast:
      // The leaving scene ends at once: Belvan is gone, Lusa follows.
      StopSpeech();
      SetShown(belvan_, false);
      StopDialogue(DialogueEnd::kSilent);
      SwimOutToNode(1, kEast, SwimOutStart::kAfterSequence);
      state_ = kLeaving;
      // Returns before the CharacterIdle calls below, which would replace the sequence Lusa's swim
      // out waits for.
      return;
    case kFormationShow:
    case kFormationSecond:
    case kFormationExchange:
    case kFormationThird:
      state_ = kFreePlay;
      break;
    default:
      break;
  }
  StopDialogue(DialogueEnd::kSilent);
  CharacterIdle(0);
  CharacterIdle(1);
  StopSpeech();
  // The school settles on the last shape of its group of three.
  const int sequence = moonfish_->GetSequence();
  // Sequence 7 gives 7 + 3 - 1 = 9 and 8 gives 8 + 3 - 2 = 9, while 9 is left alone. The pose
  // marked by formation_ 1 is excluded, as it would otherwise turn into 3.
  if (sequence > 0 && sequence % 3 != 0 && formation_ != 1) PlayMoonfish(sequence + 3 - sequence % 3);
}
