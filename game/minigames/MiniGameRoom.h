#pragma once
// The base of every mini-game room. A mini-game is reached in the story
// through the room that leads into it, and started again from the replay
// screen (node 3); it runs in replay mode when the previous node is 3, and
// then changes no story state (RoomNode::Enter does not record it as the
// thread's last room, and a win unlocks and flags nothing).
//
// MiniGameRoom does what every mini-game shares, so a game writes only its
// rules:
//
//   RoomTiki::RoomTiki() : MiniGameRoom({ReplayProgress::kTikiPattern, &ProgressState::tikiGameWon, Thread::kTank,
//                                        Node::kVolcano}) {}
//   void RoomTiki::Enter() {
//     EnterMiniGame("Tiki", "Tiki");             // name, database, Objs, Data, CC
//     speed_ = TuningInt("speed", 4, 1, 10);     // a key with a built-in default, and its range
//     rounds_ = RequireTuningInt("rounds", 1, 99);  // a key the data must hold
//     if (IsReplayMode()) level_ = MakeNumberDisplay("level", "levelbg", 2, 8, 6);
//   }
//   void RoomTiki::Leave() { LeaveMiniGame(); }
//   void RoomTiki::OnGameClicked(GenericObject* object) { ... WinInStory(); AskPlayAgain(kAgainCue); }
//   void RoomTiki::OnPlayAgain() { ... a new round }
//
// The room's object file holds the buttons "exitbut" and "replaybut" (data
// without them ends the game with "Room <name> has no object '<object>'"); a
// game the replay screen does not offer needs no "replaybut".
// Story mode hides "replaybut", replay mode hides "exitbut". "exitbut" goes
// back into the story: the thread's came-from node becomes this room, and
// the room that leads into the game is asked for. "replaybut", and Escape in
// replay mode, return to the replay screen. The game's own yes/no question
// (AskPlayAgain) is answered after the HUD's quit and replay questions had
// their turn: yes reaches OnPlayAgain, no leaves (LeaveGame).
//
// Tuning lives in keys of the room's data file ("key = value", read lower
// case); a key without a built-in default must be in the data, or the game
// ends with "Room <name>: <data file> has no key '<key>'". Every number is
// read within the range the game can play with; one outside ends the game
// with "Room <name>: <data file> key '<key>' must lie between ...", and so
// does any value a game finds it cannot use (BadTuning).

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "QelSDK/src/geometry/Point.h"
#include "game/framework/hud/NumberDisplay.h"
#include "game/framework/nodes/RoomNode.h"
#include "game/framework/nodes/StateName.h"
#include "game/framework/story/ProgressState.h"

class GameButton;
class SpriteObject;

class MiniGameRoom : public RoomNode {
 public:
  // The replay index of a game played in the story only.
  static constexpr int kNotOnReplayScreen = -1;

  // What tells one mini-game from another to the shared part.
  struct Identity {
    // The game's index in the replay progress; kNotOnReplayScreen for a game
    // the replay screen does not offer.
    int replayIndex;
    // The story flag a story win sets; null for none.
    uint8_t ProgressState::*winFlag;
    // The story thread the game belongs to (1 ocean, 2 tank, 3 converged).
    int thread;
    // The story room that leads into the game, where "exitbut" goes.
    int leadInNode;
  };

  explicit MiniGameRoom(const Identity& identity);
  ~MiniGameRoom() override;

  // Tuning keys; entrance and exit lines go on to RoomNode.
  void OnTxtLine(const char* key, const char* value) override;
  void OnObjectClicked(GenericObject* object) override;
  // The HUD's quit and replay questions first, then the game's own.
  bool OnAnswer(bool yes) override;
  int GetStoryThread() override { return identity_.thread; }

  const Identity& GetIdentity() const { return identity_; }
  GenericObject* GetExitButton() const { return exitButton_; }
  GenericObject* GetReplayButton() const { return replayButton_; }
  bool IsPlayAgainPending() const { return playAgainPending_; }
  // The game's script state (for the driver and tests); -1 for a game
  // without one.
  virtual int GetGameState() const { return -1; }
  // The names of the game's states, for the driver's scripts (none unless the
  // game names them).
  virtual std::span<const StateName> GetStateNames() const { return {}; }

