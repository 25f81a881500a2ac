// gamedriver SCRIPT [OUTDIR]: plays a scenario script (see ScriptRunner.h)
// against the real game, headless. Screenshots go to OUTDIR (default: the
// current folder). Exit status: 0 every command passed, 1 a command failed,
// 64 a usage error or an unreadable script, 77 the scenario was skipped (it
// needs an X display or the hardware renderer, and the machine has neither).
//
// gamedriver --soak [nodes|game|all] [--seed N] [--node-frames N] [--game-frames N] [--memory-tolerance-kb N]:
// the soak (see SoakRun.h): every node fed random input, then the whole game
// for a long run with its resident memory watched. Exit status 0 passed, 1 a
// fatal error or memory growth, 3 a hang; a crash or sanitizer report ends it
// on its own.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/gamedriver/ScriptRunner.h"
#include "tools/gamedriver/SoakRun.h"

namespace {

int RunSoak(int argc, char** argv) {
  SoakRun::Settings settings;
  std::string part = "all";
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "nodes" || arg == "game" || arg == "all") {
      part = arg;
    } else if (arg == "--seed" && hasValue) {
      settings.seed = static_cast<uint32_t>(std::stoul(argv[++i]));
    } else if (arg == "--node-frames" && hasValue) {
      settings.framesPerNode = std::stoi(argv[++i]);
    } else if (arg == "--game-frames" && hasValue) {
      settings.wholeGameFrames = std::stoi(argv[++i]);
      settings.warmupFrames = std::min(settings.warmupFrames, settings.wholeGameFrames / 5);
    } else if (arg == "--memory-tolerance-kb" && hasValue) {
      settings.memoryToleranceKb = std::stoll(argv[++i]);
    } else {
      std::cerr << "usage: gamedriver --soak [nodes|game|all] [--seed N] [--node-frames N] [--game-frames N]"
                   " [--memory-tolerance-kb N]\n";
      return 64;
    }
  }
  SoakRun soak(std::cout, settings);
  bool ok = true;
  if (part != "game") ok = soak.RunEveryNode();
  if (ok && part != "nodes") ok = soak.RunWholeGame();
  std::cout << "soak: " << (ok ? "passed" : "FAILED") << ": " << soak.GetNodesRun() << " nodes, " << soak.GetFramesRun()
            << " frames, seed " << settings.seed << "\n";
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--soak") return RunSoak(argc, argv);
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::cout << "usage: gamedriver SCRIPT [OUTDIR]\n"
                 "       gamedriver --soak [nodes|game|all] [--seed N] [--node-frames N] [--game-frames N]\n"
                 "                         [--memory-tolerance-kb N (negative: not judged)]\n\n"
                 "Script commands:\n";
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
  const std::string output =
      argc == 3 ? std::filesystem::absolute(argv[2]).string() : std::filesystem::current_path().string();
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
