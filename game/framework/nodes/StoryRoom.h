#pragma once
// The shape every story room follows. A story room is a script over one
// integer state: it is set up in Enter, starts on its first frame, and from
// then on only reacts to events, each reaction testing the state and the
// object or sound it is given, doing one step and setting the next state.
//
// StoryRoom takes the RoomNode slots every story room overrides, does the
// shared steps there and hands the room's own part to the script hooks below
// (each does nothing unless the room overrides it). The RoomNode version of a
// slot runs after the hook, so a room writes only its script:
//
//   void RoomPufka::Enter() {
//     EnterStoryRoom("Pufka", {"Pufka"});         // name, databases, Objs, Data, CC
//     tuli_ = AddStoryCharacter(0, "tuli", "tulihead", "", {.leavesByExits = true, .bobs = true});
//     hud_ = CreateTuliHud();
//     ArmSwitchFlash();
//     RegisterCharacterName(0, "tuli");
//     LoadConversations("PufkaConv");
//     PlayRoomMusic("Pufka_music");
//   }
//   void RoomPufka::Leave() { LeaveStoryRoom(); }
//   void RoomPufka::OnFirstFrame() { StartAmbient("tankAmbient"); ... }
//   void RoomPufka::OnDialogueFinished() { if (state_ == kTalking) ... }
//   void RoomPufka::OnSkip() { ... the state the running step would reach }
//
// Objects a room script relies on are looked up with Require, and characters
// added with AddStoryCharacter: data that lacks one ends the game with a fatal
// error naming it, instead of a script running on a missing object. Objects
// the room builds itself (CreateOwnObject) are removed and deleted when it
// leaves.
//
// Speech: SaySpeech plays a captioned voice cue ("ZORB_<cue>") as the room's
// current speech, whose end reaches OnSpeechEnded; QueueCue and StartLines
// play lip-synced lines of the characters through the dialogue player, and
// Converse a conversation of the room's "Conv" file; their end reaches
// OnDialogueFinished. A voice that is missing plays "placeholder", so every
// line ends.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/framework/nodes/RoomNode.h"
#include "game/framework/nodes/StateName.h"
#include "game/framework/shell/FatalError.h"

class BaseHud;
class GameTimer;

class StoryRoom : public RoomNode {
 public:
  // The interval of the switch button's flash in the rooms that arm it.
  static constexpr int kSwitchFlashMs = 30000;
  // The shorter interval of the rooms that remind the player of the other
  // hero more often (after a scene that points at the switch).
  static constexpr int kSwitchReminderMs = 10000;

  StoryRoom();
  ~StoryRoom() override;

  void Update() override;
  void OnChar(int keyCode) override;
  void OnSoundFinished(GameSound* sound) override;
  void OnMovieEnd(const char* movieName) override;
  void OnTimer(GameTimer* timer) override;
  void OnObjectClicked(GenericObject* object) override;
  void OnSequenceLoop(GenericObject* object) override;
  void OnSequenceEnd(GenericObject* object) override;
  void OnCustomEvent(int code, std::intptr_t data) override;

  // The script's state (for the driver and tests).
  int GetState() const { return state_; }
  // The names of the script's states, for the driver's scripts (none unless
  // the room names them).
  virtual std::span<const StateName> GetStateNames() const { return {}; }
  // The cue of the current speech while it plays, else 0.
  int GetSpeechCue();
  BaseHud* GetStoryHud() const;

 protected:
  // The script hooks.
  // The first update: entrance, or the state the records call for.
  virtual void OnFirstFrame() {}
  // Every update after the first-frame step, before RoomNode::Update.
  virtual void OnFrame() {}
  // Space: skip the running step to the state it would have reached.
  virtual void OnSkip() {}
  virtual void OnCharacterArrived(GenericObject* /*body*/) {}
  virtual void OnSpecialEnded(GenericObject* /*body*/) {}
  virtual void OnSpecialLooped(GenericObject* /*body*/) {}
  virtual void OnDialogueFinished() {}
  // The current speech (SaySpeech) ended.
  virtual void OnSpeechEnded() {}
  // Any other sound of the node ended.
  virtual void OnOtherSoundEnded(GameSound* /*sound*/) {}
  // A click on an object of the room that is not an exit area; the room's
  // characters leave through an exit area after OnExitClicked.
  virtual void OnClicked(GenericObject* /*object*/) {}
  virtual void OnExitClicked(GenericObject* /*hotspot*/) {}
  virtual void OnObjectSequenceEnded(GenericObject* /*object*/) {}
  virtual void OnObjectSequenceLooped(GenericObject* /*object*/) {}
  virtual void OnTimerFired(GameTimer* /*timer*/) {}
  // After GameNode::OnMovieEnd: the scene shows again.
  virtual void OnStoryMovieEnded(const char* /*movieName*/) {}

