/*
 * Holds the script shared by the chase rooms: each frame compares three start times with their
 * limits to bring Grint, an ambient sound or a remark. An attack goes from GrintThreat through an
 * optional roar, whose end calls GrintAttack, to GrintChaseOut, which sends both characters to the
 * chase exit. Progress is kept in flags and pointers, and SyncState derives state_ from them after
 * each event.
 */
#include "game/rooms/RoomSubChase.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/hud/BelvanHud.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/textdata/ValueTokenizer.h"
#include "game/rooms/RoomSubChaseData.h"

namespace {

constexpr int kBelvanSlot = 0;
constexpr int kLusaSlot = 1;
constexpr int kGrintDepth = 3;
constexpr const char* kSharedDatabase = "SubSharedArt";
constexpr const char* kRoarName = "grintroar";

std::string Voice(int cue) { return "zorb_" + std::to_string(cue); }

}  // namespace

// The line goes on to StoryRoom even when its key was used here.
void RoomSubChase::OnTxtLine(const char* key, const char* value) {
  if (key && value && Qel::EqualsNoCase(key, "grint_timer")) {
    ValueTokenizer tokens(value);
    // 0, or a negative time, brings Grint at once; any time stands.
    grintTime_ = tokens.NextInt();
  }
  StoryRoom::OnTxtLine(key, value);
}

void RoomSubChase::MountChase(const std::string& name) {
  MountStoryRoom(name, {kSharedDatabase, name.c_str()}, name + "_Objs");
  grintSprite_ = name + "_GrintAnim";
  // Index 0 gives "ambient1" with "Subm_SFXambient01".
  for (size_t i = 0; i < ambients_.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    ambients_[i] = GetSound("ambient" + n, "Subm_SFXambient0" + n);
  }
  bash_ = GetSound("grint_bash", "grint_bash");
}

void RoomSubChase::FinishChase() {
  const std::string& name = GetName();
  LoadRoomData(name + "_Data", name + "_CC");
  // The clocks start after loading, so loading time does not count towards Grint's arrival.
  chaseStart_ = ambientTime_ = remarkTime_ = GameTimeNow();
}

void RoomSubChase::EnterChase(const std::string& name) {
  MountChase(name);
  FinishChase();
}

