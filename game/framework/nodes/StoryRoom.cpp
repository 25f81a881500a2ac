/*
 * Routes a room's events to its script hooks and carries out the set-up, speech and object steps
 * that scripts call. The name of the current speech is the link between SaySpeech and the
 * sound-finished event: it decides which hook hears the end. Database names and self-made objects
 * are recorded during set-up so that LeaveStoryRoom can undo them.
 */
#include "game/framework/nodes/StoryRoom.h"

#include <cstdlib>

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "game/framework/hud/BaseHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/shell/KeyCodes.h"
#include "game/framework/story/ProgressState.h"

StoryRoom::StoryRoom() = default;

// Covers a room destroyed without LeaveStoryRoom, while the base node still exists to remove the
// objects from. After a normal leave the list is empty and this does nothing.
StoryRoom::~StoryRoom() { DeleteOwnObjects(); }

void StoryRoom::EnterStoryRoom(const std::string& name, std::initializer_list<const char*> databases,
                               DataFile dataFile) {
  MountStoryRoom(name, databases);
  // For "Pufka" this reads "PufkaData" and "PufkaCC"; with kNone the data name is empty.
  LoadRoomData(dataFile == DataFile::kLoaded ? name + "Data" : std::string(), name + "CC");
}

void StoryRoom::MountStoryRoom(const std::string& name, std::initializer_list<const char*> databases,
                               const std::string& objects) {
  RoomNode::Enter();
  SetName(name);
  // Mounted in this order: the last one is searched first.
  for (const char* database : databases) {
    databases_.emplace_back(database);
    MountDatabase(database);
  }
  LoadObjects(objects.empty() ? name + "Objs" : objects);
}

void StoryRoom::EnterStoryRoomFiles(const std::string& name, std::initializer_list<const char*> databases,
                                    const std::string& objects, const std::string& data, const std::string& captions) {
  MountStoryRoom(name, databases, objects);
  LoadRoomData(data, captions);
}

void StoryRoom::LeaveStoryRoom() {
  // The room's own objects go while its databases are still mounted, and the base leaves last.
  // Clearing the names keeps a later mount from adding to an old list.
  DeleteOwnObjects();
  for (const std::string& database : databases_) UnmountDatabase(database);
  databases_.clear();
  RoomNode::Leave();
}

Clickable* StoryRoom::AddStoryCharacter(int slot, const std::string& body, const char* head, const std::string& animPos,
                                        CharacterOptions options) {
  Clickable* made = AddCharacter(slot, body, head, animPos, options);
  // MissingObject does not return, so callers never get null.
  if (!made) MissingObject(body.c_str());
  return made;
}

void StoryRoom::AdoptOwnObject(std::unique_ptr<GenericObject> object, int z, bool hidden) {
  object->SetZ(z);
  AddObject(object.get());
  if (hidden) object->Hide();
  // The node holds a raw pointer and this list the ownership. The object itself does not move when
  // the list grows, so the pointer CreateOwnObject returns stays valid until DeleteOwnObjects.
  ownObjects_.push_back(std::move(object));
}

void StoryRoom::DeleteOwnObjects() {
  // Each object leaves the node before clear destroys it, otherwise the node would keep dangling
  // pointers. The newest goes first.
  for (auto it = ownObjects_.rbegin(); it != ownObjects_.rend(); ++it) RemoveObject(it->get());
  ownObjects_.clear();
}

void StoryRoom::ArmSwitchFlash() {
  BaseHud* hud = GetStoryHud();
  // The HUD must be attached before this call, or nothing is armed.
  if (!hud) return;
  const ProgressState& progress = GetProgressState();
  const int thread = GetStoryThread();
  // An ocean room needs turtlesReached 1 and filterJammed 0, a tank room filterJammed 1; on
  // another thread the result is false and the HUD's interval stays as it was.
  const bool wanted = thread == ProgressState::kOceanThread
                          ? progress.turtlesReached == 1 && progress.filterJammed == 0
                          : thread == ProgressState::kTankThread && progress.filterJammed == 1;
  if (wanted) hud->SetSwitchBlinkInterval(kSwitchFlashMs);
}

void StoryRoom::PlayRoomMusic(const std::string& cue) {
  GetMusicManager().Queue(cue, MusicQueue::kClearFirst);
  GetMusicManager().Play(MusicChange::kFade);
}

void StoryRoom::StartAmbient(const std::string& resource) {
  if (GameSound* ambient = GetSound("ambientSound", resource)) ambient->Play(SoundLoop::kLoop, SoundStart::kRestart);
}

GameTimer* StoryRoom::MakeTimer(const std::string& name, int intervalMs) { return AddTimer(name, intervalMs); }

BaseHud* StoryRoom::GetStoryHud() const { return dynamic_cast<BaseHud*>(GetRoomHud()); }

void StoryRoom::SaySpeech(int cue) {
  if (CCSound* speech = Speak(cue)) {
    // Only the name is kept, so the sound is looked up again when needed. A new speech replaces
    // the name, and the end of an earlier one with another name then goes to OnOtherSoundEnded.
    speechName_ = speech->GetName();
  } else {
    speechName_.clear();
  }
}

