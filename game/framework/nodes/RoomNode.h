#pragma once
// The base of every story room and mini-game room. On top of GameNode it keeps
// what rooms share: up to eight speaking characters (one CharacterAnimator
// each), the dialogue player and the conversations, the entrances and exits of
// the room's data file, the room's HUD, a yes/no dialog for the quit and
// replay questions, the Escape and space keys, the story thread bookkeeping,
// and the operations room scripts call.
//
// A room derives from RoomNode (a story room from StoryRoom), gives its story
// thread and writes only its script: the worked example of a room is the one at
// the top of StoryRoom.h.
//
// Game events the rooms react to arrive in GameNode::OnCustomEvent:
// CharacterArrived (1000), SpecialEnded (1001), SpecialLooped (1002),
// DialogueFinished (1003). A CharacterArrived for a character that stands at
// once (no entrance from where the characters came from) arrives at the start
// of the room's next update, like the one after a swim-in, so the script has
// set the state that waits for it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/dialogue/AfterTalking.h"
#include "game/framework/dialogue/CharacterOptions.h"
#include "game/framework/dialogue/DialogueControl.h"
#include "game/framework/dialogue/DialogueEnd.h"
#include "game/framework/dialogue/IDialogueRoom.h"
#include "game/framework/dialogue/Mouth.h"
#include "game/framework/dialogue/SpecialSequence.h"
#include "game/framework/dialogue/SwimOutStart.h"
#include "game/framework/hud/IHudRoom.h"
#include "game/framework/nodes/EntranceList.h"
#include "game/framework/nodes/ExitList.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/story/NodeIds.h"

class BelvanHud;
class CCSound;
class CharacterAnimator;
class Clickable;
class ConversationData;
class ConvergedHud;
class DialoguePlayer;
class Hud;
class LipSyncSound;
class TuliHud;
class YesNoDialog;

class RoomNode : public GameNode, public IDialogueRoom, public IHudRoom {
 public:
  static constexpr int kSlotCount = 8;
  static constexpr int kQuitCue = 27970;
  static constexpr int kReplayCue = 28000;
  static constexpr int kWaitCursor = 12;
  static constexpr int kArrowCursor = 0;

  RoomNode();
  ~RoomNode() override;

  // Entrance and exit lines; rooms with keys of their own pass the rest here.
  void OnTxtLine(const char* key, const char* value) override;
  void Enter() override;
  void Leave() override;
  void Update() override;
  void OnChar(int keyCode) override;
  void OnSoundFinished(GameSound* sound) override;
  void OnObjectClicked(GenericObject* object) override;
  void OnSequenceLoop(GenericObject* object) override;
  void OnSequenceEnd(GenericObject* object) override;

  // Called by the HUD before it switches the story thread.
  void OnThreadSwitch() override {}
  // The story thread of the room (Thread::kOcean, kTank or kConverged): by
  // default the thread the node table gives the node the room was built as.
  virtual int GetStoryThread();
  // The player dropped the held item at (x, y): set *consumed when the room
  // used it; true when the HUD must refresh its icons.
  bool UseItem(int item, int x, int y, bool* consumed) override;
  // The answer to the open question: saves and leaves on yes; true when a
  // question was pending.
  virtual bool OnAnswer(bool yes);

  // The shared steps of a room's Enter: the name, RoomNode::Enter, the
  // database, the object file "<room>Objs", the data file "<room>Data" and,
  // with captions, "<room>CC". LeaveRoom removes the database and ends with
  // RoomNode::Leave.
  void EnterRoom(const std::string& roomName, const std::string& database, bool withCaptions = true);
  // The same with a caption file of another name (none when empty).
  void EnterRoomWithCaptions(const std::string& roomName, const std::string& database, const std::string& captions);
  // EnterRoom for a room whose object, data and caption files are named
  // otherwise.
  void EnterRoomFiles(const std::string& roomName, const std::string& database, const std::string& objects,
                      const std::string& data, const std::string& captions);
  void LeaveRoom();

  // Reads the data file (entrances, exits, the room's own keys), loads the
  // caption file (or turns captions off for the room's life when there is
  // none), adds the exit click areas and makes the dialogue player and the
  // conversations.
  void LoadRoomData(const std::string& dataName, const std::string& captionName);
  // Attaches the room's HUD; a second one throws "Hud already exists in this
  // room". The room owns it.
  Hud* AttachRoomHud(std::unique_ptr<Hud> hud);
  Hud* GetRoomHud() const { return roomHud_.get(); }
  // The inventory HUD of the room's thread, made for this room and attached
  // (a room with a HUD already throws "Hud already exists in this room").
  BelvanHud* CreateBelvanHud();
  TuliHud* CreateTuliHud();
  ConvergedHud* CreateConvergedHud();

