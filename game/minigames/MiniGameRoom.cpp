/*
 * Runs the shared life of a mini-game room, from loading its files to leaving for another node.
 * Entry empties tuning_ before the data file's lines arrive through OnTxtLine, so a game can read
 * its keys only once its data is loaded. Clicks come in at OnObjectClicked, where an open
 * question, the two buttons and the exit hotspots take their turn before the game's own hook. The
 * numeric tuning readers go through ReadTuning, which turns a refused value into a fatal message
 * naming the key.
 */
#include "game/minigames/MiniGameRoom.h"

#include <cstdlib>

#include "base/DataValueError.h"
#include "game/framework/hud/YesNoDialog.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/framework/textdata/ValueTokenizer.h"

MiniGameRoom::MiniGameRoom(const Identity& identity) : identity_(identity) {}

MiniGameRoom::~MiniGameRoom() = default;

// Stores each line that has both a key and a value, whether or not RoomNode also uses it; a
// repeated key keeps its last value.
void MiniGameRoom::OnTxtLine(const char* key, const char* value) {
  if (key && value) tuning_[key] = value;
  RoomNode::OnTxtLine(key, value);
}

void MiniGameRoom::EnterMiniGame(const std::string& name, const std::string& database, CaptionFile captionFile) {
  EnterMiniGameWithCaptions(name, database, captionFile == CaptionFile::kLoaded ? name + "CC" : std::string());
}

void MiniGameRoom::EnterMiniGameWithCaptions(const std::string& name, const std::string& database,
                                             const std::string& captions) {
  EnterMiniGameFiles(name, database, name + "Objs", name + "Data", captions);
}

void MiniGameRoom::EnterMiniGameFiles(const std::string& name, const std::string& database, const std::string& objects,
                                      const std::string& data, const std::string& captions) {
  // Must come before the files are loaded: clearing afterwards would throw away the keys just
  // read, and not clearing would leave keys of an earlier visit in place of the defaults.
  tuning_.clear();
  playAgainPending_ = false;
  EnterRoomFiles(name, database, objects, data, captions);
  // Looks the buttons up by name, so it has to follow the loading of the object file.
  ShowButtonsByMode();
}

void MiniGameRoom::MountMiniGame(const std::string& name, const std::string& database, const std::string& objects) {
  tuning_.clear();
  playAgainPending_ = false;
  SetName(name);
  RoomNode::Enter();
  // Remembered so that LeaveMiniGame can unmount it; rooms entered through EnterMiniGameFiles
  // leave this empty and skip that step.
  mountedDatabase_ = database;
  MountDatabase(mountedDatabase_);
  LoadObjects(objects);
  ShowButtonsByMode();
}

void MiniGameRoom::ShowButtonsByMode() {
  exitButton_ = Require("exitbut");
  // A game the replay screen does not offer is played in the story only and
  // needs no replay button.
  replayButton_ = identity_.replayIndex >= 0 ? Require("replaybut") : FindObject("replaybut");
  // Without a replay button the exit button stays visible in either mode, or the player would have
  // no button to leave by.
  if (!replayButton_) {
    exitButton_->Show();
  } else if (IsReplayMode()) {
    exitButton_->Hide();
    replayButton_->Show();
  } else {
    replayButton_->Hide();
    exitButton_->Show();
  }
}

// Drops the displays and the button pointers before LeaveRoom, so that none of them outlives the
// room's objects.
void MiniGameRoom::LeaveMiniGame() {
  displays_.clear();
  exitButton_ = nullptr;
  replayButton_ = nullptr;
  playAgainPending_ = false;
  if (!mountedDatabase_.empty()) UnmountDatabase(mountedDatabase_);
  mountedDatabase_.clear();
  LeaveRoom();
}

// The returned pointer stays valid while more displays are added, because the vector moves only
// the owning pointers; it dies in LeaveMiniGame.
NumberDisplay* MiniGameRoom::MakeNumberDisplay(const std::string& label, const char* background, int digits,
                                               int offsetX, int offsetY) {
  displays_.push_back(std::make_unique<NumberDisplay>(label, background, digits, offsetX, offsetY, this));
  return displays_.back().get();
}

// A null object, an object without a sprite and a negative sequence all count as a missing
// sequence and end the game.
void MiniGameRoom::RequireSequence(const SpriteObject* object, int sequence) const {
  const Qel::Sprite* sprite = object ? object->GetSprite() : nullptr;
  if (sprite && sequence >= 0 && sprite->GetAnimation(sequence)) return;
  const std::string file = object ? object->DescribeSpriteFile() + "\n" : std::string();
  FatalError::Throw("%sRoom %s: object '%s' has no sequence %d", file.c_str(), GetName().c_str(),
                    object ? object->GetName().c_str() : "", sequence);
}

// While a question is open, no click reaches the buttons or the game. The game's own question is
// answered here only when neither HUD question is pending; otherwise RoomNode handles the click.
void MiniGameRoom::OnObjectClicked(GenericObject* object) {
  if (IsYesNoShowing()) {
    if (playAgainPending_ && !IsQuitQuestionPending() && !IsReplayQuestionPending()) {
      // Closed before the answer acts, so that the game may ask again.
      const bool yes = GetYesNoDialog() && GetYesNoDialog()->IsYes(object);
      CloseYesNo();
      OnAnswer(yes);
      return;
    }
    RoomNode::OnObjectClicked(object);
    return;
  }
  if (!object) return;
  if (object == exitButton_) {
    ReturnToStory();
    return;
  }
  if (object == replayButton_) {
    GetNodeManager().RequestNode(Node::kReplay);
    return;
  }
  if (IsExitHotspot(object)) {
    RoomNode::OnObjectClicked(object);
    return;
  }
  OnGameClicked(object);
}