  bool HasTuning(const std::string& key) const;
  // A tuning key as a number (decimal or "0x" hexadecimal) within [min,
  // max], or the default when the data has no such key; a number outside
  // the range is fatal.
  int TuningInt(const std::string& key, int fallback, int min, int max) const;
  float TuningFloat(const std::string& key, float fallback, float min, float max) const;
  // Two numbers (x, y), each within [min, max].
  Qel::Point TuningPoint(const std::string& key, Qel::Point fallback, int min, int max) const;
  // A tuning key without a default: fatal when the data lacks it.
  int RequireTuningInt(const std::string& key, int min, int max) const;
  float RequireTuningFloat(const std::string& key, float min, float max) const;
  // The numbers of a tuning key's value, all of them, each within [min, max]:
  // fatal when the data lacks the key or the value holds fewer than `count`.
  std::vector<int> RequireTuningInts(const std::string& key, size_t count, int min, int max) const;
  // The text of a tuning key without a default (a list of values for a
  // game to read itself): fatal when the data lacks it.
  const std::string& RequireTuningText(const std::string& key) const;
  // Ends the game with "Room <name>: <data file> key '<key>' <what>" for a
  // key whose value the game cannot play with.
  [[noreturn]] void BadTuning(const std::string& key, const std::string& what) const;

  // A story win: the game is unlocked on the replay screen and its story
  // flag set. Nothing in replay mode.
  void WinInStory();
  // Leaves the game: to the replay screen in replay mode, else back into
  // the story as the exit button does.
  void LeaveGame();
  // The exit button's way: the thread's came-from node becomes this room and
  // the lead-in room is asked for.
  void ReturnToStory();
  // The game's own question (play again?), voiced and captioned by a cue.
  void AskPlayAgain(int cue);

 protected:
  // Set-up: the name, RoomNode::Enter, the database, "<name>Objs",
  // "<name>Data", "<name>CC" (unless the game has no captions), then the exit
  // and replay buttons as the mode wants them.
  enum class CaptionFile { kLoaded, kNone };
  void EnterMiniGame(const std::string& name, const std::string& database,
                     CaptionFile captionFile = CaptionFile::kLoaded);
  // The same with a caption file of another name.
  void EnterMiniGameWithCaptions(const std::string& name, const std::string& database, const std::string& captions);
  // EnterMiniGame for a game whose files are named otherwise: the object
  // file, the data file and the captions by their own names.
  void EnterMiniGameFiles(const std::string& name, const std::string& database, const std::string& objects,
                          const std::string& data, const std::string& captions);
  // The first half of it for a game that makes its own objects before its
  // data is read: the name, RoomNode::Enter, the database, the object file
  // and the buttons. The room then reads its data with LoadRoomData.
  void MountMiniGame(const std::string& name, const std::string& database, const std::string& objects);
  // Deletes the number displays the room made, then the database and
  // RoomNode::Leave.
  void LeaveMiniGame();
  // Fatal (a line naming the sprite file and how many sequences it has, then
  // "Room <name>: object '<object>' has no sequence <n>") when the object's
  // sprite lacks a sequence the game's rules wait on.
  void RequireSequence(const SpriteObject* object, int sequence) const;
  // A number display the room owns until it leaves.
  NumberDisplay* MakeNumberDisplay(const std::string& label, const char* background, int digits, int offsetX,
                                   int offsetY);

  // The game's hooks.
  // A click that is not on the exit or replay button, nor an answer.
  virtual void OnGameClicked(GenericObject* /*object*/) {}
  // Yes to the game's own question.
  virtual void OnPlayAgain() {}

 private:
  void ShowButtonsByMode();
  [[noreturn]] void MissingKey(const std::string& key) const;
  // `read` (ValueTokenizer&) -> T over the key's value, or the fallback
  // without the key; a value it refuses ends the game (BadTuning).
  template <typename T, typename Read>
  T ReadTuning(const std::string& key, T fallback, Read read) const;
  const std::string* FindTuning(const std::string& key) const;

  Identity identity_;
  // The database MountMiniGame added.
  std::string mountedDatabase_;
  GenericObject* exitButton_ = nullptr;
  GenericObject* replayButton_ = nullptr;
  bool playAgainPending_ = false;
  std::map<std::string, std::string> tuning_;
  std::vector<std::unique_ptr<NumberDisplay>> displays_;
};
