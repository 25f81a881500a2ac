/*
 * Interprets a plain-text script that drives a run of the game and checks what it shows. Run
 * splits each line into words and passes them to Execute, which finds a row of kCommands by the
 * first one or two words and calls its handler with a Call. Handlers act through GameDriver or ask
 * the game's global managers directly, and return false for wrong usage as well as for an unmet
 * expectation. The waiting ones hand RunUntil a condition and a frame limit. PrintCommands builds
 * the help text from the same table.
 */
#include "tools/gamedriver/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <span>
#include <sstream>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/dialogue/DialoguePlayer.h"
#include "game/framework/dialogue/ExitLink.h"
#include "game/framework/hud/BaseHud.h"
#include "game/framework/hud/Overlay.h"
#include "game/framework/nodes/ExitDirection.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/nodes/RoomNode.h"
#include "game/framework/nodes/StateName.h"
#include "game/framework/nodes/StoryRoom.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/InventoryItem.h"
#include "game/framework/story/NodeNames.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/RecordField.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/framework/story/SaveFileReader.h"
#include "game/framework/story/SaveFileWriter.h"
#include "game/minigames/MiniGameRoom.h"
#include "game/saves/SaveGameLayout.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestMiniGame.h"
#include "tools/gamedriver/TestRoom.h"

