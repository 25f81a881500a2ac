#pragma once
// A soak of the real game through QelTest::GameDriver: random clicks, mouse
// moves and keys from a fixed seed, fed to every node of the node table and
// to the whole game for a long run, looking for what a player should never
// meet: a fatal "Error", a crash or sanitizer report (which end the process),
// a hang (a watchdog ends the process when no frame finishes for a while) and
// memory that keeps growing.
//
//   SoakRun soak(std::cout);
//   bool ok = soak.RunEveryNode() && soak.RunWholeGame();
//
// The whole-game run starts at the title screen, visits every story room once
// (a tour that warms the caches), then now and then clicks the HUD's thread
// switch and sends the story to a random room of any thread, as a character
// swimming out would, so that the run crosses the thread switches.
// Resident memory is sampled from /proc/self/status.

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>

namespace QelTest {
class GameDriver;
}

class SoakRun {
 public:
  struct Settings {
    uint32_t seed = 1;
    int framesPerNode = 3000;
    int wholeGameFrames = 100000;
    // Frames of the whole-game run before memory counts (caches fill first);
    // at least the tour of every room.
    int warmupFrames = 20000;
    // Memory may grow this much after the warm-up before the run fails;
    // negative: memory is reported, not judged (a sanitizer's allocator holds
    // memory of its own, so the judgement belongs to a build without one).
    int64_t memoryToleranceKb = 16 * 1024;
    // Seconds without a finished frame that count as a hang.
    int hangSeconds = 120;
    // Frames between two jumps to another thread's room in the whole-game run,
    // and in the tour of every room it starts with.
    int framesPerJump = 2500;
    int framesPerTourRoom = 400;
  };

  SoakRun(std::ostream& log, const Settings& settings) : log_(log), settings_(settings), random_(settings.seed) {}

  // Every node the factory builds, started on the generated data and fed
  // random input; false on the first fatal error.
  bool RunEveryNode();
  // The whole game from the title screen; false on a fatal error or when
  // resident memory grew beyond the tolerance after the warm-up.
  bool RunWholeGame();

  // Resident memory of this process in kB (0 where /proc is not there).
  static int64_t ResidentKb();

  int GetNodesRun() const { return nodesRun_; }
  int64_t GetFramesRun() const { return framesRun_; }

 private:
  // One frame of random input and the frame itself; false when the game
  // stopped (quit or failed).
  bool RandomFrame(QelTest::GameDriver& game);
  bool ReportFailure(const QelTest::GameDriver& game, const std::string& where);
  // Watches for a hang while this run lasts: ends the process when no frame
  // finished for `hangSeconds`. Returns the guard that ends the watch.
  class Watch;
  Watch StartWatchdog();

  std::ostream& log_;
  Settings settings_;
  std::mt19937 random_;
  std::string current_;
  int nodesRun_ = 0;
  int64_t framesRun_ = 0;
};
