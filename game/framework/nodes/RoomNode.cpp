/*
 * Gives rooms their shared life cycle and the machinery for characters, dialogue, exits and yes/no
 * questions. Entering mounts the database, loads objects and data, adds the exit hotspots and
 * creates the dialogue parts; leaving undoes this. Characters sit in numbered slots, each with an
 * animator that the dialogue player also knows, and events from sounds, sequences and clicks are
 * passed on to them. Clicking an exit makes the characters swim out rather than requesting a node
 * here. Questions use one overlay plus two pending flags that tell what a yes means.
 */
#include "game/framework/nodes/RoomNode.h"

#include <string>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/Random.h"
#include "QelSDK/src/resources/DatabaseManager.h"
#include "game/framework/dialogue/CharacterAnimator.h"
#include "game/framework/dialogue/ConversationData.h"
#include "game/framework/dialogue/DialoguePlayer.h"
#include "game/framework/hud/BelvanHud.h"
#include "game/framework/hud/ConvergedHud.h"
#include "game/framework/hud/Hud.h"
#include "game/framework/hud/TuliHud.h"
#include "game/framework/hud/YesNoDialog.h"
#include "game/framework/nodes/IGameSaver.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/LipSyncSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/shell/CaptionsEnabled.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/shell/KeyCodes.h"
#include "game/framework/story/NodeNames.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/framework/textdata/TxtDataLoader.h"

namespace {

// Makes a HUD for the room and attaches it; refused before anything is made
// when the room has one.
template <typename HudType>
HudType* MakeRoomHud(RoomNode* room) {
  // Checked here as well as in AttachRoomHud, because the constructor of a HUD already receives
  // the room.
  if (room->GetRoomHud()) throw FatalError("Hud already exists in this room");
  auto hud = std::make_unique<HudType>(room);
  // Taken before the move empties `hud`; it also keeps the concrete type, which AttachRoomHud
  // returns only as Hud.
  HudType* made = hud.get();
  room->AttachRoomHud(std::move(hud));
  return made;
}

// A cue's caption text ("27970") or its voice resource ("ZORB_27970").
std::string CueText(const char* prefix, int cue) { return prefix + std::to_string(cue); }

}  // namespace

// The node manager records the id of a node before it builds it.
RoomNode::RoomNode() : nodeId_(GetNodeManager().GetCurrentId()), savedCaptions_(CaptionsEnabled()) {}

RoomNode::~RoomNode() = default;

void RoomNode::OnTxtLine(const char* key, const char* value) {
  // Both lists are offered every line, whatever the other one made of it.
  entrances_.ParseLine(key, value);
  exits_.ParseLine(key, value);
}

void RoomNode::Enter() {
  SetEscapeOpensQuit(false);
  // A replay visit leaves the story progress untouched, so the thread and its last node still
  // describe the real game.
  if (!IsReplayMode()) {
    ProgressState& progress = GetProgressState();
    const int thread = GetStoryThread();
    const int current = GetNodeManager().GetCurrentId();
    progress.thread = thread;
    // Each thread remembers its own last node; a room in none of the three changes only
    // `progress.thread`.
    if (thread == ProgressState::kOceanThread) progress.oceanLastNode = current;
    if (thread == ProgressState::kTankThread) progress.tankLastNode = current;
    if (thread == ProgressState::kConvergedThread) progress.convergedLastNode = current;
  }
  GameNode::Enter();
  MouseCursor& cursor = GetMouseCursor();
  cursor.SetClampRect(Qel::Rect(0, 0, 792, 592));
  cursor.SetHotspot(29, Qel::Point(22, 21));
}

int RoomNode::GetStoryThread() { return NodeThread(nodeId_); }

// Derives the file names from the room name: "Sub1" gives "Sub1Objs", "Sub1Data" and, with
// captions, "Sub1CC". Without captions the name passed on is empty, which makes LoadRoomData
// switch captions off.
void RoomNode::EnterRoom(const std::string& roomName, const std::string& database, bool withCaptions) {
  EnterRoomFiles(roomName, database, roomName + "Objs", roomName + "Data",
                 withCaptions ? roomName + "CC" : std::string());
}