  // The character of a slot 0-7 from its body and head objects (a missing
  // head name gives none); the body, or null when it is not a clickable of
  // the room.
  Clickable* AddCharacter(int slot, const std::string& bodyName, const char* headName, const std::string& animPosName,
                          CharacterOptions options);
  void RegisterCharacterName(int slot, const std::string& name);
  bool LoadConversations(const std::string& resourceName);
  void PlayConversation(int id);
  void QueueLine(int slot, const std::string& speechResource, int cueId);
  void StartDialogue(Mouth mouth, DialogueControl control);
  void StopDialogue(DialogueEnd end);
  void PlayEntrance(int slot);
  void SwimOutToNode(int slot, int direction, SwimOutStart start);
  void EnableExit(int direction);
  void DisableExit(int direction);
  bool IsExitHotspot(const GenericObject* object) const;
  bool HasEntranceFromPrevious() const;
  void CharacterTalk(int slot, LipSyncSound* sound, Mouth mouth) override;
  void CharacterStopTalking(int slot, AfterTalking after);
  void CharacterIdle(int slot);
  // The character plays a special sequence, offset by (dx, dy) from its base
  // position; SpecialEnded and SpecialLooped follow.
  void CharacterPlaySpecial(int slot, SpecialSequence sequence, int dx = 0, int dy = 0);
  void SetCharacterOffset(int slot, float x, float y);
  void StartCharacterBobbing(int slot);
  bool IsCharacterIdle(int slot) const;
  bool IsCharacterTalking(int slot) const;
  bool IsCharacterSwimmingOut(int slot) const;
  // The wait cursor without input (unless the game is paused), and back.
  void BeginScriptedSequence() override;
  void EndScriptedSequence() override;
  bool IsReplayMode() const;
  bool CameFromSignIn() const;
  void AskQuit() override;
  void AskReplay() override;
  void CloseYesNo();
  void PlayStoryMovie(int index);
  // The voiced, captioned line of a cue ("ZORB_<cue>", caption id = cue).
  CCSound* CreateSpeech(int cueId);
  // CreateSpeech, played once from the start.
  CCSound* Speak(int cueId);

  // The node's sounds and captions (GameNode's), as the dialogue and the HUD
  // reach them through their doors.
  GameSound* GetSound(const std::string& name, const std::string& resource,
                      SoundStorage storage = SoundStorage::kMemory) override;
  CCSound* GetCaptionedSound(const std::string& name, const std::string& resource, int captionId,
                             SoundStorage storage = SoundStorage::kMemory) override;
  LipSyncSound* GetLipSyncSound(const std::string& name, const std::string& resource, int captionId,
                                SoundStorage storage = SoundStorage::kMemory) override;
  bool ReleaseSound(GameSound* sound) override;
  bool LoadCaptions(const std::string& resourceName) override;

  CharacterAnimator* GetAnimator(int slot) const;
  DialoguePlayer* GetDialoguePlayer() const override { return dialoguePlayer_.get(); }
  ConversationData* GetConversations() const { return conversations_.get(); }
  const EntranceList& GetEntrances() const { return entrances_; }
  const ExitList& GetExits() const { return exits_; }
  YesNoDialog* GetYesNoDialog() const { return yesNoDialog_.get(); }
  bool IsYesNoShowing() const { return yesNoShowing_; }
  bool IsQuitQuestionPending() const { return quitQuestionPending_; }
  bool IsReplayQuestionPending() const { return replayQuestionPending_; }
  int GetEscapeTarget() const { return escapeTarget_; }
  void SetEscapeTarget(int node) { escapeTarget_ = node; }
  const std::string& GetDatabase() const { return database_; }
  // The room data file LoadRoomData read (its tuning keys live there).
  const std::string& GetDataFile() const { return dataFile_; }

 protected:
  const char* GetKindName() const override { return "Room"; }
  // An object of the room by name, of the kind asked for; fatal ("Room
  // <name> has no object '<object>'") when the room has none.
  template <typename T = GenericObject>
  T* Require(const char* name) const {
    T* found = dynamic_cast<T*>(FindObject(name));
    if (!found) MissingObject(name);
    return found;
  }
  [[noreturn]] void MissingObject(const char* name) const;
  // One draw of the game's random generator, 0 to Qel::Random::kMax.
  static int Rand();
  // Shows the yes/no dialog with a voiced, captioned question; the answer
  // reaches OnAnswer.
  void AskQuestion(int cue);

 private:
  void EnsureDialogue();
  void DeliverArrivals();

  int nodeId_;  // the node the room was built as
  std::array<std::unique_ptr<CharacterAnimator>, kSlotCount> animators_;
  std::unique_ptr<DialoguePlayer> dialoguePlayer_;
  std::unique_ptr<ConversationData> conversations_;
  EntranceList entrances_;
  ExitList exits_;
  std::unique_ptr<Hud> roomHud_;
  int escapeTarget_ = Node::kSignIn;
  bool quitQuestionPending_ = false;
  bool replayQuestionPending_ = false;
  std::unique_ptr<YesNoDialog> yesNoDialog_;
  bool yesNoShowing_ = false;
  bool savedCaptions_;
  std::string database_;
  std::string dataFile_;
  // Bodies whose CharacterArrived waits for the next update.
  std::vector<GenericObject*> pendingArrivals_;
};
