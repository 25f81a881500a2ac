#pragma once
// Plays a scenario script against the real game through QelTest::GameDriver.
// One command per line; blank lines and lines starting with "#" are skipped.
//
//   data generated | data FOLDER     the data set (default: the generated one)
//   display x11 | display headless   the next start runs in a window on the X
//                                    display (where the hardware renderer can
//                                    open) or headless (the default); without
//                                    an X display the scenario is skipped
//   option KEY=VALUE                 an options-file line for the next start
//   step MS                          milliseconds per frame (default 1000/60)
//   seed N                           the random seed (default 1); while the
//                                    game runs it reseeds the game at once
//   start [NODE]                     starts the game on a node (default "test")
//   restart | stop                   starts again / shuts the game down
//   frames N                         runs N frames
//   move X Y                         moves the mouse
//   follow NAME | follow none        before every frame the mouse moves to
//                                    the object while it shows / stops that
//   click NAME | rclick NAME         clicks the centre of an object
//   clickat X Y | rclickat X Y       clicks a point
//   key NAME [alt]                   presses and releases a key (Space,
//                                    Escape, Return, Up, F1, a character...)
//   close                            the window's close button
//   until node ID|NAME max N         frames until that node is current
//   until visible|hidden NAME max N  frames until the object shows / hides
//   expect node ID|NAME              the current node
//   expect visible|hidden|absent NAME
//   expect quit | expect running     whether the game asked to end
//   expect pixel X Y RRGGBB          a back-buffer pixel (hex colour)
//   screenshot FILE.png              the back buffer (relative to the
//                                    folder the runner was started in)
//   room [ID]                        shows the tests' test room (database
//                                    "TestRoom") as node ID (default 4)
//   minigame [ID]                    shows the tests' mini-game (database
//                                    "TestMiniGame") as node ID (default 42);
//                                    from the replay screen in replay mode
//   set replay game|movie N          unlocks a mini-game / marks a story
//                                    movie seen ("replay.sav" is written)
//   expect replay game|movie N yes|no
//                                    whether it is unlocked / seen
//   expect sequence NAME N           the sequence an object's sprite plays
//   until sequence NAME N max M      frames until an object's sprite plays it
//   speak CUE                        the room speaks a voice cue
//   conversation ID                  the room plays a conversation
//   movie NAME                       the movie player plays a movie
//   music CUE [fade]                 queues a music cue and plays it (at
//                                    once, or after the current one fades)
//   until caption none max N         frames until no caption shows
//   until caption TEXT... max N      ... until that caption shows
//   until movie done max N           ... until no movie plays
//   until dialogue done max N        ... until the room's dialogue ended
//   until music CUE max N            ... until that music cue plays
//   expect caption TEXT... | none    the caption on screen
//   expect paused | expect movie     the game is paused / a movie plays
//   expect music CUE                 the music cue playing
//   require hardware                 the rest is skipped unless the game draws
//                                    through the hardware renderer
//   lose display [resettable]        the hardware renderer's device is lost
//                                    (frames go on undrawn); resettable: it is
//                                    reset at the next frame
//   restore display                  a lost device is reset at the next frame
//   resize W H                       the host's event of a resized window
//   expect drawn | expect undrawn    whether the last frame was drawn
//   hud belvan|tuli|converged        the current room makes that HUD
//   pickup ITEM                      the inventory gains an item (0-21) and
//                                    the room's HUD shows it
//   expect item ITEM owned|missing   whether the inventory holds an item
//   expect progress FIELD VALUE      a story-progress field by its name
//   expect file NAME BYTES|absent    a file of the game's working folder
//                                    (a save game) and its size
//   expect state N | until state N max M
//                                    the story room's or mini-game's script
//                                    state
//   expect speech CUE|none | until speech CUE|none max M
//                                    the story room's current speech
//   expect requested NODE | until requested NODE max M
//                                    the last node asked for (also one the
//                                    game cannot show yet)
//   expect record CLASS FIELD VALUE  a room record's field by its name
//                                    ("RoomMoonfishData stage 3")
//   set progress FIELD VALUE         changes a story-progress field
//   set record CLASS FIELD VALUE     changes a room record's field (values
//                                    out of the save file's range refused)
//   leave NODE                       asks for a node as a character swimming
//                                    out of the room would
//   click exit DIRECTION             clicks the room's exit area of that
//                                    direction ("north" ... "northwest")
//   quit                             ends the script (the game is stopped)
//
// A failing command is reported with its line number; the script goes on
// unless the game itself failed. A skipped scenario stops where it is
// skipped and counts as passed (IsSkipped tells).

#include <iosfwd>
#include <string>
#include <vector>

namespace QelTest {
class GameDriver;
}

class ScriptRunner {
 public:
  explicit ScriptRunner(std::ostream& log) : log_(log) {}

  // True when every command passed.
  bool Run(const std::string& scriptText, const std::string& outputFolder);
  int GetFailures() const { return failures_; }
  int GetCommands() const { return commands_; }
  bool IsSkipped() const { return !skipped_.empty(); }
  const std::string& GetSkipReason() const { return skipped_; }

 private:
  bool Execute(QelTest::GameDriver& game, const std::vector<std::string>& words, const std::string& outputFolder,
               bool& stop);
  void Fail(int line, const std::string& text);

  std::ostream& log_;
  int failures_ = 0;
  int commands_ = 0;
  int line_ = 0;
  std::string skipped_;
};