bool MiniGameRoom::OnAnswer(bool yes) {
  if (RoomNode::OnAnswer(yes)) return true;
  if (!playAgainPending_) return false;
  // Cleared before the hook runs, because OnPlayAgain may ask again and set it anew; clearing it
  // afterwards would lose that new question.
  playAgainPending_ = false;
  if (yes) {
    OnPlayAgain();
  } else {
    LeaveGame();
  }
  return true;
}

void MiniGameRoom::AskPlayAgain(int cue) {
  // Ignored while another question is open, so playAgainPending_ is not set for a dialog that asks
  // something else.
  if (IsYesNoShowing()) return;
  playAgainPending_ = true;
  AskQuestion(cue);
}

void MiniGameRoom::WinInStory() {
  if (IsReplayMode()) return;
  if (identity_.replayIndex >= 0) GetReplayProgress().UnlockGame(identity_.replayIndex);
  // The flag is a pointer to a member of the progress state, so one line serves every game; a null
  // one must not be applied, hence the test.
  if (identity_.winFlag) GetProgressState().*identity_.winFlag = 1;
}

void MiniGameRoom::LeaveGame() {
  if (IsReplayMode()) {
    GetNodeManager().RequestNode(Node::kReplay);
  } else {
    ReturnToStory();
  }
}

void MiniGameRoom::ReturnToStory() {
  NodeManager& nodes = GetNodeManager();
  // The current id is read before the new node is requested, while it still names this room.
  GetProgressState().RecordCameFrom(CameFrom::kCurrentThread, nodes.GetCurrentId());
  nodes.RequestNode(identity_.leadInNode);
}

const std::string* MiniGameRoom::FindTuning(const std::string& key) const {
  const auto found = tuning_.find(key);
  return found == tuning_.end() ? nullptr : &found->second;
}

bool MiniGameRoom::HasTuning(const std::string& key) const { return FindTuning(key) != nullptr; }

// Returns the fallback as it is, without a range check. Only DataValueError is caught, and
// BadTuning does not return, so no value is needed after the catch.
template <typename T, typename Read>
T MiniGameRoom::ReadTuning(const std::string& key, T fallback, Read read) const {
  const std::string* value = FindTuning(key);
  if (!value) return fallback;
  try {
    ValueTokenizer tokens(*value);
    return read(tokens);
  } catch (const Qel::DataValueError& error) {
    BadTuning(key, error.GetProblem());
  }
}

// With a range of 1 to 10, "4" gives 4 and "12" ends the game. A value without a number reads as
// 0, which is fatal here too, but passes when the range includes 0.
int MiniGameRoom::TuningInt(const std::string& key, int fallback, int min, int max) const {
  return ReadTuning(key, fallback, [&](ValueTokenizer& tokens) { return tokens.RequireInt(key.c_str(), min, max); });
}

float MiniGameRoom::TuningFloat(const std::string& key, float fallback, float min, float max) const {
  return ReadTuning(key, fallback, [&](ValueTokenizer& tokens) { return tokens.RequireFloat(key.c_str(), min, max); });
}

Qel::Point MiniGameRoom::TuningPoint(const std::string& key, Qel::Point fallback, int min, int max) const {
  return ReadTuning(key, fallback, [&](ValueTokenizer& tokens) { return tokens.RequirePoint(key.c_str(), min, max); });
}

int MiniGameRoom::RequireTuningInt(const std::string& key, int min, int max) const {
  if (!HasTuning(key)) MissingKey(key);
  // The key is known to exist here, so the fallback 0 is never returned.
  return TuningInt(key, 0, min, max);
}

float MiniGameRoom::RequireTuningFloat(const std::string& key, float min, float max) const {
  if (!HasTuning(key)) MissingKey(key);
  return TuningFloat(key, 0.0f, min, max);
}

std::vector<int> MiniGameRoom::RequireTuningInts(const std::string& key, size_t count, int min, int max) const {
  if (!HasTuning(key)) MissingKey(key);
  return ReadTuning(key, std::vector<int>(), [&](ValueTokenizer& tokens) {
    // The count is a minimum: with 3, "10, 20" is refused and "1 2 3 4" gives four numbers.
    // Checking first matters, as a missing token would otherwise read as 0.
    if (tokens.TokenCount() < count) throw Qel::DataValueError(key, "needs " + std::to_string(count) + " values");
    std::vector<int> numbers;
    while (tokens.Remaining() > 0) numbers.push_back(tokens.RequireInt(key.c_str(), min, max));
    return numbers;
  });
}

// The reference points into tuning_, so it must not be kept past the next entry, which clears the
// map.
const std::string& MiniGameRoom::RequireTuningText(const std::string& key) const {
  const std::string* value = FindTuning(key);
  if (!value) MissingKey(key);
  return *value;
}

void MiniGameRoom::BadTuning(const std::string& key, const std::string& what) const {
  FailOnData(GetDataFile(), key, what);
}

// Puts the description of a missing data file, if there is one, on a line of its own before the
// message about the key.
void MiniGameRoom::MissingKey(const std::string& key) const {
  // A data file no database holds (of another language, say) is the likely cause.
  const std::string missing = DescribeMissingDataFile(GetDataFile());
  FatalError::Throw("%s%sRoom %s: %s has no key '%s'", missing.c_str(), missing.empty() ? "" : "\n", GetName().c_str(),
                    GetDataFile().c_str(), key.c_str());
}
