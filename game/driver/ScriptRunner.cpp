/*
 * Plays a scenario text against one GameDriver that lives for the whole run. Run splits each line
 * into words, Execute matches them against a chain of command patterns and answers whether the
 * command held, and Fail logs and counts those that did not. Besides the driver, the commands
 * reach straight into the game's global managers (nodes, progress, inventory, music, movies).
 * Story progress and room records are read and changed by field name, by sending them through the
 * save-file writer and reader. Several patterns share their first words, so the order of the
 * branches in Execute matters.
 */
#include "game/driver/ScriptRunner.h"

#include <filesystem>
#include <ostream>
#include <sstream>

#include "game/framework/hud/BaseHud.h"
#include "game/framework/dialogue/DialoguePlayer.h"
#include "game/driver/GameDriver.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/NodeNames.h"
#include "game/framework/shell/MainApp.h"
#include "game/minigames/MiniGameRoom.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/hud/Overlay.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/framework/nodes/RoomNode.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/story/SaveFileReader.h"
#include "game/framework/story/SaveFileWriter.h"
#include "game/framework/story/SaveGameLayout.h"
#include "game/framework/nodes/StoryRoom.h"
#include "game/minigames/MiniGameRoom.h"
#include "game/framework/nodes/ExitDirection.h"
#include "game/framework/nodes/ExitLink.h"
#include "game/driver/TestMiniGame.h"
#include "game/driver/TestRoom.h"
#include "game/framework/objects/TextObject.h"