void RoomNode::EnterRoomWithCaptions(const std::string& roomName, const std::string& database,
                                     const std::string& captions) {
  EnterRoomFiles(roomName, database, roomName + "Objs", roomName + "Data", captions);
}

void RoomNode::EnterRoomFiles(const std::string& roomName, const std::string& database, const std::string& objects,
                              const std::string& data, const std::string& captions) {
  // The name is set first, since the warnings and errors of a room print it. The database is
  // mounted before the loads, so that they can find files kept in it.
  SetName(roomName);
  // The qualified call bypasses virtual dispatch, so a room whose own Enter override calls
  // EnterRoom does not enter itself again.
  RoomNode::Enter();
  database_ = database;
  MountDatabase(database_);
  LoadObjects(objects);
  LoadRoomData(data, captions);
}

void RoomNode::LeaveRoom() {
  if (!database_.empty()) UnmountDatabase(database_);
  // Clearing the name keeps a second call from unmounting the database twice.
  database_.clear();
  RoomNode::Leave();
}

void RoomNode::LoadRoomData(const std::string& dataName, const std::string& captionName) {
  dataFile_ = dataName;
  LoadTxtData(dataName);
  // Remembered before the setting can be switched off below; Leave puts it back. For a room that
  // never gets here, Leave restores the value taken in the constructor.
  savedCaptions_ = CaptionsEnabled();
  if (!captionName.empty()) {
    LoadCaptions(captionName);
  } else {
    SetCaptionsEnabled(false);
  }
  // An exit to an unknown room leads nowhere: it is never clickable.
  for (size_t i = 0; i < exits_.GetCount(); ++i) {
    if (exits_.GetAt(i)->targetNode != ExitList::kNoNode) AddObject(exits_.GetAt(i)->hotspot);
  }
  // From here on the dialogue parts exist even in a room without characters.
  EnsureDialogue();
}

// Can be called repeatedly, as it makes only what is missing. The conversations are given a plain
// pointer to the player, so the player is made first here and deleted last in Leave.
void RoomNode::EnsureDialogue() {
  if (!dialoguePlayer_) dialoguePlayer_ = std::make_unique<DialoguePlayer>(this);
  if (!conversations_) conversations_ = std::make_unique<ConversationData>(dialoguePlayer_.get());
}

void RoomNode::Leave() {
  if (yesNoDialog_) {
    // The overlay is detached before the dialog is deleted, so the node keeps no pointer to a dead
    // object.
    if (yesNoShowing_) DetachOverlay(yesNoDialog_.get());
    yesNoDialog_.reset();
    yesNoShowing_ = false;
  }
  for (size_t i = 0; i < exits_.GetCount(); ++i) {
    // Uses the same condition as LoadRoomData, so exactly the hotspots added there are removed.
    if (exits_.GetAt(i)->targetNode != ExitList::kNoNode) RemoveObject(exits_.GetAt(i)->hotspot);
  }
  // Arrivals not yet posted are dropped, as their bodies belong to the room being left.
  pendingArrivals_.clear();
  for (auto& animator : animators_) animator.reset();
  conversations_.reset();
  dialoguePlayer_.reset();
  if (roomHud_) {
    // SetHud was given a plain pointer, so the HUD is taken out of the node before it is deleted.
    RemoveHud(roomHud_.get());
    roomHud_.reset();
  }
  SetCaptionsEnabled(savedCaptions_);
  GameNode::Leave();
}

void RoomNode::DeliverArrivals() {
  if (pendingArrivals_.empty()) return;
  std::vector<GenericObject*> arrivals;
  // Swapped out before posting: a handler that calls PlayEntrance may add to the pending list,
  // which must not change under the loop. Such an arrival waits for the next Update.
  arrivals.swap(pendingArrivals_);
  for (GenericObject* body : arrivals) {
    Qel::GetEventManager()->Post(GameEventCategory::kGame, GameEvent::kCharacterArrived, Qel::ToEventData(body));
  }
}

