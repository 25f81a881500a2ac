// TuliConfig: sets the game's graphics detail and music playback in "Tuli.ini".
//   TuliConfig        shows the dialog
//   TuliConfig /q     chooses without a dialog, from the measured machine

#include <string>
#include <vector>

#include "config/CConfigApp.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  CConfigApp app(CConfigApp::HostServices());
  return app.InitInstance(arguments);
}
