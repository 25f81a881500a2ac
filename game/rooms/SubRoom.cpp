/*
 * Carries the default script of a submarine room, built on a state number that decides which input
 * counts. Enter loads the files and cast, the first frame starts the entrance or frees the room,
 * and a click on a character leads to a talk whose end frees it again. Derived rooms pass their
 * own state numbers and override single steps, while state 0 stays the entrance.
 */
#include "game/rooms/SubRoom.h"

#include <utility>

#include "game/framework/hud/BelvanHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"

namespace {

constexpr const char* kSharedArt = "SubSharedArt";
// The draws below use a literal 4, so a name added here or to kCreaks is not picked until that
// number changes too.
constexpr const char* kAmbiences[] = {"subm_sfxambient01", "subm_sfxambient02", "subm_sfxambient03",
                                      "subm_sfxambient04"};
constexpr const char* kCreaks[] = {"sub_creak_01", "sub_creak_02", "sub_creak_03", "sub_creak_04"};
// On average a new creak starts this many frames after the last one ended.
constexpr int kCreakChance = 16;

}  // namespace

SubRoom::SubRoom(std::string name, int freeState, int talkingState, int leavingState)
    : name_(std::move(name)), free_(freeState), talking_(talkingState), leaving_(leavingState) {}

SubRoom::SubRoom(std::string name) : SubRoom(std::move(name), kCorridorFree, kCorridorTalking, kCorridorLeaving) {}

void SubRoom::Enter() {
  EnterStoryRoomFiles(name_, {name_.c_str(), kSharedArt}, name_ + "_Objs", name_ + "_Data", name_ + "_CC");
  belvan_ = AddStoryCharacter(kBelvan, "belvan", "belvanhead", "", {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(kLusa, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  hud_ = CreateBelvanHud();
  ArmSwitchFlash();
  PlayRoomMusic("subexplore_music");
  RegisterCharacterName(kBelvan, "belvan");
  RegisterCharacterName(kLusa, "lusa");
  LoadConversations(name_ + "_Conv");
}

void SubRoom::Leave() { LeaveStoryRoom(); }

void SubRoom::OnFirstFrame() {
  EnterOrFree();
  StartSubAmbience();
}

void SubRoom::EnterOrFree() {
  if (HasEntranceFromPrevious()) {
    PlayEntrance(kBelvan);
    PlayEntrance(kLusa);
    state_ = kEntering;
  } else {
    SetFree();
  }
}

void SubRoom::StartSubAmbience() { PlaySoundOnce("subambient", kAmbiences[Rand() % 4]); }

void SubRoom::OnFrame() {
  // One creak at a time.
  if (creak_ && creak_->IsPlaying()) return;
  if (Rand() % kCreakChance != 0) return;
  const char* creak = kCreaks[Rand() % 4];
  creak_ = PlaySoundOnce(creak, creak);
}

void SubRoom::SetFree() {
  EndScriptedSequence();
  state_ = free_;
}

// The body pointers start out null, so the null test keeps a null object from matching one that is
// not set.
int SubRoom::SlotOf(const GenericObject* body) const {
  if (body && body == belvan_) return kBelvan;
  if (body && body == lusa_) return kLusa;
  return -1;
}

void SubRoom::OnCharacterArrived(GenericObject* /*body*/) {
  // The first arrival already ends the entrance; every arrival frees the
  // room, also one that comes while a conversation runs.
  SetFree();
}

void SubRoom::OnDialogueFinished() { SetFree(); }

void SubRoom::OnClicked(GenericObject* object) {
  if (state_ != free_) return;
  const int slot = SlotOf(object);
  if (slot < 0) return;
  // The slot doubles as the conversation number, so renumbering the slots would also change what
  // is said.
  Converse(slot, Mouth::kAlt, DialogueControl::kPlayer);
  state_ = talking_;
}

void SubRoom::OnSkip() {
  // Space does nothing during the entrance or on the way out; an exit click calls SkipRoutine
  // directly and passes this test by.
  if (state_ == free_ || state_ == talking_) SkipRoutine();
}

void SubRoom::SkipRoutine() {
  // Comes first, since the dialogue's end may start a next step in a derived room, which the idles
  // below then stop.
  StopDialogue(DialogueEnd::kPosted);
  CharacterIdle(kBelvan);
  CharacterIdle(kLusa);
  if (hud_) hud_->RefreshIcons();
  FinishSkip();
}

void SubRoom::FinishSkip() { SetFree(); }

void SubRoom::OnExitClicked(GenericObject* /*hotspot*/) {
  SkipRoutine();
  JumpToLastFrame(belvan_);
  JumpToLastFrame(lusa_);
  // Set last, because SkipRoutine ends by freeing the room; in this state clicks on the characters
  // and Space are ignored.
  state_ = leaving_;
}