void RoomSubChase::AddChaseCharacters(int chaseExit, const std::string& belvanPos, const std::string& lusaPos) {
  chaseExit_ = chaseExit;
  belvan_ = AddStoryCharacter(kBelvanSlot, "belvan", "belvanhead", belvanPos, {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(kLusaSlot, "lusa", "lusahead", lusaPos, {.leavesByExits = true, .bobs = true});
  hud_ = CreateBelvanHud();
}

void RoomSubChase::LeaveChase() {
  // The Grint object and the scene the room built go with the room's own
  // objects.
  grint_ = nullptr;
  LeaveStoryRoom();
}

void RoomSubChase::Update() {
  StoryRoom::Update();
  SyncState();
}

void RoomSubChase::OnFirstFrame() {
  MusicManager& music = GetMusicManager();
  if (finaleMusic_) {
    music.Queue("subchase_finale_music", MusicQueue::kClearFirst);
    // Appended, so the chase music follows the finale piece instead of replacing it.
    music.Queue("subchase_music", MusicQueue::kAppend);
  } else {
    music.Queue("subchase_music", MusicQueue::kClearFirst);
  }
  music.Play(MusicChange::kFade);
  PlaySoundOnce(bash_);
}

void RoomSubChase::OnFrame() {
  const int now = GameTimeNow();
  // A busy room tries again on every frame until it is free.
  if (now - chaseStart_ > grintTime_) GrintThreat();
  if (now - ambientTime_ > kAmbientMs) PlayAmbient();
  // A busy room leaves remarkTime_ alone, so the remark is tried again on the next frame.
  if (now - remarkTime_ > kRemarkMs) BelvanRemark();
}

void RoomSubChase::PlayAmbient() {
  ambientTime_ = GameTimeNow();
  PlaySoundOnce(ambients_[static_cast<size_t>(Rand() % 4)]);
}

bool RoomSubChase::IsBusy() const {
  return attackStarted_ || leaving_ || IsCharacterTalking(kBelvanSlot) || IsCharacterTalking(kLusaSlot) ||
         IsCharacterSwimmingOut(kBelvanSlot) || IsCharacterSwimmingOut(kLusaSlot);
}

void RoomSubChase::StopScene() {
  StopDialogue(DialogueEnd::kPosted);
  CharacterIdle(kBelvanSlot);
  CharacterIdle(kLusaSlot);
  EndScriptedSequence();
}

// With a roar the attack waits for OnOtherSoundEnded; without cues, with roar cue 0 or with no
// sound object it follows at once. attackStarted_ makes IsBusy true, so later frames start no
// second threat.
void RoomSubChase::GrintThreat() {
  if (IsBusy()) return;
  BeginScriptedSequence();
  attackStarted_ = true;
  if (cues_ && cues_->roar) {
    if (CCSound* roar = GetCaptionedSound(kRoarName, Voice(cues_->roar), cues_->roar)) {
      PlaySoundOnce(roar);
      return;
    }
  }
  GrintAttack();
}

void RoomSubChase::GrintAttack() {
  // Begun again because a skip during the roar ends the scripted sequence.
  BeginScriptedSequence();
  // Grint comes once a visit.
  if (grint_) return;
  if (bashStopsAtAttack_ && bash_) bash_->Stop();
  grint_ = CreateOwnObject<Ambient>("Grint", grintSprite_, kGrintDepth, Visibility::kShown);
  grint_->SetPosition(0, 0);
  gRoomSubChaseData.grintAttacked = 1;
  GrintChaseOut();
}

// A room without characters still counts as leaving and still plays its lines. Cue 0 stands for no
// line.
void RoomSubChase::GrintChaseOut() {
  if (belvan_ || lusa_) {
    CharacterStopTalking(kBelvanSlot, AfterTalking::kIdle);
    CharacterStopTalking(kLusaSlot, AfterTalking::kIdle);
    SwimOutToNode(kBelvanSlot, chaseExit_, SwimOutStart::kAtOnce);
    SwimOutToNode(kLusaSlot, chaseExit_, SwimOutStart::kAtOnce);
  }
  leaving_ = true;
  if (!cues_) return;
  for (int cue : cues_->chaseOut) {
    if (cue) PlaySoundOnce(GetCaptionedSound(std::to_string(cue), Voice(cue), cue));
  }
}

// A clicked remark resets the clock too, so the next unasked one is a full kRemarkMs away. An even
// Rand() picks the first cue.
void RoomSubChase::Remark(int slot, const std::array<int, 2>* cues) {
  if (IsBusy()) return;
  remarkTime_ = GameTimeNow();
  if (cues) QueueCue(slot, (*cues)[Rand() % 2 == 0 ? 0 : 1]);
  StartLines(Mouth::kNormal, DialogueControl::kPlayer);
}

void RoomSubChase::BelvanRemark() { Remark(kBelvanSlot, cues_ ? &cues_->belvanRemarks : nullptr); }

void RoomSubChase::LusaRemark() { Remark(kLusaSlot, cues_ ? &cues_->lusaRemarks : nullptr); }

void RoomSubChase::OnOtherSoundEnded(GameSound* sound) {
  if (sound && sound->GetName() == kRoarName) GrintAttack();
}

void RoomSubChase::OnClicked(GenericObject* object) {
  // "wrong" is looked up when the click comes: a room without one has no
  // wrong way.
  if (object && object == FindObject("wrong")) {
    // The order matters: talking would make the room busy and stop the threat, so the scene is
    // stopped first, and leaving_ is set last because it blocks GrintThreat as well.
    StopScene();
    GrintThreat();
    leaving_ = true;
  }
  if (belvan_ && object == belvan_) BelvanRemark();
  if (lusa_ && object == lusa_) LusaRemark();
}

void RoomSubChase::OnExitClicked(GenericObject* /*hotspot*/) {
  StopScene();
  JumpToLastFrame(belvan_);
  JumpToLastFrame(lusa_);
  // From here IsBusy holds off both Grint and the remarks.
  leaving_ = true;
}

void RoomSubChase::OnSkip() {
  // Space neither cuts the swim-in nor the way out. During Grint's roar it
  // hands the mouse back; the attack follows when the roar ends.
  if (waitingArrival_ || leaving_) return;
  StopScene();
}

void RoomSubChase::SwimIn() {
  PlayEntrance(kBelvanSlot);
  PlayEntrance(kLusaSlot);
  waitingArrival_ = true;
}

void RoomSubChase::StartArrivalLines(std::initializer_list<Line> lines) {
  for (const Line& line : lines) QueueCue(line.slot, line.cue);
  // The swim-in is over, so Space may stop these lines.
  waitingArrival_ = false;
  StartLines();
}

// Notes arrivals in either order and returns true once both are in. Each further end of either
// body gives true again, so a caller must not take it as a single event.
bool RoomSubChase::NoteArrival(GenericObject* body) {
  if (!body) return false;
  if (body == lusa_) {
    lusaArrived_ = true;
  } else if (body == belvan_) {
    belvanArrived_ = true;
  } else {
    return false;
  }
  return lusaArrived_ && belvanArrived_;
}

// Several flags can be set at once and the first match wins: after a wrong way with a roar,
// attackStarted_ and leaving_ are both set and the state is kRoaring until grint_ exists.
void RoomSubChase::SyncState() {
  if (grint_) {
    state_ = kChasedOut;
  } else if (attackStarted_) {
    state_ = kRoaring;
  } else if (leaving_) {
    state_ = kLeaving;
  } else if (waitingArrival_) {
    state_ = kArriving;
  } else {
    state_ = kFree;
  }
}

// Here and in the handlers below the base class goes first, as it may call the hooks that change
// the flags; syncing earlier would leave state_ one event behind.
void RoomSubChase::OnChar(int keyCode) {
  StoryRoom::OnChar(keyCode);
  SyncState();
}

void RoomSubChase::OnSoundFinished(GameSound* sound) {
  StoryRoom::OnSoundFinished(sound);
  SyncState();
}

void RoomSubChase::OnObjectClicked(GenericObject* object) {
  StoryRoom::OnObjectClicked(object);
  SyncState();
}

void RoomSubChase::OnSequenceEnd(GenericObject* object) {
  StoryRoom::OnSequenceEnd(object);
  SyncState();
}

void RoomSubChase::OnCustomEvent(int code, std::intptr_t data) {
  StoryRoom::OnCustomEvent(code, data);
  SyncState();
}