  // Set-up: RoomNode::Enter, the name, the databases (mounted in this order,
  // so the last is searched first), the object file "<name>Objs", the data
  // file "<name>Data" (unless the room has none: no entrances, exits or
  // keys of its own) and the captions "<name>CC".
  enum class DataFile { kLoaded, kNone };
  void EnterStoryRoom(const std::string& name, std::initializer_list<const char*> databases,
                      DataFile dataFile = DataFile::kLoaded);
  // The first steps of EnterStoryRoom alone (RoomNode::Enter, the name, the
  // databases, the object file "<name>Objs" or the one named), for a room
  // without data, captions or conversations.
  void MountStoryRoom(const std::string& name, std::initializer_list<const char*> databases,
                      const std::string& objects = std::string());
  // EnterStoryRoom for a room whose files are named otherwise: the object
  // file, the data file and the captions by their own names (the objects
  // first, then the data and captions).
  void EnterStoryRoomFiles(const std::string& name, std::initializer_list<const char*> databases,
                           const std::string& objects, const std::string& data, const std::string& captions);
  // Deletes the objects the room made, unmounts its databases, then
  // RoomNode::Leave.
  void LeaveStoryRoom();
  // RoomNode::AddCharacter, fatal when the body is not a clickable object of
  // the room.
  Clickable* AddStoryCharacter(int slot, const std::string& body, const char* head, const std::string& animPos,
                               CharacterOptions options);
  // Makes an object of the room's own (a character, a head...), gives it its
  // depth, adds it to the node and hides it when asked. The room owns it
  // until it leaves.
  enum class Visibility { kShown, kHidden };
  template <typename T>
  T* CreateOwnObject(const std::string& name, const std::string& sprite, int z, Visibility visibility) {
    auto made = std::make_unique<T>(name, sprite);
    T* object = made.get();
    AdoptOwnObject(std::move(made), z, visibility == Visibility::kHidden);
    return object;
  }
  // The switch button flashes every 30 s while the story wants the other
  // hero: in ocean rooms once the turtles are reached and the filter is not
  // jammed, in tank rooms while it is jammed.
  void ArmSwitchFlash();
  // Queues the cue alone and lets the current music fade into it.
  void PlayRoomMusic(const std::string& cue);
  // The looping ambient sound "ambientSound" from the start.
  void StartAmbient(const std::string& resource);
  // A new timer, stopped.
  GameTimer* MakeTimer(const std::string& name, int intervalMs);

  // The captioned voice cue as the current speech, played once.
  void SaySpeech(int cue);
  // A sound played once from the start; nothing for null.
  static void PlaySoundOnce(GameSound* sound);
  // The room's sound `name` of `resource` (made on first use), played once
  // from the start.
  GameSound* PlaySoundOnce(const std::string& name, const std::string& resource);
  // Stops the current speech (its end is not waited for).
  void StopSpeech();
  bool IsCurrentSpeech(const GameSound* sound) const;
  // A lip-synced line of cue `cue` for the character of `slot`; StartLines
  // plays what is queued.
  void QueueCue(int slot, int cue);
  void StartLines(Mouth mouth = Mouth::kNormal, DialogueControl control = DialogueControl::kPlayer);
  // A conversation of the room's "Conv" file, started.
  void Converse(int id, Mouth mouth, DialogueControl control);
  // Shows or hides an object of the room; nothing for null.
  static void SetShown(GenericObject* object, bool shown);
  // Jumps a sprite object to the last frame of its current sequence.
  static void JumpToLastFrame(GenericObject* object);
  // Plays a sequence of a sprite object; nothing for other objects.
  static void PlaySequence(GenericObject* object, int sequence);
  // Enables or disables a clickable object; nothing for other objects.
  static void SetEnabled(GenericObject* object, bool enabled);
  // The current frame of a sprite object; -1 for other objects.
  static int CurrentFrame(GenericObject* object);
  // From now on the sequence ends of the room's objects reach only the
  // room's script, not the character animators (a room that plays its
  // characters' sequences itself and follows them alone).
  void KeepSequenceEndsFromCharacters() { sequenceEnds_ = SequenceEndOrder::kScriptOnly; }
  // From now on the character animators see a sequence end before the
  // room's script does (a room that reacts to what they made of it).
  void PassSequenceEndsToCharactersFirst() { sequenceEnds_ = SequenceEndOrder::kCharactersFirst; }

  int state_ = 0;

 private:
  void AdoptOwnObject(std::unique_ptr<GenericObject> object, int z, bool hidden);
  void DeleteOwnObjects();

  bool firstUpdate_ = true;
  // Who hears a sequence end of the room's objects, and in which order.
  enum class SequenceEndOrder { kScriptFirst, kCharactersFirst, kScriptOnly };
  SequenceEndOrder sequenceEnds_ = SequenceEndOrder::kScriptFirst;
  std::string speechName_;
  std::vector<std::string> databases_;
  std::vector<std::unique_ptr<GenericObject>> ownObjects_;
};
