/*
 * Plays the first meeting with Lusa once, and afterwards serves as a plain room with remarks and
 * exits. The meeting alternates conversations with special sequences: OnDialogueFinished() and
 * OnSpecialEnded() hand over to each other through state_. Its middle part uses a second, far pair
 * of characters that swims through two arches while the near pair is hidden. SkipToFree() can end
 * it from the steps where skipping is allowed and puts the near pair back.
 */
#include "game/rooms/RoomLusa1.h"

#include <string>

#include "game/framework/hud/BelvanHud.h"
#include "game/framework/objects/Character.h"
#include "game/framework/objects/TalkingHead.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomLusa1Data.h"

namespace {

constexpr int kBelvanNearSlot = 0;
constexpr int kLusaNearSlot = 1;
constexpr int kBelvanFarSlot = 2;
constexpr int kLusaFarSlot = 3;
constexpr int kFarDepthBelvan = 10;
constexpr int kFarDepthLusa = 11;

}  // namespace

void RoomLusa1::Enter() {
  const bool introSeen = gRoomLusa1Data.introSeen != 0;
  EnterStoryRoom("Lusa1", {"MeetingLusa1"});
  // On the first visit Belvan does not bob at once; bobbing starts after his turn towards the
  // second conversation, or when the scene is skipped.
  belvanNear_ = AddStoryCharacter(kBelvanNearSlot, "belvanNear", "belvanNearHead", "",
                                  {.leavesByExits = true, .bobs = introSeen});
  lusaNear_ = AddStoryCharacter(kLusaNearSlot, "lusaNear", "lusaNearHead", "", {.leavesByExits = true, .bobs = true});
  // The far pair exists only on a visit that began with the intro unseen. Otherwise belvanFar_ and
  // lusaFar_ stay null, which FarSlot() and SkipToFree() allow for.
  if (!introSeen) {
    belvanFar_ = CreateOwnObject<Character>("belvanFar", "Lusa1_BelvanFarAnim", kFarDepthBelvan, Visibility::kHidden);
    belvanFarHead_ =
        CreateOwnObject<TalkingHead>("belvanFarHead", "Lusa1_BelvanFarTalkies", kFarDepthBelvan, Visibility::kHidden);
    AddStoryCharacter(kBelvanFarSlot, "belvanFar", "belvanFarHead", "", {.bobs = true});
    lusaFar_ = CreateOwnObject<Character>("lusaFar", "Lusa1_LusaFarAnim", kFarDepthLusa, Visibility::kHidden);
    lusaFarHead_ =
        CreateOwnObject<TalkingHead>("lusaFarHead", "Lusa1_LusaFarTalkies", kFarDepthLusa, Visibility::kHidden);
    AddStoryCharacter(kLusaFarSlot, "lusaFar", "lusaFarHead", "", {.bobs = true});
  }
  hud_ = CreateBelvanHud();
  ArmSwitchFlash();
  if (!GetProgressState().metLusa) hud_->HideSwitchButton();
  RegisterCharacterName(kBelvanNearSlot, "belvan");
  RegisterCharacterName(kLusaNearSlot, "lusa");
  RegisterCharacterName(kBelvanFarSlot, "belvanfar");
  RegisterCharacterName(kLusaFarSlot, "lusafar");
  LoadConversations("Lusa1Conv");
}

void RoomLusa1::Leave() { LeaveStoryRoom(); }

void RoomLusa1::StartMusic() {
  MusicManager& music = GetMusicManager();
  // Reads introSeen to choose the queue, so the intro piece is heard only if this runs before the
  // flag is set.
  if (!gRoomLusa1Data.introSeen) {
    music.Queue("Lusa_intro_music", MusicQueue::kClearFirst);
    music.Queue("MeetingLusa_music", MusicQueue::kAppend);
  } else {
    music.Queue("MeetingLusa_music", MusicQueue::kClearFirst);
  }
  music.Play(MusicChange::kFade);
}

void RoomLusa1::OnFirstFrame() {
  StartAmbient("oceanAmbient");
  if (HasEntranceFromPrevious()) {
    PlayEntrance(kBelvanNearSlot);
    PlayEntrance(kLusaNearSlot);
    state_ = kSwimmingIn;
    StartMusic();
  } else if (gRoomLusa1Data.introSeen) {
    EndScriptedSequence();
    state_ = kFree;
    StartMusic();
  } else {
    PlayStoryMovie(kStartMovie);
    state_ = kStartMovieShows;
  }
}

void RoomLusa1::OnStoryMovieEnded(const char* /*movieName*/) {
  if (state_ != kStartMovieShows) return;
  CharacterPlaySpecial(kBelvanNearSlot, kBelvanNearGreets);
  Converse(0, Mouth::kAlt, DialogueControl::kPlayer);
  StartMusic();
  // Set after StartMusic(), which still needs the old value, and before the meeting has played
  // out, so a meeting cut short is not repeated.
  gRoomLusa1Data.introSeen = 1;
  state_ = kMeetingNear;
}

void RoomLusa1::OnCharacterArrived(GenericObject* /*body*/) {
  EndScriptedSequence();
  state_ = kFree;
}

int RoomLusa1::FarSlot(const GenericObject* body) const {
  // Needed because the far pointers may be null themselves: without it a null body would match
  // belvanFar_.
  if (!body) return -1;
  if (body == belvanFar_) return kBelvanFarSlot;
  if (body == lusaFar_) return kLusaFarSlot;
  return -1;
}