void RoomNode::Update() {
  // Arrivals go out before the animators move. They wait during a pause, since the node manager
  // then skips this method.
  DeliverArrivals();
  for (auto& animator : animators_) {
    if (animator) animator->Update();
  }
  GameNode::Update();
}

// Space cuts the dialogue short. Escape leads back to the replay screen in replay mode, asks the
// quit question when the target is 2, and otherwise goes straight to the target.
void RoomNode::OnChar(int keyCode) {
  if (keyCode == Key::kSpace) {
    StopDialogue(DialogueEnd::kPosted);
    return;
  }
  if (keyCode != Key::kEscape) return;
  NodeManager& nodes = GetNodeManager();
  if (IsReplayMode()) {
    nodes.RequestNode(Node::kReplay);
    return;
  }
  // Node 2 is the sign-in screen in the factory's table and also what OnAnswer requests after a
  // yes, so this way out is confirmed first.
  if (escapeTarget_ == 2) {
    AskQuit();
    return;
  }
  // Recorded before leaving, with the thread of this room; PlayEntrance later reads the came-from
  // record to choose an entrance.
  GetProgressState().RecordCameFrom(CameFrom::kRoomThread, nodes.GetCurrentId(), GetStoryThread());
  nodes.RequestNode(escapeTarget_);
}

void RoomNode::OnSoundFinished(GameSound* sound) {
  // The dialogue player is asked first; a sound it claims is not reported to the animators.
  if (dialoguePlayer_ && dialoguePlayer_->OnSoundFinished(sound)) return;
  for (auto& animator : animators_) {
    if (animator) animator->OnSoundFinished(sound);
  }
}

void RoomNode::OnObjectClicked(GenericObject* object) {
  // While the question is up, a click answers it and cannot reach an exit: yes counts as yes,
  // anything else as no. OnAnswer must run before CloseYesNo, which clears the pending flags it
  // reads.
  if (yesNoShowing_) {
    OnAnswer(yesNoDialog_ && yesNoDialog_->IsYes(object));
    CloseYesNo();
    return;
  }
  ExitLink* exit = exits_.FindByHotspot(object);
  if (!exit) return;
  for (auto& animator : animators_) {
    // Every character that leaves by exits swims to the clicked one at once; no node is requested
    // at this point.
    if (animator && animator->LeavesByExits()) animator->SwimOut(exit, SwimOutStart::kAtOnce);
  }
}

void RoomNode::OnSequenceLoop(GenericObject* object) {
  for (auto& animator : animators_) {
    if (animator) animator->OnSequenceLoop(object);
  }
}

void RoomNode::OnSequenceEnd(GenericObject* object) {
  for (auto& animator : animators_) {
    if (animator) animator->OnSequenceEnd(object);
  }
}

// Default for a room that does nothing with items: it returns true but reports the item as not
// consumed. `consumed` may be null.
bool RoomNode::UseItem(int /*item*/, int /*x*/, int /*y*/, bool* consumed) {
  if (consumed) *consumed = false;
  return true;
}

// Returns whether one of the two questions of this class was pending, not whether the answer was
// yes. With the quit flag set, a yes saves and requests node 2, while a no requests nothing and
// still returns true.
bool RoomNode::OnAnswer(bool yes) {
  int target = 0;
  if (quitQuestionPending_) {
    target = 2;
  } else if (replayQuestionPending_) {
    target = 3;
  } else {
    return false;
  }
  if (yes) {
    // A failed save does not keep the player in the room.
    SaveCurrentGame();
    // Only records the request, so the room is still alive when the caller closes the dialog.
    GetNodeManager().RequestNode(target);
  }
  return true;
}

// Takes ownership and registers the HUD with the node. A null HUD changes nothing and gives null;
// a second HUD throws.
Hud* RoomNode::AttachRoomHud(std::unique_ptr<Hud> hud) {
  if (roomHud_) throw FatalError("Hud already exists in this room");
  if (!hud) return nullptr;
  roomHud_ = std::move(hud);
  SetHud(roomHud_.get());
  return roomHud_.get();
}

BelvanHud* RoomNode::CreateBelvanHud() { return MakeRoomHud<BelvanHud>(this); }