namespace {

// Base 0 lets stoi read "0x1F" as 31 and "010" as 8. The whole word must be used up, so "12ab" is
// refused, though out then already holds 12. Text without digits or beyond the range of int
// throws, which becomes false.
bool ToInt(const std::string& text, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(text, &used, 0);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

// A number is taken as it stands, without a check that such a node exists; other text is looked up
// in the name table.
int NodeOf(const std::string& text) {
  int id = 0;
  if (ToInt(text, id)) return id;
  return NodeStringToID(text.c_str());
}

// Six digits with leading zeros, the form "expect pixel" takes, so that a logged colour can be
// copied into a script. The mask drops what lies above the 24 colour bits.
std::string Hex(uint32_t rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", rgb & 0xFFFFFF);
  return text;
}

}  // namespace

// Counts and logs a failure without ending the script. Handlers log their details first, so the
// indented lines stand above the FAILED line they belong to.
void ScriptRunner::Fail(int line, const std::string& text) {
  ++failures_;
  log_ << "line " << line << ": FAILED: " << text << "\n";
}

// The driver is local, so each script begins with a fresh one and its data, options and seed do
// not carry over. The line number and the skip reason start anew, while failures_ and commands_ go
// on from the values they had.
bool ScriptRunner::Run(const std::string& scriptText, const std::string& outputFolder) {
  QelTest::GameDriver game;
  std::istringstream lines(scriptText);
  std::string line;
  bool stop = false;
  line_ = 0;
  skipped_.clear();
  while (!stop && std::getline(lines, line)) {
    ++line_;
    // Splitting at white space would drop the carriage return of a CRLF line anyway, but Fail logs
    // the whole line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream split(line);
    std::vector<std::string> words;
    for (std::string word; split >> word;) words.push_back(word);
    // A "#" makes a comment only as the first character of the first word; further on it is part
    // of an argument. Blank and comment lines were counted in line_ above, so messages name the
    // true line, but they do not count as commands.
    if (words.empty() || words[0][0] == '#') continue;
    ++commands_;
    // A failed command does not end the script, so one run can report several unmet expectations.
    // A fatal error of the game does end it, and a command that returned false because of it adds
    // two failures, its own and the game's.
    if (!Execute(game, words, outputFolder, stop)) Fail(line_, line);
    if (game.Failed()) {
      Fail(line_, "the game failed: " + game.GetFailure());
      break;
    }
  }
  game.Stop();
  return failures_ == 0;
}

namespace {

// Null without a current node and also when that node is not a RoomNode, so callers test the
// pointer before they use it.
RoomNode* CurrentRoom() { return dynamic_cast<RoomNode*>(GetNodeManager().GetNode()); }

// The caption on screen (the open overlay's, else the node's); "" when none
// shows.
std::string ShownCaption() {
  GameNode* node = GetNodeManager().GetNode();
  if (!node) return "";
  // While an overlay is open the node's own caption is not looked at, even if the overlay shows
  // none.
  TextObject* text = node->GetOverlay() ? node->GetOverlay()->GetCaptionText() : node->GetCaptionText();
  return text && text->IsShown() ? text->GetText() : "";
}

// A field of a record (the story progress, a room record) by its name.
template <typename Record>
bool FieldOf(Record& record, const std::string& name, int& value) {
  // Sync gets a RecordField made for the name, and Found tells whether the record has such a
  // field. value is written in either case, so callers must test the result before they trust the
  // number.
  RecordField field(name);
  record.Sync(field);
  value = field.Value();
  return field.Found();
}

StoryRoom* CurrentStoryRoom() { return dynamic_cast<StoryRoom*>(GetNodeManager().GetNode()); }

// The script state of the current story room or mini-game; false for other nodes.
bool CurrentScriptState(int& state) {
  // state is left untouched when the current node is neither kind, which is why the callers check
  // the result first.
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

// The names the current story room or mini-game gives its states (none for
// other nodes).
std::span<const StateName> CurrentStateNames() {
  // A span does not own what it refers to, so callers walk it at once and do not keep it across
  // frames, where the node may be replaced.
  if (StoryRoom* room = CurrentStoryRoom()) return room->GetStateNames();
  if (auto* game = dynamic_cast<MiniGameRoom*>(GetNodeManager().GetNode())) return game->GetStateNames();
  return {};
}

// A state by its number, or by its name in the current room ("free", without
// regard to case).
bool StateOf(const std::string& text, int& state) {
  // A number needs no room at all, while a name resolves only as long as the current node lists
  // it. The same word can therefore fail in one frame and resolve in a later one, which UntilState
  // makes use of.
  if (ToInt(text, state)) return true;
  for (const StateName& named : CurrentStateNames()) {
    if (Qel::EqualsNoCase(named.name, text.c_str())) {
      state = named.value;
      return true;
    }
  }
  return false;
}

// Why a state's name did not resolve: the room and the names it knows.
void ExplainStateName(std::ostream& log, const std::string& text) {
  // Lets the reader of the log tell a misspelt name from a state that was not reached. It lists
  // the names of the node that is current when the message is written.
  GameNode* node = GetNodeManager().GetNode();
  log << "  no state named '" << text << "' in " << (node ? node->GetName() : std::string("no node")) << ":";
  const std::span<const StateName> names = CurrentStateNames();
  if (names.empty()) log << " it names none";
  for (const StateName& named : names) log << " " << named.name;
  log << "\n";
}

// The room record of that class name ("RoomMoonfishData"), or null.
RoomData* RecordNamed(const std::string& name) {
  // The list can hold null entries, hence the test before GetName. Unlike state names, the class
  // name must match in case.
  for (RoomData* record : SaveGameLayout::Records()) {
    if (record && name == record->GetName()) return record;
  }
  return nullptr;
}

std::string Join(const std::vector<std::string>& words, size_t from) {
  std::string text;
  // A single space goes between words, so runs of spaces in the script are lost: "expect caption
  // Hello   there" looks for "Hello there". A from beyond the last word gives an empty text.
  for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
  return text;
}

// An inventory item by its number or its name ("pebbleSquare", without
// regard to case).
bool ItemOf(const std::string& text, int& item) {
  // A number passes here without a range check; a name that comes back as kNone is refused.
  if (ToInt(text, item)) return true;
  item = InventoryItem::FromName(text.c_str());
  return item != InventoryItem::kNone;
}

// A field's value: a number, or a node by its name ("set progress
// tankLastNode zae").
bool ValueOf(const std::string& text, int& value) {
  // A misspelt node name comes back as kNone and is refused, so it cannot pass for a value. A
  // script that means kNone itself has to write its number.
  if (ToInt(text, value)) return true;
  value = NodeStringToID(text.c_str());
  return value != Node::kNone;
}

// One script line being run: the words, their count, and what the commands
// reach.
struct Call {
  // Apart from n the members are references into Run and Execute, so a Call must not outlive the
  // one command it was built for.
  QelTest::GameDriver& game;
  const std::vector<std::string>& w;
  size_t n;
  const std::string& outputFolder;
  std::ostream& log;
  // Setting it ends the loop in Run after this command; the command's own result is still counted.
  bool& stop;
  // Takes the reason why a scenario cannot run here. A handler that fills it also sets stop and
  // returns true, so a skipped scenario adds no failure.
  std::string& skipped;
};

using Handler = bool (*)(Call&);

// A command of the script language: the words that name it ("expect node":
// its first one or two words), its usage and what it does (lines after the
// first continue the text), and its handler.
struct Command {
  // The name must equal the script's words exactly, with one space between two words.
  const char* name;
  // Null keeps the row out of the printed help, for a variant that the usage of a row above
  // already covers.
  const char* usage;
  const char* help;
  // Null borrows the handler of the nearest row above that has one, so such a row must stay
  // directly below its model.
  Handler run;
};

// An index past the last word gives false and reads nothing, so a handler may ask for an argument
// before it has checked the word count.
bool IntAt(const Call& call, size_t index, int& value) { return index < call.n && ToInt(call.w[index], value); }

// "until WHAT ... max N": the frame limit N.
bool UntilMax(const Call& call, size_t count, int& frames) {
  // The count has to match exactly before any word is read. For "until node zae max 300" it is 5,
  // so w[3] must be "max" and w[4] gives 300. Callers pass at least 5, which keeps count - 2
  // inside the words.
  return call.n == count && call.w[count - 2] == "max" && IntAt(call, count - 1, frames);
}

bool ExpectState(Call& call) {
  int want = 0;
  if (call.n != 3) return false;
  // The wanted state is resolved before the current one is read, so an unknown name is reported
  // with the names that exist and not as a mismatch.
  if (!StateOf(call.w[2], want)) {
    ExplainStateName(call.log, call.w[2]);
    return false;
  }
  int state = 0;
  const bool scripted = CurrentScriptState(state);
  if (scripted && state == want) return true;
  call.log << "  state: " << (scripted ? std::to_string(state) : "no story room or mini-game") << "\n";
  return false;
}

bool UntilState(Call& call) {
  int frames = 0;
  if (!UntilMax(call, 5, frames)) return false;
  // A name is looked up in the room of each frame: the wait may span a
  // change of room.
  const std::string& wanted = call.w[2];
  // RunUntil gives false both when the frames run out and when the game ends, so either fails the
  // command.
  const bool reached = call.game.RunUntil(
      [&wanted] {
        int want = 0, state = 0;
        return StateOf(wanted, want) && CurrentScriptState(state) && state == want;
      },
      frames);
  // The name is looked up once more after a failed wait, in the node that is current by then. If
  // it resolves there, the state was simply not reached and no list of names is printed.
  int want = 0;
  if (!reached && !StateOf(wanted, want)) ExplainStateName(call.log, wanted);
  return reached;
}

bool Speech(Call& call) {
  // One handler serves both forms; the first word decides whether a frame limit must follow.
  const bool until = call.w[0] == "until";
  int want = 0, frames = 0;
  if (until ? !UntilMax(call, 5, frames) : call.n != 3) return false;
  // "none" skips the parsing and leaves want at 0, so "none" and "0" ask for the same thing.
  if (call.w[2] != "none" && !ToInt(call.w[2], want)) return false;
  const auto speaking = [want] {
    StoryRoom* room = CurrentStoryRoom();
    // Without a story room nothing matches, not even "none": the wait goes on until such a room is
    // current, and the log shows -1 for the missing one.
    return room && room->GetSpeechCue() == want;
  };
  if (until) return call.game.RunUntil(speaking, frames);
  if (speaking()) return true;
  StoryRoom* room = CurrentStoryRoom();
  call.log << "  speech: " << (room ? room->GetSpeechCue() : -1) << "\n";
  return false;
}

bool Requested(Call& call) {
  // Both forms read w[2] before their exact word count is checked, so this test has to come first.
  if (call.n < 3) return false;
  const int id = NodeOf(call.w[2]);
  int frames = 0;
  if (call.w[0] == "until") {
    // The limit is parsed first, as frames is still 0 until UntilMax has filled it.
    return UntilMax(call, 5, frames) &&
           call.game.RunUntil([id] { return GetNodeManager().GetRequestedId() == id; }, frames);
  }
  if (call.n != 3) return false;
  if (GetNodeManager().GetRequestedId() == id) return true;
  call.log << "  requested node: " << GetNodeManager().GetRequestedId() << "\n";
  return false;
}

bool RunUntilVisible(Call& call, bool visible) {
  int frames = 0;
  if (!UntilMax(call, 5, frames)) return false;
  const std::string name = call.w[2];
  QelTest::GameDriver& game = call.game;
  // Asks IsObjectVisible alone, so in contrast to "expect hidden" the hidden form does not demand
  // that the object exists.
  return game.RunUntil([&game, &name, visible] { return game.IsObjectVisible(name) == visible; }, frames);
}

// clang-format off
const Command kCommands[] = {
    {"data", "data generated | data FOLDER", "the data set (default: the generated one)",
     [](Call& c) {
       if (c.n != 2) return false;
       // The folder is only stored here, so the command belongs before the "start" it is meant
       // for.
       c.game.UseData(c.w[1] == "generated" ? QelTest::GameDriver::GeneratedDataFolder() : c.w[1]);
       return true;
     }},
    {"display", "display x11 | display headless",
     "the next start runs in a window on the X display (where the\nhardware renderer can open) or headless (the "
     "default); without\nan X display the scenario is skipped",
     [](Call& c) {
       if (c.n != 2 || (c.w[1] != "x11" && c.w[1] != "headless")) return false;
       if (c.w[1] == "headless") {
         c.game.UseHeadlessVideo();
       } else if (!c.game.UseXDisplay()) {
         // A machine without an X display is no failure of the game: the reason is noted, the loop
         // ends, and the command itself succeeds.
         c.skipped = "no X display";
         c.stop = true;
       }
       return true;
     }},
    {"option", "option KEY=VALUE", "an options-file line for the next start",
     [](Call& c) {
       // With a wrong word count eq becomes npos, so the next line refuses that case together with
       // a missing "=". The first "=" splits, so "a=b=c" gives key "a" and value "b=c". A value
       // may be empty but cannot hold spaces, which would make more words.
       const size_t eq = c.n == 2 ? c.w[1].find('=') : std::string::npos;
       if (eq == std::string::npos) return false;
       c.game.SetOption(c.w[1].substr(0, eq), c.w[1].substr(eq + 1));
       return true;
     }},
    {"step", "step MS", "milliseconds per frame (default 1000/60)",
     [](Call& c) {
       int ms = 0;
       // Whole milliseconds only: "step 16.7" fails because ToInt wants the entire word used.
       if (c.n != 2 || !IntAt(c, 1, ms)) return false;
       c.game.SetStepMs(ms);
       return true;
     }},
    {"seed", "seed N", "the random seed (default 1); while the game runs it reseeds the game at once",
     [](Call& c) {
       int seed = 0;
       if (c.n != 2 || !IntAt(c, 1, seed)) return false;
       // A negative number wraps round in the cast, so -1 becomes the seed 4294967295.
       c.game.SetSeed(static_cast<uint32_t>(seed));
       return true;
     }},
    {"start", "start [NODE]", "starts the game on a node (default \"test\")",
     [](Call& c) { return c.n <= 2 && c.game.Start(c.n == 2 ? c.w[1] : "test"); }},
    {"restart", "restart | stop", "starts again / shuts the game down",
     [](Call& c) { return c.n == 1 && c.game.Restart(); }},
    {"stop", nullptr, nullptr,
     [](Call& c) {
       if (c.n != 1) return false;
       c.game.Stop();
       return true;
     }},
    {"frames", "frames N", "runs N frames",
     [](Call& c) {
       int frames = 0;
       // RunFrames returns fewer frames than asked when the game quits or fails on the way, so the
       // command also checks that the game lasted that long.
       return c.n == 2 && IntAt(c, 1, frames) && c.game.RunFrames(frames) == frames;
     }},
    {"move", "move X Y", "moves the mouse",
     [](Call& c) {
       int x = 0, y = 0;
       if (c.n != 3 || !IntAt(c, 1, x) || !IntAt(c, 2, y)) return false;
       c.game.MoveMouse(x, y);
       return true;
     }},
    {"follow", "follow NAME | follow none",
     "before every frame the mouse moves to the object while it shows /\nstops that",
     [](Call& c) {
       if (c.n != 2) return false;
       // The driver stops following on an empty name, and "none" is turned into that. An object
       // that is itself called "none" therefore cannot be named here.
       c.game.FollowWithMouse(c.w[1] == "none" ? std::string() : c.w[1]);
       return true;
     }},
    {"chase", "chase NAME SPEED REACTION | chase none",
     "before every frame the mouse moves as a player's hand chasing the\nobject by eye: towards where it was drawn "
     "REACTION ms ago, at\nmost SPEED pixels a second, resting while it was off the screen /\nstops that",
     [](Call& c) {
       if (c.n == 2 && c.w[1] == "none") {
         c.game.ChaseWithMouse("", 0, 0);
         return true;
       }
       int speed = 0, reaction = 0;
       // A speed of 0 is refused, since such a hand would not move. A reaction of 0 is allowed and
       // aims at the newest sighting.
       if (c.n != 4 || !IntAt(c, 2, speed) || !IntAt(c, 3, reaction) || speed <= 0 || reaction < 0) return false;
       c.game.ChaseWithMouse(c.w[1], speed, reaction);
       return true;
     }},
    {"click", "click NAME | rclick NAME", "clicks the centre of an object",
     [](Call& c) { return c.n == 2 && c.game.ClickObject(c.w[1], 1); }},
    {"rclick", nullptr, nullptr, [](Call& c) { return c.n == 2 && c.game.ClickObject(c.w[1], 3); }},
    {"clickat", "clickat X Y | rclickat X Y", "clicks a point",
     [](Call& c) {
       int x = 0, y = 0;
       if (c.n != 3 || !IntAt(c, 1, x) || !IntAt(c, 2, y)) return false;
       // "rclickat" has no handler of its own and runs this one, so the first word has to pick
       // button 1 or 3.
       c.game.Click(x, y, c.w[0] == "clickat" ? 1 : 3);
       return true;
     }},
    {"rclickat", nullptr, nullptr, nullptr},  // as "clickat"
    {"key", "key NAME [alt]", "presses and releases a key (Space, Escape, Return, Up, F1,\na character...)",
     [](Call& c) { return (c.n == 2 || (c.n == 3 && c.w[2] == "alt")) && c.game.PressKey(c.w[1], c.n == 3); }},
    {"close", "close", "the window's close button",
     [](Call& c) {
       if (c.n != 1) return false;
       c.game.CloseWindow();
       return true;
     }},
    {"until node", "until node ID|NAME max N", "frames until that node is current",
     [](Call& c) {
       int frames = 0;
       if (!UntilMax(c, 5, frames)) return false;
       const int id = NodeOf(c.w[2]);
       QelTest::GameDriver& game = c.game;
       // The id alone is not enough: with a switch pending the node is about to be replaced, and
       // the next command could act on one that is going away.
       return game.RunUntil([&game, id] { return game.CurrentNode() == id && !GetNodeManager().IsSwitchPending(); },
                            frames);
     }},
    {"until visible", "until visible|hidden NAME max N", "frames until the object shows / hides",
     [](Call& c) { return RunUntilVisible(c, true); }},
    {"until hidden", nullptr, nullptr, [](Call& c) { return RunUntilVisible(c, false); }},
    {"expect node", "expect node ID|NAME", "the current node",
     [](Call& c) {
       if (c.n != 3) return false;
       if (c.game.CurrentNode() == NodeOf(c.w[2])) return true;
       c.log << "  current node: " << c.game.CurrentNode() << " (" << c.game.CurrentNodeName() << ")\n";
       return false;
     }},
    {"expect visible", "expect visible|hidden|absent NAME", nullptr,
     [](Call& c) { return c.n == 3 && c.game.IsObjectVisible(c.w[2]); }},
    {"expect hidden", nullptr, nullptr,
     [](Call& c) { return c.n == 3 && c.game.HasObject(c.w[2]) && !c.game.IsObjectVisible(c.w[2]); }},
    {"expect absent", nullptr, nullptr, [](Call& c) { return c.n == 3 && !c.game.HasObject(c.w[2]); }},
    {"expect quit", "expect quit | expect running", "whether the game asked to end",
     [](Call& c) { return c.n == 2 && c.game.IsQuitRequested(); }},
    {"expect running", nullptr, nullptr,
     [](Call& c) { return c.n == 2 && c.game.IsRunning() && !c.game.IsQuitRequested(); }},
    {"expect pixel", "expect pixel X Y RRGGBB", "a back-buffer pixel (hex colour)",
     [](Call& c) {
       int x = 0, y = 0;
       if (c.n != 5 || !IntAt(c, 2, x) || !IntAt(c, 3, y)) return false;
       const uint32_t got = c.game.BackBufferRgb(x, y);
       // stoul throws on text that is not hexadecimal, and Execute turns that into a failed
       // command. BackBufferRgb gives 0 outside the picture or without a display, so 000000
       // matches there too.
       const uint32_t want = static_cast<uint32_t>(std::stoul(c.w[4], nullptr, 16));
       if (got == want) return true;
       c.log << "  pixel " << x << "," << y << " is " << Hex(got) << "\n";
       return false;
     }},
    {"screenshot", "screenshot FILE.png", "the back buffer (relative to the folder the runner was started in)",
     [](Call& c) {
       if (c.n != 2) return false;
       // A name without a leading slash goes below the output folder: "a.png" with the folder
       // "out" becomes "out/a.png".
       return c.game.SaveScreenshot(c.w[1][0] == '/' ? c.w[1] : c.outputFolder + "/" + c.w[1]);
     }},
    {"room", "room [ID]", "shows the tests' test room (database \"TestRoom\") as node ID\n(default 4)",
     [](Call& c) {
       if (c.n > 2) return false;
       int id = Node::kLusa1;
       // ToInt stores the digits it has read even when it refuses the word, so the default is put
       // back here. "room 7" uses 7, while "room 7x" ends with kLusa1 and not with 7.
       if (c.n == 2 && !IntAt(c, 1, id)) id = Node::kLusa1;
       return c.game.ShowNode(id, [] { return std::make_unique<QelTest::TestRoom>(); });
     }},
    {"minigame", "minigame [ID]",
     "shows the tests' mini-game (database \"TestMiniGame\") as node ID\n(default 42); from the replay screen in "
     "replay mode",
     [](Call& c) {
       int id = Node::kTikiSequence;
       if (c.n > 2) return false;
       // The default is restored after a refused word for the same reason as in "room".
       if (c.n == 2 && !IntAt(c, 1, id)) id = Node::kTikiSequence;
       return c.game.ShowNode(id, [] { return std::make_unique<QelTest::TestMiniGame>(); });
     }},
    {"set replay", "set replay game|movie N", "unlocks a mini-game / marks a story movie seen (\"replay.sav\"\nis "
     "written)",
     [](Call& c) {
       int index = 0;
       if (c.n != 4 || (c.w[2] != "game" && c.w[2] != "movie") || !IntAt(c, 3, index)) return false;
       const bool game = c.w[2] == "game";
       // Games and movies have separate counts, so the word before the number decides the range;
       // the last valid index is one below the count.
       if (index < 0 || index >= (game ? ReplayProgress::kGameCount : ReplayProgress::kMovieCount)) return false;
       if (game) {
         GetReplayProgress().UnlockGame(index);
       } else {
         GetReplayProgress().MarkMovieSeen(index);
       }
       return true;
     }},
    {"expect replay", "expect replay game|movie N yes|no", "whether it is unlocked / seen",
     [](Call& c) {
       int index = 0;
       if (c.n != 5 || !IntAt(c, 3, index) || (c.w[4] != "yes" && c.w[4] != "no")) return false;
       const ReplayProgress& replay = GetReplayProgress();
       // The stored flag is compared with the wanted one, so "no" succeeds when it is not set. A
       // kind that is neither word falls through to false.
       if (c.w[2] == "game") return replay.IsGameUnlocked(index) == (c.w[4] == "yes");
       if (c.w[2] == "movie") return replay.IsMovieSeen(index) == (c.w[4] == "yes");
       return false;
     }},
    {"expect sequence", "expect sequence NAME N", "the sequence an object's sprite plays",
     [](Call& c) {
       int want = 0;
       if (c.n != 4 || !IntAt(c, 3, want)) return false;
       // The cast gives null for an absent object as well as for one that is not a sprite. Both
       // fail, and the log shows -1 for them.
       auto* sprite = dynamic_cast<SpriteObject*>(c.game.FindObject(c.w[2]));
       if (sprite && sprite->GetSequence() == want) return true;
       c.log << "  sequence of " << c.w[2] << ": " << (sprite ? sprite->GetSequence() : -1) << "\n";
       return false;
     }},
    {"until sequence", "until sequence NAME N max M", "frames until an object's sprite plays it",
     [](Call& c) {
       int want = 0, frames = 0;
       if (!UntilMax(c, 6, frames) || !IntAt(c, 3, want)) return false;
       const std::string name = c.w[2];
       QelTest::GameDriver& game = c.game;
       // The object is looked up anew after each frame, because the node may change during the
       // wait and a pointer kept from before could dangle.
       return game.RunUntil([&game, name, want] {
         auto* sprite = dynamic_cast<SpriteObject*>(game.FindObject(name));
         return sprite && sprite->GetSequence() == want;
       }, frames);
     }},
    {"speak", "speak CUE", "the room speaks a voice cue",
     [](Call& c) {
       int cue = 0;
       RoomNode* room = CurrentRoom();
       // The chain stops at the first false part, so Speak is not called without a room or a valid
       // cue; a null result from it fails the command.
       return c.n == 2 && IntAt(c, 1, cue) && room && room->Speak(cue) != nullptr;
     }},
    {"conversation", "conversation ID", "the room plays a conversation",
     [](Call& c) {
       int id = 0;
       RoomNode* room = CurrentRoom();
       if (c.n != 2 || !IntAt(c, 1, id) || !room) return false;
       room->PlayConversation(id);
       // Starts the dialogue and returns without running a frame, so a script that needs its end
       // goes on with "until dialogue done max N".
       room->StartDialogue(Mouth::kNormal, DialogueControl::kScripted);
       return true;
     }},
    {"movie", "movie NAME", "the movie player plays a movie",
     [](Call& c) {
       if (c.n != 2) return false;
       // Nothing is checked about the movie here; "expect movie" tells whether one is playing.
       GetMoviePlayer().Play(c.w[1]);
       return true;
     }},
    {"music", "music CUE [fade]", "queues a music cue and plays it (at once, or after the current\none fades)",
     [](Call& c) {
       if (c.n != 2 && !(c.n == 3 && c.w[2] == "fade")) return false;
       // The cue has to be queued first, since Play is told only the kind of change and not which
       // music.
       GetMusicManager().Queue(c.w[1], MusicQueue::kAppend);
       GetMusicManager().Play(c.n == 2 ? MusicChange::kImmediate : MusicChange::kFade);
       return true;
     }},
    {"until caption", "until caption none max N | until caption TEXT... max N",
     "frames until no caption shows / until that caption shows",
     [](Call& c) {
       int frames = 0;
       // A caption may have any number of words, so the line's own count is passed and UntilMax
       // merely checks the "max N" at its end. The minimum of 5 leaves at least one word of text.
       if (c.n < 5 || !UntilMax(c, c.n, frames)) return false;
       if (c.n == 5 && c.w[2] == "none") return c.game.RunUntil([] { return ShownCaption().empty(); }, frames);
       // The text runs from the third word up to "max": "until caption Hello there max 60" waits
       // for "Hello there". A caption that is just the word "none" cannot be waited for, as that
       // means an empty screen.
       const std::string want = Join(std::vector<std::string>(c.w.begin(), c.w.begin() + (c.n - 2)), 2);
       return c.game.RunUntil([&want] { return ShownCaption() == want; }, frames);
     }},
    {"until movie", "until movie done max N", "... until no movie plays",
     [](Call& c) {
       int frames = 0;
       return UntilMax(c, 5, frames) && c.w[2] == "done" &&
              c.game.RunUntil([] { return !GetMoviePlayer().HasMovie(); }, frames);
     }},
    {"until dialogue", "until dialogue done max N", "... until the room's dialogue ended",
     [](Call& c) {
       int frames = 0;
       // A node that is no room, or a room without a dialogue player, counts as done too, so
       // changing to one ends the wait.
       return UntilMax(c, 5, frames) && c.w[2] == "done" && c.game.RunUntil([] {
         RoomNode* room = CurrentRoom();
         return !room || !room->GetDialoguePlayer() || !room->GetDialoguePlayer()->IsPlaying();
       }, frames);
     }},
    {"until music", "until music CUE max N", "... until that music cue plays",
     [](Call& c) {
       int frames = 0;
       if (!UntilMax(c, 5, frames)) return false;
       const std::string cue = c.w[2];
       // The cue name is compared exactly, with case.
       return c.game.RunUntil([&cue] { return GetMusicManager().GetCurrentCue() == cue; }, frames);
     }},
    {"expect caption", "expect caption TEXT... | none", "the caption on screen",
     [](Call& c) {
       if (c.n < 3) return false;
       // "none" as the sole word stands for the empty text that ShownCaption gives when nothing
       // shows; with more words it is ordinary caption text.
       const std::string want = c.n == 3 && c.w[2] == "none" ? "" : Join(c.w, 2);
       const std::string shown = ShownCaption();
       if (shown == want) return true;
       c.log << "  caption: \"" << shown << "\"\n";
       return false;
     }},
    {"expect paused", "expect paused | expect movie", "the game is paused / a movie plays",
     [](Call& c) { return c.n == 2 && GetApp() && GetApp()->IsPaused(); }},
    {"expect movie", nullptr, nullptr, [](Call& c) { return c.n == 2 && GetMoviePlayer().IsPlaying(); }},
    {"expect music", "expect music CUE", "the music cue playing",
     [](Call& c) { return c.n == 3 && GetMusicManager().GetCurrentCue() == c.w[2]; }},
    {"require", "require hardware",
     "the rest is skipped unless the game draws through the hardware\nrenderer",
     [](Call& c) {
       if (c.n != 2 || c.w[1] != "hardware") return false;
       // Belongs after "start", because the question is about the running game. As with "display",
       // the scenario is then skipped and not failed.
       if (!c.game.UsesHardwareRenderer()) {
         c.skipped = "the hardware renderer did not open";
         c.stop = true;
       }
       return true;
     }},
    {"lose display", "lose display [resettable]",
     "the hardware renderer's device is lost (frames go on undrawn);\nresettable: it is reset at the next frame",
     [](Call& c) { return (c.n == 2 || (c.n == 3 && c.w[2] == "resettable")) && c.game.LoseDisplay(c.n == 3); }},
    {"restore display", "restore display", "a lost device is reset at the next frame",
     [](Call& c) { return c.n == 2 && c.game.RestoreDisplay(); }},
    {"resize", "resize W H", "the host's event of a resized window",
     [](Call& c) {
       int width = 0, height = 0;
       return c.n == 3 && IntAt(c, 1, width) && IntAt(c, 2, height) && c.game.ResizeWindow(width, height);
     }},
    {"expect drawn", "expect drawn | expect undrawn", "whether the last frame was drawn",
     [](Call& c) {
       if (c.n != 2) return false;
       // "expect undrawn" runs this handler as well; its second word makes the right side false,
       // so the check holds when the last frame was not drawn.
       if (c.game.WasLastFrameDrawn() == (c.w[1] == "drawn")) return true;
       c.log << "  frames drawn: " << c.game.GetDrawnFrames() << " of " << c.game.GetFrameCount() << "\n";
       return false;
     }},
    {"expect undrawn", nullptr, nullptr, nullptr},  // as "expect drawn"
    {"hud", "hud belvan|tuli|converged", "the current room makes that HUD",
     [](Call& c) {
       RoomNode* room = CurrentRoom();
       if (c.n != 2 || !room) return false;
       // A HUD that is already there is reported and kept, and none of the Create calls below is
       // reached.
       if (const Hud* hud = room->GetRoomHud()) {
         c.log << "  the room already has a HUD (" << hud->GetName() << "); a room makes one\n";
         return false;
       }
       if (c.w[1] == "belvan") return room->CreateBelvanHud() != nullptr;
       if (c.w[1] == "tuli") return room->CreateTuliHud() != nullptr;
       if (c.w[1] == "converged") return room->CreateConvergedHud() != nullptr;
       return false;
     }},
    {"pickup", "pickup ITEM", "the inventory gains an item (0-21 or its name, \"pebbleSquare\")\nand the room's HUD "
     "shows it",
     [](Call& c) {
       int item = 0;
       if (c.n != 2 || !ItemOf(c.w[1], item)) return false;
       GetInventory().AddItem(item);
       RoomNode* room = CurrentRoom();
       // The item is in the inventory by now, whether or not a room is current. Only a room whose
       // HUD is a BaseHud has icons to refresh; without the call that HUD would not be told of the
       // new item.
       if (auto* hud = room ? dynamic_cast<BaseHud*>(room->GetRoomHud()) : nullptr) hud->RefreshIcons();
       // The inventory has the last word, so an item it did not take fails the command.
       return GetInventory().Owns(item);
     }},
    {"expect item", "expect item ITEM owned|missing", "whether the inventory holds an item (number or name)",
     [](Call& c) {
       int item = 0;
       if (c.n != 4 || !ItemOf(c.w[2], item) || (c.w[3] != "owned" && c.w[3] != "missing")) return false;
       return GetInventory().Owns(item) == (c.w[3] == "owned");
     }},
    {"expect progress", "expect progress FIELD VALUE", "a story-progress field by its name",
     [](Call& c) {
       int want = 0, value = 0;
       if (c.n != 4 || !ValueOf(c.w[3], want)) return false;
       // The wanted value may be a node's name, so "expect progress tankLastNode zae" compares the
       // field with the id of zae. The comparison counts only if the field was found.
       if (FieldOf(GetProgressState(), c.w[2], value) && value == want) return true;
       c.log << "  progress " << c.w[2] << ": " << value << "\n";
       return false;
     }},
    {"expect file", "expect file NAME BYTES|absent",
     "a file of the game's working folder (a save game) and its size",
     [](Call& c) {
       if (c.n != 4) return false;
       const std::filesystem::path path = std::filesystem::path(c.game.GetWorkFolder()) / c.w[2];
       // With an error_code the file calls report trouble as a plain result in place of an
       // exception.
       std::error_code error;
       const bool exists = std::filesystem::is_regular_file(path, error);
       // "absent" means that no regular file has this name, so a folder of that name passes too.
       if (c.w[3] == "absent") return !exists;
       int size = 0;
       if (!IntAt(c, 3, size) || !exists) return false;
       const auto bytes = std::filesystem::file_size(path, error);
       // file_size returns the largest uintmax_t when it fails, so error is tested before the
       // number is compared.
       if (!error && bytes == static_cast<uintmax_t>(size)) return true;
       c.log << "  " << c.w[2] << " has " << bytes << " bytes\n";
       return false;
     }},
    {"cut file", "cut file NAME BYTES",
     "cuts a file of the game's working folder to its first BYTES bytes\n(a save game a crash left short)",
     [](Call& c) {
       int size = 0;
       if (c.n != 4 || !IntAt(c, 3, size) || size < 0) return false;
       const std::filesystem::path path = std::filesystem::path(c.game.GetWorkFolder()) / c.w[2];
       std::error_code error;
       // The file must be there already; this command shortens a save game and does not make one.
       if (!std::filesystem::is_regular_file(path, error)) return false;
       std::filesystem::resize_file(path, static_cast<uintmax_t>(size), error);
       return !error;
     }},
    {"poke file", "poke file NAME OFFSET i32|u8 VALUE",
     "writes a little-endian value into a file of the game's working\nfolder (a save game the game never wrote)",
     [](Call& c) {
       int offset = 0, value = 0;
       if (c.n != 6 || !IntAt(c, 3, offset) || offset < 0 || (c.w[4] != "i32" && c.w[4] != "u8")) return false;
       if (!IntAt(c, 5, value)) return false;
       const std::filesystem::path path = std::filesystem::path(c.game.GetWorkFolder()) / c.w[2];
       // Opening for input and output together keeps the contents, so bytes are replaced in place.
       // Output alone would empty the file and would create a missing one, whereas this mode fails
       // when there is none.
       std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
       if (!file) return false;
       const int width = c.w[4] == "i32" ? 4 : 1;
       char bytes[4];
       // Shifting the unsigned value writes the lowest byte first whatever the host's own byte
       // order is. 258 as i32 becomes 02 01 00 00, and as u8 just 02.
       for (int i = 0; i < width; ++i) bytes[i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
       file.seekp(offset);
       file.write(bytes, width);
       return static_cast<bool>(file);
     }},
    {"expect state", "expect state N|NAME | until state N|NAME max M",
     "the story room's or mini-game's script state, by number or by the\nname the room gives it (\"expect state free\")",
     &ExpectState},
    {"until state", nullptr, nullptr, &UntilState},
    {"expect speech", "expect speech CUE|none | until speech CUE|none max M", "the story room's current speech",
     &Speech},
    {"until speech", nullptr, nullptr, &Speech},
    {"expect requested", "expect requested NODE | until requested NODE max M",
     "the last node asked for (also before the switch shows it)", &Requested},
    {"until requested", nullptr, nullptr, &Requested},
    {"expect record", "expect record CLASS FIELD VALUE",
     "a room record's field by its name (\"RoomMoonfishData stage 3\")",
     [](Call& c) {
       int want = 0, value = 0;
       if (c.n != 5 || !ValueOf(c.w[4], want)) return false;
       // The record comes from the save layout's list and not from the current node, so its room
       // need not be on screen.
       RoomData* record = RecordNamed(c.w[2]);
       if (record && FieldOf(*record, c.w[3], value) && value == want) return true;
       c.log << "  " << c.w[2] << "." << c.w[3] << ": " << value << "\n";
       return false;
     }},
    {"set progress", "set progress FIELD VALUE", "changes a story-progress field",
     [](Call& c) {
       int value = 0;
       // Set stands last in the chain, so a wrong word count or an unknown value leaves the
       // progress untouched.
       return c.n == 4 && ValueOf(c.w[3], value) && RecordField::Set(GetProgressState(), c.w[2], value);
     }},
    {"set record", "set record CLASS FIELD VALUE",
     "changes a room record's field (values the game never writes\nrefused; \"poke file\" puts them in a save game)",
     [](Call& c) {
       int value = 0;
       if (c.n != 5 || !ValueOf(c.w[4], value)) return false;
       RoomData* record = RecordNamed(c.w[2]);
       // A false result from Set is passed on, so a refused value shows up as a failed line of the
       // script.
       return record && RecordField::Set(*record, c.w[3], value);
     }},
    {"leave", "leave NODE", "asks for a node as a character swimming out of the room would",
     [](Call& c) {
       if (c.n != 2) return false;
       // The thread's way back is this room.
       const int id = NodeOf(c.w[1]);
       // The way back is recorded before the request, while the current id is sure to be that of
       // the room being left.
       GetProgressState().RecordCameFrom(CameFrom::kCurrentThread, GetNodeManager().GetCurrentId());
       GetNodeManager().RequestNode(id);
       return id != Node::kNone;
     }},
    {"click exit", "click exit DIRECTION",
     "clicks the room's exit area of that direction (\"north\" ...\n\"northwest\")",
     [](Call& c) {
       RoomNode* room = CurrentRoom();
       // A missing or surplus word gives -1, which the next line refuses together with a name that
       // DirectionFromName answers with a negative number.
       const int direction = c.n == 3 ? DirectionFromName(c.w[2].c_str()) : -1;
       if (!room || direction < 0) return false;
       for (size_t i = 0; i < room->GetExits().GetCount(); ++i) {
         const ExitLink* exit = room->GetExits().GetAt(i);
         // The first exit with the direction wins; if no exit has it, the loop ends and the
         // command fails.
         if (exit->direction != direction) continue;
         const Qel::Box3 bounds = exit->hotspot->GetBounds();
         // Clicks the middle of the hotspot's box, so x1 = 100 and x2 = 300 give x = 200. The
         // click goes through the driver as in "clickat", so the exit reacts as it would to a
         // player.
         c.game.Click((bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2);
         return true;
       }
       return false;
     }},
    {"quit", "quit", "ends the script (the game is stopped)",
     [](Call& c) {
       if (c.n != 1) return false;
       // Ends the loop in Run, which then stops the game. Failures counted before still decide the
       // result.
       c.stop = true;
       return true;
     }},
};
// clang-format on

// The command a line names: by its first two words, else its first word; a
// row without a handler runs as the row before it.
const Command* FindCommand(const std::vector<std::string>& words) {
  const auto find = [](const std::string& name) -> const Command* {
    for (size_t i = 0; i < std::size(kCommands); ++i) {
      if (name != kCommands[i].name) continue;
      // Climbs from a row without a handler to the one it shares: "rclickat" goes up one row to
      // "clickat". Inserting a row between such a pair would silently change what the lower one
      // does.
      size_t row = i;
      while (!kCommands[row].run && row > 0) --row;
      return &kCommands[row];
    }
    return nullptr;
  };
  // The longer name has to be tried first: "click exit north" must find "click exit", while "click
  // Pearl" matches no two-word row and falls back to "click". An object called "exit" can
  // therefore not be clicked by name.
  if (words.size() >= 2) {
    if (const Command* command = find(words[0] + " " + words[1])) return command;
  }
  return find(words[0]);
}

}  // namespace

void ScriptRunner::PrintCommands(std::ostream& out) {
  constexpr int kUsageWidth = 33;
  for (const Command& command : kCommands) {
    if (!command.usage) continue;
    std::string usage = command.usage;
    std::istringstream help(command.help ? command.help : "");
    std::string line;
    bool first = true;
    // A usage of 33 characters or more would fill its column and run into the help, so it gets a
    // line of its own and the help starts in the second column below. Without help there is
    // nothing to collide with, and it stays on the single line.
    if (usage.size() >= kUsageWidth && command.help) {
      out << "  " << usage << "\n";
      usage.clear();
    }
    // The test of first comes after getline so that a row without help still prints its usage
    // once, with an empty line text. Further help lines get a blank usage, which setw pads to the
    // column width so that they line up.
    while (std::getline(help, line) || first) {
      out << "  " << std::left << std::setw(kUsageWidth) << (first ? usage : "") << line << "\n";
      first = false;
    }
  }
}

bool ScriptRunner::Execute(QelTest::GameDriver& game, const std::vector<std::string>& words,
                           const std::string& outputFolder, bool& stop) {
  const Command* command = FindCommand(words);
  // An unknown command fails just like one with wrong arguments; Run logs the script line for
  // both.
  if (!command) return false;
  Call call{game, words, words.size(), outputFolder, log_, stop, skipped_};
  // A command that reaches into the game outside a frame may meet a fatal
  // error there: it fails the command, as the driver's frames fail the game.
  try {
    // The handler is the row's own or a borrowed one, so it reads w[0] or w[1] when it must know
    // which name was used.
    return command->run(call);
  } catch (const std::exception& error) {
    // Logs the error's own text above the failure that Run adds, and the script goes on with the
    // next line.
    log_ << "  " << error.what() << "\n";
    return false;
  }
}
