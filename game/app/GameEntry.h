#pragma once
// The game program's entry sequence: the single-instance lock
// "TuliAdvMutex", the random seed, start-up, the loop and shutdown, and the
// report of a fatal error.
//
// Command line: `--node NAME` starts on that node (a name of NodeNames.h,
// e.g. "test") instead of the title screen.
//
// Exit status: 0 after a normal end and when another instance already runs;
// 1 when the game could not start (no display) or ended on a fatal error,
// after "Error: <text>" on standard error. A fatal error of a game whose
// window is on the desktop (not a headless run) is then shown in a box, and
// the game ends when the player closes it.

#include <string>
#include <vector>

class GameEntry {
 public:
  static constexpr const char* kInstanceLockName = "TuliAdvMutex";

  static int Main(const std::vector<std::string>& arguments);
  // The node chosen on the command line; 0 when none (or an unknown name).
  static int FirstNodeFromArguments(const std::vector<std::string>& arguments);
  // Shows the system cursor and the text under "Error", then releases the
  // display and sound of the application (as far as they exist).
  static void ReportFatalError(const std::string& text);
  // The modal box captioned "Error" with the text and an OK button; returns
  // when Enter or OK closed it. False when no display can show it.
  static bool ShowErrorBox(const std::string& text);
};