namespace {

// Base 0 makes stoi accept decimal, 0x hex and leading-zero octal, so "010" gives 8. The whole
// word must be used up: "12x" returns false, although `out` already holds 12 by then. Text without
// a number, or one too large for int, throws and leaves `out` as it was.
bool ToInt(const std::string& text, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(text, &used, 0);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

// A number is taken as the id itself, so only text that ToInt rejects is looked up as a node name.
int NodeOf(const std::string& text) {
  int id = 0;
  if (ToInt(text, id)) return id;
  return NodeStringToID(text.c_str());
}

// The mask drops the top byte and the format pads to six digits: 0xFF00A0FF becomes "00A0FF", the
// notation "expect pixel" takes.
std::string Hex(uint32_t rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", rgb & 0xFFFFFF);
  return text;
}

}  // namespace

// Only counts and logs; whether the script goes on is decided in Run.
void ScriptRunner::Fail(int line, const std::string& text) {
  ++failures_;
  log_ << "line " << line << ": FAILED: " << text << "\n";
}

bool ScriptRunner::Run(const std::string& scriptText, const std::string& outputFolder) {
  QelTest::GameDriver game;
  std::istringstream lines(scriptText);
  std::string line;
  bool stop = false;
  // The line number and skip reason start afresh here, while the failure and command counters keep
  // adding up if one runner plays several scripts.
  line_ = 0;
  skipped_.clear();
  while (!stop && std::getline(lines, line)) {
    ++line_;
    // The word split treats a carriage return as white space anyway; removing it here keeps it out
    // of the line that Fail logs.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream split(line);
    std::vector<std::string> words;
    for (std::string word; split >> word;) words.push_back(word);
    // The empty test must come first, since words[0] does not exist on a blank line. "#" counts
    // only at the start of the first word; later in a line it is an ordinary word and changes the
    // word count the patterns check.
    if (words.empty() || words[0][0] == '#') continue;
    ++commands_;
    if (!Execute(game, words, outputFolder, stop)) Fail(line_, line);
    // Checked after each command, whatever its result, because a broken game makes the remaining
    // commands meaningless. A command that fails and also breaks the game is counted twice for its
    // line.
    if (game.Failed()) {
      Fail(line_, "the game failed: " + game.GetFailure());
      break;
    }
  }
  // Reached from each way out of the loop: end of text, "quit", a skip or a failed game.
  game.Stop();
  return failures_ == 0;
}

namespace {

// Null when there is no current node or when it is another kind of node, so callers must test the
// result.
RoomNode* CurrentRoom() { return dynamic_cast<RoomNode*>(GetNodeManager().GetNode()); }

// The caption on screen (the open overlay's, else the node's); "" when none
// shows.
std::string ShownCaption() {
  GameNode* node = GetNodeManager().GetNode();
  if (!node) return "";
  // An open overlay hides the node's caption from this lookup even when the overlay has no caption
  // itself; the result is then "".
  TextObject* text = node->GetOverlay() ? node->GetOverlay()->GetCaptionText() : node->GetCaptionText();
  return text && text->IsShown() ? text->GetText() : "";
}

// A story-progress field by the name the save file gives it.
bool ProgressField(const std::string& name, int& value) {
  SaveFileWriter fields;
  // Saving into a throwaway writer yields the fields with their names, so no separate table of
  // names has to be kept in step with ProgressState.
  GetProgressState().Save(fields);
  for (const SaveFileWriter::Field& field : fields.GetFields()) {
    // Fields may have been written without a name, and comparing a std::string with a null pointer
    // is undefined.
    if (field.name && name == field.name) {
      value = field.value;
      return true;
    }
  }
  return false;
}

StoryRoom* CurrentStoryRoom() { return dynamic_cast<StoryRoom*>(GetNodeManager().GetNode()); }

// The script state of the current story room or mini-game; false for other nodes.
bool CurrentScriptState(int& state) {
  if (StoryRoom* room = CurrentStoryRoom()) {
    state = room->GetState();
    return true;
  }
  if (auto* game = dynamic_cast<MiniGameRoom*>(GetNodeManager().GetNode())) {
    state = game->GetGameState();
    return true;
  }
  return false;
}

// The room record of that class name ("RoomMoonfishData"), or null.
RoomData* RecordNamed(const std::string& name) {
  // The list may contain null entries, hence the test before GetName.
  for (RoomData* record : SaveGameLayout::Records()) {
    if (record && name == record->GetName()) return record;
  }
  return nullptr;
}

// A field of what `save` writes, by its name.
template <typename Saver>
bool FieldOf(const Saver& save, const std::string& name, int& value) {
  // `save` is any callable that fills a writer, so the same search works for types without a
  // common base.
  SaveFileWriter fields;
  save(fields);
  for (const SaveFileWriter::Field& field : fields.GetFields()) {
    if (field.name && name == field.name) {
      value = field.value;
      return true;
    }
  }
  return false;
}

// The bytes `save` writes with one field changed, read back by `load`, which
// checks the field's range as a save file would; false when no field has the
// name or the value is out of range.
template <typename Saver, typename Loader>
bool SetFieldOf(const Saver& save, const Loader& load, const std::string& name, int value) {
  SaveFileWriter fields;
  save(fields);
  SaveFileWriter changed;
  bool found = false;
  // Rebuilds the whole byte stream in its original order, because the reader consumes it by
  // position. If several fields share the name, all of them take the value.
  for (const SaveFileWriter::Field& field : fields.GetFields()) {
    const bool match = field.name && name == field.name;
    found = found || match;
    const int32_t v = match ? value : field.value;
    // The width must stay as it was: a one-byte field written as an int would shift everything
    // behind it.
    if (field.width == 1) {
      changed.WriteByte(static_cast<uint8_t>(v), field.name);
    } else {
      changed.WriteInt(v, field.name);
    }
  }
  // Without this an unknown name would load the unchanged bytes and report success.
  if (!found) return false;
  SaveFileReader reader(changed.GetBytes());
  return load(reader) && reader.Ok();
}

// Puts exactly one space between words, so runs of spaces in a script line collapse. From index 2,
// {"expect", "caption", "Hello", "there"} gives "Hello there"; an index past the end gives "".
std::string Join(const std::vector<std::string>& words, size_t from) {
  std::string text;
  for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
  return text;
}

}  // namespace

// Each pattern checks the word count and the fixed words before ToInt or an index needs them, so a
// malformed command usually falls through to the final false. `a` and `b` are scratch numbers
// shared by the whole chain; a branch may rely only on what its own condition has just parsed.
bool ScriptRunner::Execute(QelTest::GameDriver& game, const std::vector<std::string>& w,
                           const std::string& outputFolder, bool& stop) {
  const std::string& c = w[0];
  const size_t n = w.size();
  int a = 0, b = 0;
  if (c == "data" && n == 2) {
    game.UseData(w[1] == "generated" ? QelTest::GameDriver::GeneratedDataFolder() : w[1]);
    return true;
  }
  if (c == "display" && n == 2 && (w[1] == "x11" || w[1] == "headless")) {
    if (w[1] == "headless") {
      game.UseHeadlessVideo();
      return true;
    }
    // A skip returns true with `stop` set: Run ends without a failure, and the non-empty reason is
    // what IsSkipped looks for.
    if (!game.UseXDisplay()) {
      skipped_ = "no X display";
      stop = true;
    }
    return true;
  }
  if (c == "require" && n == 2 && w[1] == "hardware") {
    if (!game.UsesHardwareRenderer()) {
      skipped_ = "the hardware renderer did not open";
      stop = true;
    }
    return true;
  }
  if (c == "lose" && w.size() >= 2 && w[1] == "display" && (n == 2 || (n == 3 && w[2] == "resettable"))) {
    return game.LoseDisplay(n == 3);
  }
  if (c == "restore" && n == 2 && w[1] == "display") return game.RestoreDisplay();
  if (c == "resize" && n == 3 && ToInt(w[1], a) && ToInt(w[2], b)) return game.ResizeWindow(a, b);
  if (c == "expect" && n == 2 && (w[1] == "drawn" || w[1] == "undrawn")) {
    // Compares two truth values: for "undrawn" the right side is false, so the command passes when
    // the last frame was not drawn.
    if (game.WasLastFrameDrawn() == (w[1] == "drawn")) return true;
    log_ << "  frames drawn: " << game.GetDrawnFrames() << " of " << game.GetFrameCount() << "\n";
    return false;
  }
  if (c == "option" && n == 2) {
    // Splits at the first "=", so "path=a=b" sets "path" to "a=b". A word without "=" is refused.
    const size_t eq = w[1].find('=');
    if (eq == std::string::npos) return false;
    game.SetOption(w[1].substr(0, eq), w[1].substr(eq + 1));
    return true;
  }
  if (c == "step" && n == 2 && ToInt(w[1], a)) {
    game.SetStepMs(a);
    return true;
  }
  if (c == "seed" && n == 2 && ToInt(w[1], a)) {
    game.SetSeed(static_cast<uint32_t>(a));
    return true;
  }
  if (c == "start" && n <= 2) return game.Start(n == 2 ? w[1] : "test");
  if (c == "restart" && n == 1) return game.Restart();
  if (c == "stop" && n == 1) {
    game.Stop();
    return true;
  }
  if (c == "frames" && n == 2 && ToInt(w[1], a)) return game.RunFrames(a) == a;
  if (c == "move" && n == 3 && ToInt(w[1], a) && ToInt(w[2], b)) {
    game.MoveMouse(a, b);
    return true;
  }
  if (c == "follow" && n == 2) {
    game.FollowWithMouse(w[1] == "none" ? std::string() : w[1]);
    return true;
  }
  if ((c == "click" || c == "rclick") && n == 2) return game.ClickObject(w[1], c == "click" ? 1 : 3);
  if ((c == "clickat" || c == "rclickat") && n == 3 && ToInt(w[1], a) && ToInt(w[2], b)) {
    game.Click(a, b, c == "clickat" ? 1 : 3);
    return true;
  }
  if (c == "key" && (n == 2 || (n == 3 && w[2] == "alt"))) return game.PressKey(w[1], n == 3);
  if (c == "close" && n == 1) {
    game.CloseWindow();
    return true;
  }
  if (c == "room" && n <= 2) {
    const int id = n == 2 && ToInt(w[1], a) ? a : 4;
    return game.ShowNode(id, [] { return std::make_unique<QelTest::TestRoom>(); });
  }
  if (c == "minigame" && n <= 2) {
    const int id = n == 2 && ToInt(w[1], a) ? a : 42;
    return game.ShowNode(id, [] { return std::make_unique<QelTest::TestMiniGame>(); });
  }
  if (c == "set" && n == 4 && w[1] == "replay" && (w[2] == "game" || w[2] == "movie") && ToInt(w[3], a)) {
    const int count = w[2] == "game" ? ReplayProgress::kGameCount : ReplayProgress::kMovieCount;
    // Valid numbers run from 0 to count - 1; anything else fails the command before it reaches
    // ReplayProgress.
    if (a < 0 || a >= count) return false;
    if (w[2] == "game") {
      GetReplayProgress().UnlockGame(a);
    } else {
      GetReplayProgress().MarkMovieSeen(a);
    }
    return true;
  }
  if (c == "expect" && n == 5 && w[1] == "replay" && ToInt(w[3], a) && (w[4] == "yes" || w[4] == "no")) {
    const ReplayProgress& replay = GetReplayProgress();
    if (w[2] == "game") return replay.IsGameUnlocked(a) == (w[4] == "yes");
    if (w[2] == "movie") return replay.IsMovieSeen(a) == (w[4] == "yes");
    return false;
  }
  if (c == "expect" && n == 4 && w[1] == "sequence" && ToInt(w[3], b)) {
    // Null both for a missing object and for one that is not a sprite; the log line shows -1 in
    // either case.
    auto* sprite = dynamic_cast<SpriteObject*>(game.FindObject(w[2]));
    if (sprite && sprite->GetSequence() == b) return true;
    log_ << "  sequence of " << w[2] << ": " << (sprite ? sprite->GetSequence() : -1) << "\n";
    return false;
  }
  if (c == "until" && n == 6 && w[1] == "sequence" && w[4] == "max" && ToInt(w[3], b) && ToInt(w[5], a)) {
    const std::string name = w[2];
    return game.RunUntil([&game, name, b] {
      // Looked up again at each test, because objects can appear or vanish while the frames run.
      auto* sprite = dynamic_cast<SpriteObject*>(game.FindObject(name));
      return sprite && sprite->GetSequence() == b;
    }, a);
  }
  if (c == "hud" && n == 2) {
    RoomNode* room = CurrentRoom();
    if (!room) return false;
    if (w[1] == "belvan") return room->CreateBelvanHud() != nullptr;
    if (w[1] == "tuli") return room->CreateTuliHud() != nullptr;
    if (w[1] == "converged") return room->CreateConvergedHud() != nullptr;
    return false;
  }
  if (c == "pickup" && n == 2 && ToInt(w[1], a)) {
    GetInventory().AddItem(a);
    RoomNode* room = CurrentRoom();
    // The item is added whether or not a HUD exists; refreshing only brings the shown icons in
    // line with the inventory.
    if (auto* hud = room ? dynamic_cast<BaseHud*>(room->GetRoomHud()) : nullptr) hud->RefreshIcons();
    return GetInventory().Owns(a);
  }
  if (c == "expect" && n == 4 && w[1] == "item" && ToInt(w[2], a)) {
    if (w[3] == "owned" || w[3] == "missing") return GetInventory().Owns(a) == (w[3] == "owned");
    return false;
  }
  if (c == "expect" && n == 4 && w[1] == "progress" && ToInt(w[3], b)) {
    // ProgressField must succeed before the values are compared, otherwise an unknown name would
    // pass against 0. The log then shows 0 for it, since `a` was never filled.
    if (ProgressField(w[2], a) && a == b) return true;
    log_ << "  progress " << w[2] << ": " << a << "\n";
    return false;
  }
  if (c == "expect" && n == 4 && w[1] == "file") {
    const std::filesystem::path path = std::filesystem::path(game.GetWorkFolder()) / w[2];
    std::error_code error;
    // The error_code overloads report trouble without throwing. A folder of that name is not a
    // regular file, so it counts as absent.
    const bool exists = std::filesystem::is_regular_file(path, error);
    if (w[3] == "absent") return !exists;
    if (!ToInt(w[3], a) || !exists) return false;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size == static_cast<uintmax_t>(a)) return true;
    log_ << "  " << w[2] << " has " << size << " bytes\n";
    return false;
  }
  if (c == "speak" && n == 2 && ToInt(w[1], a)) {
    RoomNode* room = CurrentRoom();
    return room && room->Speak(a) != nullptr;
  }
  if (c == "conversation" && n == 2 && ToInt(w[1], a)) {
    RoomNode* room = CurrentRoom();
    if (!room) return false;
    room->PlayConversation(a);
    room->StartDialogue(false, true);
    return true;
  }
  if (c == "movie" && n == 2) {
    GetMoviePlayer().Play(w[1]);
    return true;
  }
  if (c == "music" && (n == 2 || (n == 3 && w[2] == "fade"))) {
    GetMusicManager().Queue(w[1], false);
    GetMusicManager().Play(n == 2);
    return true;
  }
  // "max N" is matched from the end of the line, so the caption may have several words and may
  // even contain "max". The lone word "none" is left to the next branch.
  if (c == "until" && n >= 5 && w[1] == "caption" && !(n == 5 && w[2] == "none") && w[n - 2] == "max" &&
      ToInt(w[n - 1], a)) {
    // Drops the last two words, then joins from the third: "until caption Hello there max 50"
    // waits for "Hello there".
    const std::string want = Join(std::vector<std::string>(w.begin(), w.end() - 2), 2);
    return game.RunUntil([&want] { return ShownCaption() == want; }, a);
  }
  // There is no closing return false here: other five-word "until" forms, such as state, speech,
  // requested, node and visible, must fall through to their branches below.
  if (c == "until" && n == 5 && w[3] == "max" && ToInt(w[4], a)) {
    if (w[1] == "caption" && w[2] == "none") return game.RunUntil([] { return ShownCaption().empty(); }, a);
    if (w[1] == "movie" && w[2] == "done") return game.RunUntil([] { return !GetMoviePlayer().HasMovie(); }, a);
    if (w[1] == "dialogue" && w[2] == "done") {
      return game.RunUntil([] {
        RoomNode* room = CurrentRoom();
        // No room or no dialogue player counts as done, so waiting before any dialogue has begun
        // passes straight away.
        return !room || !room->GetDialoguePlayer() || !room->GetDialoguePlayer()->IsPlaying();
      }, a);
    }
    if (w[1] == "music") return game.RunUntil([&] { return GetMusicManager().GetCurrentCue() == w[2]; }, a);
  }
  if (c == "expect" && n >= 3 && w[1] == "caption") {
    // "none" stands for the empty text that ShownCaption gives when nothing shows, so a caption
    // reading just "none" cannot be asked for.
    const std::string want = n == 3 && w[2] == "none" ? "" : Join(w, 2);
    const std::string shown = ShownCaption();
    if (shown == want) return true;
    log_ << "  caption: \"" << shown << "\"\n";
    return false;
  }
  if (c == "expect" && n == 2 && w[1] == "paused") return GetApp() && GetApp()->IsPaused();
  if (c == "expect" && n == 2 && w[1] == "movie") return GetMoviePlayer().IsPlaying();
  if (c == "expect" && n == 3 && w[1] == "music") return GetMusicManager().GetCurrentCue() == w[2];
  if (c == "expect" && n == 3 && w[1] == "state" && ToInt(w[2], a)) {
    int state = 0;
    // Kept apart from the number so that a node without a script state is not mistaken for one in
    // state 0.
    const bool scripted = CurrentScriptState(state);
    if (scripted && state == a) return true;
    log_ << "  state: " << (scripted ? std::to_string(state) : "no story room or mini-game") << "\n";
    return false;
  }
  // Here `a` is the wanted state and `b` the frame limit.
  if (c == "until" && n == 5 && w[1] == "state" && w[3] == "max" && ToInt(w[2], a) && ToInt(w[4], b)) {
    return game.RunUntil([a] {
      int state = 0;
      return CurrentScriptState(state) && state == a;
    }, b);
  }
  if ((c == "expect" && n == 3 && w[1] == "speech") ||
      (c == "until" && n == 5 && w[1] == "speech" && w[3] == "max" && ToInt(w[4], b))) {
    // "none" leaves this at 0, the cue value that means no speech here.
    int want = 0;
    if (w[2] != "none" && !ToInt(w[2], want)) return false;
    const auto speaking = [want] {
      StoryRoom* room = CurrentStoryRoom();
      // A node that is not a story room fails the test even for "none".
      return room && room->GetSpeechCue() == want;
    };
    if (c == "until") return game.RunUntil(speaking, b);
    if (speaking()) return true;
    StoryRoom* room = CurrentStoryRoom();
    log_ << "  speech: " << (room ? room->GetSpeechCue() : -1) << "\n";
    return false;
  }
  if ((c == "expect" || c == "until") && n >= 3 && w[1] == "requested") {
    // Resolved once, before any frames run, so the predicate below only compares ids.
    const int id = NodeOf(w[2]);
    if (c == "expect" && n == 3) {
      if (GetNodeManager().GetRequestedId() == id) return true;
      log_ << "  requested node: " << GetNodeManager().GetRequestedId() << "\n";
      return false;
    }
    if (c == "until" && n == 5 && w[3] == "max" && ToInt(w[4], a)) {
      return game.RunUntil([id] { return GetNodeManager().GetRequestedId() == id; }, a);
    }
    return false;
  }
  if (c == "expect" && n == 5 && w[1] == "record" && ToInt(w[4], b)) {
    RoomData* record = RecordNamed(w[2]);
    if (record && FieldOf([record](SaveFileWriter& out) { record->Save(out); }, w[3], a) && a == b) return true;
    log_ << "  " << w[2] << "." << w[3] << ": " << a << "\n";
    return false;
  }
  if (c == "set" && n == 4 && w[1] == "progress" && ToInt(w[3], a)) {
    // The change is tried on a copy, so a value the reader refuses leaves the live progress
    // untouched.
    ProgressState copy = GetProgressState();
    const bool set = SetFieldOf([&copy](SaveFileWriter& out) { copy.Save(out); },
                                [&copy](SaveFileReader& in) { copy.Load(in); return true; }, w[2], a);
    if (set) GetProgressState() = copy;
    return set;
  }
  if (c == "set" && n == 5 && w[1] == "record" && ToInt(w[4], a)) {
    RoomData* record = RecordNamed(w[2]);
    if (!record) return false;
    std::unique_ptr<RoomData> copy = record->Clone();
    const bool set = SetFieldOf([&copy](SaveFileWriter& out) { copy->Save(out); },
                                [&copy](SaveFileReader& in) { copy->Load(in); return true; }, w[3], a);
    if (set) {
      // Loads the accepted bytes into the existing record instead of replacing the object, so
      // pointers to it, like those in the record list, stay good.
      SaveFileWriter bytes;
      copy->Save(bytes);
      SaveFileReader reader(bytes.GetBytes());
      record->Load(reader);
    }
    return set;
  }
  if (c == "leave" && n == 2) {
    // As a character swimming out of the room would: the thread's way back
    // is this room.
    const int id = NodeOf(w[1]);
    ProgressState& progress = GetProgressState();
    const int here = GetNodeManager().GetCurrentId();
    // The three tests are independent, so each thread that applies gets this room as its way back.
    if (progress.IsOceanThread()) progress.oceanCameFrom = here;
    if (progress.IsTankThread()) progress.tankCameFrom = here;
    if (progress.IsConvergedThread()) progress.convergedCameFrom = here;
    GetNodeManager().RequestNode(id);
    return id != 0;
  }
  if (c == "click" && n == 3 && w[1] == "exit") {
    RoomNode* room = CurrentRoom();
    const int direction = DirectionFromName(w[2].c_str());
    // DirectionFromName's negative result marks a word that is no direction.
    if (!room || direction < 0) return false;
    for (size_t i = 0; i < room->GetExits().GetCount(); ++i) {
      const ExitLink* exit = room->GetExits().GetAt(i);
      // Only the first exit with this direction is clicked, even if the room has more.
      if (exit->direction != direction) continue;
      const Qel::Box3 bounds = exit->hotspot->GetBounds();
      // Aims at the middle of the hotspot: bounds from 100 to 200 give 150.
      game.Click((bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2);
      return true;
    }
    return false;
  }
  if (c == "until" && n == 5 && w[3] == "max" && ToInt(w[4], a)) {
    if (w[1] == "node") {
      const int id = NodeOf(w[2]);
      // The id alone is not enough: the node could already be waiting to give way to another, and
      // the next command would then hit the wrong one.
      return game.RunUntil([&] { return game.CurrentNode() == id && !GetNodeManager().IsSwitchPending(); }, a);
    }
    if (w[1] == "visible") return game.RunUntil([&] { return game.IsObjectVisible(w[2]); }, a);
    if (w[1] == "hidden") return game.RunUntil([&] { return !game.IsObjectVisible(w[2]); }, a);
    return false;
  }
  // The general "expect" forms come last; those with a branch of their own have returned by now,
  // and an unknown one ends in false.
  if (c == "expect" && n >= 2) {
    if (w[1] == "node" && n == 3) {
      if (game.CurrentNode() == NodeOf(w[2])) return true;
      log_ << "  current node: " << game.CurrentNode() << " (" << game.CurrentNodeName() << ")\n";
      return false;
    }
    if (w[1] == "visible" && n == 3) return game.IsObjectVisible(w[2]);
    // A missing object does not count as hidden; "absent" is the form for that.
    if (w[1] == "hidden" && n == 3) return game.HasObject(w[2]) && !game.IsObjectVisible(w[2]);
    if (w[1] == "absent" && n == 3) return !game.HasObject(w[2]);
    if (w[1] == "quit" && n == 2) return game.IsQuitRequested();
    if (w[1] == "running" && n == 2) return game.IsRunning() && !game.IsQuitRequested();
    if (w[1] == "pixel" && n == 5 && ToInt(w[2], a) && ToInt(w[3], b)) {
      const uint32_t got = game.BackBufferRgb(a, b);
      // Read as hexadecimal, so "FF8000" becomes 16744448 and is compared with the whole value the
      // driver returns.
      const uint32_t want = static_cast<uint32_t>(std::stoul(w[4], nullptr, 16));
      if (got == want) return true;
      log_ << "  pixel " << a << "," << b << " is " << Hex(got) << "\n";
      return false;
    }
    return false;
  }
  if (c == "screenshot" && n == 2) {
    // A path starting with "/" is used as it is; "a.png" with the folder "out" becomes
    // "out/a.png".
    const std::string path = w[1][0] == '/' ? w[1] : outputFolder + "/" + w[1];
    return game.SaveScreenshot(path);
  }
  if (c == "quit" && n == 1) {
    // Run leaves its loop after this command and stops the game itself.
    stop = true;
    return true;
  }
  // Unknown commands and wrong word counts end here, and Run reports the line as failed.
  return false;
}