TuliHud* RoomNode::CreateTuliHud() { return MakeRoomHud<TuliHud>(this); }

ConvergedHud* RoomNode::CreateConvergedHud() { return MakeRoomHud<ConvergedHud>(this); }

// Null for a slot out of range as well as for an empty one. The character methods below rely on
// this and do nothing in either case.
CharacterAnimator* RoomNode::GetAnimator(int slot) const {
  return slot >= 0 && slot < kSlotCount ? animators_[static_cast<size_t>(slot)].get() : nullptr;
}

Clickable* RoomNode::AddCharacter(int slot, const std::string& bodyName, const char* headName,
                                  const std::string& animPosName, CharacterOptions options) {
  if (slot < 0 || slot >= kSlotCount) return nullptr;
  EnsureDialogue();
  auto& animator = animators_[static_cast<size_t>(slot)];
  // The slot is emptied here and in the dialogue player first, so a body that is not found leaves
  // no old character behind in either place.
  animator.reset();
  dialoguePlayer_->SetAnimator(slot, nullptr);
  auto* body = dynamic_cast<Clickable*>(FindObject(bodyName.c_str()));
  if (!body) {
    Qel::DebugLog("WARN: room %s: character %d has no body object '%s'\n", GetName().c_str(), slot, bodyName.c_str());
    return nullptr;
  }
  // The head is optional: without a name, or when no sprite of that name exists, the animator is
  // made with a null head.
  SpriteObject* head = headName ? dynamic_cast<SpriteObject*>(FindObject(headName)) : nullptr;
  ReadDataFile(animPosName, [&] {
    animator = std::make_unique<CharacterAnimator>(body, head, animPosName, options);
    return true;
  });
  // If the position file did not yield an animator, the player gets null here, yet the body is
  // still returned.
  dialoguePlayer_->SetAnimator(slot, animator.get());
  return body;
}

void RoomNode::RegisterCharacterName(int slot, const std::string& name) {
  EnsureDialogue();
  conversations_->RegisterCharacter(slot, name);
}

bool RoomNode::LoadConversations(const std::string& resourceName) {
  EnsureDialogue();
  return ReadDataFile(resourceName,
                      [&] { return GetTxtDataLoader().LoadResource(resourceName.c_str(), conversations_.get()); });
}

void RoomNode::PlayConversation(int id) {
  if (conversations_) conversations_->Play(id);
}

// Only queues the line; StartDialogue sets the player going.
void RoomNode::QueueLine(int slot, const std::string& speechResource, int cueId) {
  EnsureDialogue();
  dialoguePlayer_->Queue(DialogueLine{slot, speechResource, cueId});
}

void RoomNode::StartDialogue(Mouth mouth, DialogueControl control) {
  if (dialoguePlayer_) dialoguePlayer_->Start(mouth, control);
}

void RoomNode::StopDialogue(DialogueEnd end) {
  if (dialoguePlayer_) dialoguePlayer_->Stop(end);
}

void RoomNode::PlayEntrance(int slot) {
  CharacterAnimator* animator = GetAnimator(slot);
  if (!animator) return;
  // The came-from record decides which entrance fits, with the manager's previous node passed in.
  const int fromNode = GetProgressState().CurrentCameFrom(GetNodeManager().GetPreviousId());
  if (const EntranceLink* entrance = entrances_.FindFrom(fromNode)) {
    animator->SwimIn(entrance->direction);
    return;
  }
  animator->Idle();
  // With no matching entrance there is no swim to finish, so the arrival is queued here. The next
  // Update posts it, after the caller has finished its own set-up.
  pendingArrivals_.push_back(animator->GetBody());
}