void StoryRoom::PlaySoundOnce(GameSound* sound) {
  if (sound) sound->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

GameSound* StoryRoom::PlaySoundOnce(const std::string& name, const std::string& resource) {
  GameSound* sound = GetSound(name, resource);
  PlaySoundOnce(sound);
  return sound;
}

void StoryRoom::StopSpeech() {
  if (speechName_.empty()) return;
  if (GameSound* speech = GetSounds().FindByName(speechName_)) {
    // A paused speech counts as running, so it cannot resume later.
    if (speech->IsPlaying() || speech->IsPaused()) speech->Stop();
  }
  // A stopped speech is not waited for.
  speechName_.clear();
}

bool StoryRoom::IsCurrentSpeech(const GameSound* sound) const {
  return sound && !speechName_.empty() && sound->GetName() == speechName_;
}

int StoryRoom::GetSpeechCue() {
  if (speechName_.empty()) return 0;
  const GameSound* speech = GetSounds().FindByName(speechName_);
  if (!speech || !(speech->IsPlaying() || speech->IsPaused())) return 0;
  // Relies on the sound's name starting with its cue number: "28000" gives 28000, while a name
  // starting with letters gives 0.
  return std::atoi(speechName_.c_str());
}

// Cue 28000 queues the resource "zorb_28000".
void StoryRoom::QueueCue(int slot, int cue) { QueueLine(slot, "zorb_" + std::to_string(cue), cue); }

void StoryRoom::StartLines(Mouth mouth, DialogueControl control) { StartDialogue(mouth, control); }

void StoryRoom::Converse(int id, Mouth mouth, DialogueControl control) {
  PlayConversation(id);
  StartDialogue(mouth, control);
}

void StoryRoom::SetShown(GenericObject* object, bool shown) {
  if (!object) return;
  if (shown) {
    object->Show();
  } else {
    object->Hide();
  }
}

void StoryRoom::JumpToLastFrame(GenericObject* object) {
  auto* sprite = dynamic_cast<SpriteObject*>(object);
  if (!sprite) return;
  const int frames = sprite->GetFrameCount();
  // Frames count from 0, so a sequence of 12 frames jumps to 11; an empty one is left alone rather
  // than set to -1.
  if (frames > 0) sprite->SetFrame(frames - 1);
}

void StoryRoom::PlaySequence(GenericObject* object, int sequence) {
  if (auto* sprite = dynamic_cast<SpriteObject*>(object)) sprite->PlaySequence(sequence);
}

void StoryRoom::SetEnabled(GenericObject* object, bool enabled) {
  // The cast gives null for a null object as well as for one of another kind, so both are ignored.
  auto* clickable = dynamic_cast<Clickable*>(object);
  if (!clickable) return;
  if (enabled) {
    clickable->Enable();
  } else {
    clickable->Disable();
  }
}

int StoryRoom::CurrentFrame(GenericObject* object) {
  auto* sprite = dynamic_cast<SpriteObject*>(object);
  return sprite ? sprite->GetCurrentFrame() : -1;
}

void StoryRoom::Update() {
  // The flag is never set again, so OnFirstFrame runs once in the life of the room object. OnFrame
  // follows in that same update.
  if (firstUpdate_) {
    firstUpdate_ = false;
    OnFirstFrame();
  }
  OnFrame();
  RoomNode::Update();
}

void StoryRoom::OnChar(int keyCode) {
  if (keyCode == Key::kSpace) OnSkip();
  RoomNode::OnChar(keyCode);
}

void StoryRoom::OnSoundFinished(GameSound* sound) {
  if (IsCurrentSpeech(sound)) {
    // Cleared before the hook because OnSpeechEnded may call SaySpeech for the next line; clearing
    // afterwards would wipe the new name and its end would be missed.
    speechName_.clear();
    OnSpeechEnded();
  } else {
    OnOtherSoundEnded(sound);
  }
  RoomNode::OnSoundFinished(sound);
}

void StoryRoom::OnMovieEnd(const char* movieName) {
  // Here the base goes first, unlike in most slots, so the hook acts on a scene that is already
  // back.
  RoomNode::OnMovieEnd(movieName);
  OnStoryMovieEnded(movieName);
}

void StoryRoom::OnTimer(GameTimer* timer) {
  if (timer) OnTimerFired(timer);
  RoomNode::OnTimer(timer);
}

// The base gets the click in every case; only the script's hooks are held back by an open question
// or a null object.
void StoryRoom::OnObjectClicked(GenericObject* object) {
  // While the quit or replay question shows, clicks answer it.
  if (!IsYesNoShowing() && object) {
    if (IsExitHotspot(object)) {
      OnExitClicked(object);
    } else {
      OnClicked(object);
    }
  }
  RoomNode::OnObjectClicked(object);
}

void StoryRoom::OnSequenceLoop(GenericObject* object) {
  OnObjectSequenceLooped(object);
  RoomNode::OnSequenceLoop(object);
}

void StoryRoom::OnSequenceEnd(GenericObject* object) {
  if (sequenceEnds_ == SequenceEndOrder::kCharactersFirst) {
    RoomNode::OnSequenceEnd(object);
    OnObjectSequenceEnded(object);
    return;
  }
  OnObjectSequenceEnded(object);
  // The order is read again after the hook, so a script that calls KeepSequenceEndsFromCharacters
  // inside it already keeps this very end from the animators.
  if (sequenceEnds_ == SequenceEndOrder::kScriptFirst) RoomNode::OnSequenceEnd(object);
}

void StoryRoom::OnCustomEvent(int code, std::intptr_t data) {
  // The data is read as an object for every code, but only the three character events use the
  // result. Other codes go straight on to the base.
  auto* body = Qel::FromEventData<GenericObject>(data);
  switch (code) {
    case GameEvent::kCharacterArrived:
      OnCharacterArrived(body);
      break;
    case GameEvent::kSpecialSequenceEnded:
      OnSpecialEnded(body);
      break;
    case GameEvent::kSpecialSequenceLooped:
      OnSpecialLooped(body);
      break;
    case GameEvent::kDialogueFinished:
      OnDialogueFinished();
      break;
    default:
      break;
  }
  RoomNode::OnCustomEvent(code, data);
}