void RoomLusa1::PlayArchSound(const char* name) {
  // Picks one of fish_move_1 to fish_move_7; a draw of 13 gives 13 % 7 + 1 = 7.
  const std::string resource = "fish_move_" + std::to_string(Rand() % 7 + 1);
  if (GameSound* sound = GetSound(name, resource)) sound->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

void RoomLusa1::OnDialogueFinished() {
  switch (state_) {
    case kMeetingNear:
      CharacterPlaySpecial(kBelvanNearSlot, kBelvanNearTurns);
      state_ = kBelvanTurns;
      break;
    case kMeetingSecond: {
      SetShown(belvanNear_, false);
      SetShown(lusaNear_, false);
      SetShown(belvanFar_, true);
      SetShown(lusaFar_, true);
      CharacterPlaySpecial(kBelvanFarSlot, kFarThroughFirstArch);
      CharacterPlaySpecial(kLusaFarSlot, kFarThroughFirstArch);
      // Cleared for each arch, so that arrivals from the first do not count towards the second.
      farArrived_[0] = farArrived_[1] = false;
      PlayArchSound("arch1");
      if (GameSound* hmm = GetSound("lusahmm", "ZORB_10050")) hmm->Play(SoundLoop::kOnce, SoundStart::kRestart);
      state_ = kFirstArch;
      break;
    }
    case kMeetingFar:
      CharacterPlaySpecial(kBelvanFarSlot, kFarThroughSecondArch);
      CharacterPlaySpecial(kLusaFarSlot, kFarThroughSecondArch);
      farArrived_[0] = farArrived_[1] = false;
      PlayArchSound("arch2");
      state_ = kSecondArch;
      break;
    case kMeetingLast:
    case kRemark:
      EndScriptedSequence();
      state_ = kFree;
      break;
    default:
      break;
  }
}

void RoomLusa1::OnSpecialEnded(GenericObject* body) {
  if (state_ == kBelvanTurns && body == belvanNear_) {
    StartCharacterBobbing(kBelvanNearSlot);
    Converse(1, Mouth::kAlt, DialogueControl::kPlayer);
    state_ = kMeetingSecond;
    return;
  }
  const int slot = FarSlot(body);
  if (slot < 0) return;
  // Maps slot 2 (Belvan) to 0 and slot 3 (Lusa) to 1. The return above keeps -1 from reaching the
  // unsigned cast.
  const size_t flag = static_cast<size_t>(slot - kBelvanFarSlot);
  if (state_ == kFirstArch) {
    CharacterIdle(slot);
    farArrived_[flag] = true;
    // The two may finish at different times; the next conversation waits for the later one.
    if (farArrived_[0] && farArrived_[1]) {
      Converse(2, Mouth::kAlt, DialogueControl::kPlayer);
      state_ = kMeetingFar;
    }
  } else if (state_ == kSecondArch) {
    // Out of the second arch the pair is near again.
    const int nearSlot = slot == kBelvanFarSlot ? kBelvanNearSlot : kLusaNearSlot;
    // Each far body is exchanged for its near one as soon as its own special ends, without waiting
    // for the other.
    SetShown(body, false);
    SetShown(nearSlot == kBelvanNearSlot ? belvanNear_ : lusaNear_, true);
    CharacterIdle(nearSlot);
    farArrived_[flag] = true;
    if (farArrived_[0] && farArrived_[1]) {
      Converse(3, Mouth::kAlt, DialogueControl::kPlayer);
      state_ = kMeetingLast;
    }
  }
}

void RoomLusa1::OnClicked(GenericObject* object) {
  // Clicks during the meeting, a remark or a swim are ignored, so they cannot break into the
  // script.
  if (state_ != kFree) return;
  const bool turtles = GetProgressState().turtlesReached != 0;
  if (object == belvanNear_) {
    Converse(turtles ? 6 : 4, Mouth::kAlt, DialogueControl::kPlayer);
    state_ = kRemark;
  } else if (object == lusaNear_) {
    Converse(turtles ? 7 : 5, Mouth::kAlt, DialogueControl::kPlayer);
    state_ = kRemark;
  }
}

void RoomLusa1::OnExitClicked(GenericObject* /*hotspot*/) {
  // Must come before the state change below, since it ends by setting kFree, while kLeaving has to
  // stay so that OnSkip() leaves the swim out alone.
  SkipToFree();
  JumpToLastFrame(belvanNear_);
  JumpToLastFrame(lusaNear_);
  state_ = kLeaving;
}

void RoomLusa1::OnSkip() {
  if (state_ == kSwimmingIn || state_ == kLeaving) return;
  SkipToFree();
}

void RoomLusa1::SkipToFree() {
  // A running dialogue ends with its event, which the script takes at once.
  StopDialogue(DialogueEnd::kPosted);
  // The stop has to come before all of this. In kMeetingSecond, for example, its event hides the
  // near pair, shows the far one and starts the lusahmm sound; the steps from here on undo that.
  CharacterIdle(kBelvanNearSlot);
  CharacterIdle(kLusaNearSlot);
  StartCharacterBobbing(kBelvanNearSlot);
  if (GameSound* hmm = GetSounds().FindByName("lusahmm")) hmm->Stop();
  if (belvanFar_) {
    SetShown(belvanNear_, true);
    SetShown(lusaNear_, true);
    SetShown(belvanFar_, false);
    SetShown(lusaFar_, false);
  }
  EndScriptedSequence();
  // Set last, so it replaces whatever state the dialogue's event moved the script to.
  state_ = kFree;
}