void RoomNode::SwimOutToNode(int slot, int direction, SwimOutStart start) {
  CharacterAnimator* animator = GetAnimator(slot);
  if (!animator) return;
  ExitLink* chosen = nullptr;
  for (size_t i = 0; i < exits_.GetCount(); ++i) {
    ExitLink* exit = exits_.GetAt(i);
    // There is no break, so the last exit with this direction wins: with matches at 0 and 3, the
    // exit at 3 is used.
    if (exit->direction == direction) chosen = exit;
  }
  if (!chosen) return;
  if (chosen->targetNode == ExitList::kNoNode) {
    Qel::DebugLog("WARN: the exit towards direction %d leads to no room; the characters stay\n", direction);
    return;
  }
  // The dialogue is stopped only once a usable exit is known, so a refused call does not cut it
  // off.
  if (dialoguePlayer_ && dialoguePlayer_->IsPlaying()) dialoguePlayer_->Stop(DialogueEnd::kPosted);
  animator->SwimOut(chosen, start);
}

void RoomNode::EnableExit(int direction) {
  for (size_t i = 0; i < exits_.GetCount(); ++i) {
    ExitLink* exit = exits_.GetAt(i);
    // Acts on every exit with this direction. One that leads to no node stays unclickable even
    // when enabled, because LoadRoomData did not add its hotspot.
    if (exit->direction == direction) exit->hotspot->Enable();
  }
}

void RoomNode::DisableExit(int direction) {
  for (size_t i = 0; i < exits_.GetCount(); ++i) {
    ExitLink* exit = exits_.GetAt(i);
    if (exit->direction == direction) exit->hotspot->Disable();
  }
}

bool RoomNode::IsExitHotspot(const GenericObject* object) const { return exits_.FindByHotspot(object) != nullptr; }

bool RoomNode::HasEntranceFromPrevious() const {
  // Looks at the previous node itself, not at the came-from record that PlayEntrance consults.
  return entrances_.FindFrom(GetNodeManager().GetPreviousId()) != nullptr;
}

void RoomNode::CharacterTalk(int slot, LipSyncSound* sound, Mouth mouth) {
  if (CharacterAnimator* animator = GetAnimator(slot)) animator->StartTalking(sound, mouth);
}

void RoomNode::CharacterStopTalking(int slot, AfterTalking after) {
  if (CharacterAnimator* animator = GetAnimator(slot)) animator->StopTalking(after);
}

void RoomNode::CharacterIdle(int slot) {
  if (CharacterAnimator* animator = GetAnimator(slot)) animator->Idle();
}

void RoomNode::CharacterPlaySpecial(int slot, SpecialSequence sequence, int dx, int dy) {
  if (CharacterAnimator* animator = GetAnimator(slot)) animator->PlaySpecial(sequence, dx, dy);
}

void RoomNode::SetCharacterOffset(int slot, float x, float y) {
  if (CharacterAnimator* animator = GetAnimator(slot)) animator->SetBasePosition(x, y);
}

void RoomNode::StartCharacterBobbing(int slot) {
  if (CharacterAnimator* animator = GetAnimator(slot)) animator->SetBobbing(true);
}

// An empty slot gives false here and in the two queries below, so "not idle" does not prove that a
// character is busy.
bool RoomNode::IsCharacterIdle(int slot) const {
  const CharacterAnimator* animator = GetAnimator(slot);
  return animator && animator->GetState() == CharacterState::kIdle;
}

bool RoomNode::IsCharacterTalking(int slot) const {
  const CharacterAnimator* animator = GetAnimator(slot);
  return animator && animator->GetState() == CharacterState::kTalking;
}

bool RoomNode::IsCharacterSwimmingOut(int slot) const {
  const CharacterAnimator* animator = GetAnimator(slot);
  return animator && animator->GetState() == CharacterState::kSwimmingOut;
}

// Shows the wait cursor and blocks mouse input until EndScriptedSequence, so each call needs its
// counterpart. While the game is paused the input setting is left alone.
void RoomNode::BeginScriptedSequence() {
  SetDefaultCursor(kWaitCursor);
  MouseCursor& cursor = GetMouseCursor();
  cursor.Show();
  if (!(GetApp() && GetApp()->IsPaused())) cursor.SetInputEnabled(false);
}

void RoomNode::EndScriptedSequence() {
  SetDefaultCursor(kArrowCursor);
  MouseCursor& cursor = GetMouseCursor();
  cursor.Show();
  cursor.SetInputEnabled(true);
}

