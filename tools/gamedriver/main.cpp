// gamedriver SCRIPT [OUTDIR]: plays a scenario script (see ScriptRunner.h)
// against the real game, headless. Screenshots go to OUTDIR (default: the
// current folder). Exit status: 0 every command passed, 1 a command failed,
// 64 a usage error or an unreadable script, 77 the scenario was skipped (it
// needs an X display or the hardware renderer, and the machine has neither).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "game/driver/ScriptRunner.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::cout << "usage: gamedriver SCRIPT [OUTDIR]\n\nScript commands:\n";
    ScriptRunner::PrintCommands(std::cout);
    return 0;
  }
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: gamedriver SCRIPT [OUTDIR]\n";
    return 64;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "gamedriver: cannot read " << argv[1] << "\n";
    return 64;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::string output = argc == 3 ? std::filesystem::absolute(argv[2]).string()
                                       : std::filesystem::current_path().string();
  std::error_code ignored;
  std::filesystem::create_directories(output, ignored);
  ScriptRunner runner(std::cout);
  const bool ok = runner.Run(text.str(), output);
  if (ok && runner.IsSkipped()) {
    std::cout << "gamedriver: " << argv[1] << ": skipped: " << runner.GetSkipReason() << "\n";
    return 77;
  }
  std::cout << "gamedriver: " << argv[1] << ": " << runner.GetCommands() << " commands, " << runner.GetFailures()
            << (runner.GetFailures() == 1 ? " failure\n" : " failures\n");
  return ok ? 0 : 1;
}