void RoomNode::MissingObject(const char* name) const {
  // What the room read, or looked for and did not find (an object file lost
  // with an archive that did not open, or with the language folder), first.
  const std::string object = name ? name : "";
  std::string detail = DescribeObjectFiles(object);
  const std::string refused = Qel::GetDatabaseManager()->DescribeRefusedArchives();
  // The refused archives are put in front only if the detail does not already contain them. An
  // empty text is found in any string, so with nothing refused the detail stays unchanged. A
  // detail "A" and refused "B" give "B", "A" and the room message on separate lines.
  if (detail.find(refused) == std::string::npos) detail = refused + (detail.empty() ? "" : "\n") + detail;
  FatalError::Throw("%s%sRoom %s has no object '%s'", detail.c_str(), detail.empty() ? "" : "\n", GetName().c_str(),
                    object.c_str());
}

int RoomNode::Rand() { return Qel::GetRandom().Next(); }

// Answers for this room from its construction until the next switch begins. SwitchNode moves the
// previous id on before the old node leaves, so during Leave it is already this room's own id.
bool RoomNode::IsReplayMode() const { return GetNodeManager().GetPreviousId() == Node::kReplay; }

bool RoomNode::CameFromSignIn() const { return GetNodeManager().GetPreviousId() == Node::kSignIn; }

void RoomNode::AskQuestion(int cue) {
  // Made on the first question and reused for later ones until Leave deletes it.
  if (!yesNoDialog_) yesNoDialog_ = std::make_unique<YesNoDialog>("yesNoOverlay", "DialogBox", "Tuli_yes", "Tuli_no");
  StopCaption();
  yesNoDialog_->SetPrompt(CueText("", cue), CueText("ZORB_", cue), cue);
  ShowOverlay(yesNoDialog_.get());
  yesNoShowing_ = true;
}

void RoomNode::AskQuit() {
  // An open question blocks another, so at most one pending flag is set and OnAnswer can tell
  // which question was meant.
  if (yesNoShowing_) return;
  quitQuestionPending_ = true;
  AskQuestion(kQuitCue);
}

void RoomNode::AskReplay() {
  if (yesNoShowing_) return;
  replayQuestionPending_ = true;
  AskQuestion(kReplayCue);
}

void RoomNode::CloseYesNo() {
  if (yesNoDialog_) HideOverlay(yesNoDialog_.get());
  yesNoShowing_ = false;
  // Both flags are cleared, whichever question was open, so a later answer cannot act on an old
  // one.
  quitQuestionPending_ = false;
  replayQuestionPending_ = false;
}

void RoomNode::PlayStoryMovie(int index) {
  GetMoviePlayer().Play(ReplayProgress::MovieName(index));
  GetReplayProgress().MarkMovieSeen(index);
}

CCSound* RoomNode::CreateSpeech(int cueId) {
  return GetCaptionedSound(CueText("", cueId), CueText("ZORB_", cueId), cueId);
}

CCSound* RoomNode::Speak(int cueId) {
  CCSound* speech = CreateSpeech(cueId);
  // A speech that could not be made is passed on as null, so callers have to check the result.
  if (speech) speech->Play(SoundLoop::kOnce, SoundStart::kRestart);
  return speech;
}

// This and the forwarders below hand their arguments unchanged to GameNode, so any change to how
// sounds or captions are kept belongs there.
GameSound* RoomNode::GetSound(const std::string& name, const std::string& resource, SoundStorage storage) {
  return GameNode::GetSound(name, resource, storage);
}

CCSound* RoomNode::GetCaptionedSound(const std::string& name, const std::string& resource, int captionId,
                                     SoundStorage storage) {
  return GameNode::GetCaptionedSound(name, resource, captionId, storage);
}

LipSyncSound* RoomNode::GetLipSyncSound(const std::string& name, const std::string& resource, int captionId,
                                        SoundStorage storage) {
  return GameNode::GetLipSyncSound(name, resource, captionId, storage);
}

bool RoomNode::ReleaseSound(GameSound* sound) { return GameNode::ReleaseSound(sound); }

bool RoomNode::LoadCaptions(const std::string& resourceName) { return GameNode::LoadCaptions(resourceName); }
