#include "tools/gamedriver/SoakRun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/NodeNames.h"
#include "game/framework/story/ProgressState.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Keys a player may press; Alt is never held, so Alt+F4 never ends the game.
const char* const kKeys[] = {"Space", "Escape", "Return", "Up", "Down", "Left", "Right", "Tab", "a", "z", "1", "F1"};
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Chances per frame, out of 1000.
constexpr int kClickChance = 40;
constexpr int kRightClickChance = 5;
constexpr int kKeyChance = 8;
constexpr int kSwitchChance = 2;
constexpr int kMoveChance = 300;
// The first and last ids of the story's rooms and mini-games.
constexpr int kFirstStoryNode = 4;
constexpr int kLastStoryNode = 48;
constexpr int kMemorySampleFrames = 1000;
constexpr int kMemoryReportFrames = 10000;

// What the watchdog reads: the frames finished so far and the node shown.
std::atomic<int64_t> gFramesFinished{0};
std::atomic<int> gNodeShown{0};
// How many runs are being watched, and the hang limit of the latest.
std::atomic<int> gRunsWatched{0};
std::atomic<int> gHangLimitSeconds{120};

}  // namespace

int64_t SoakRun::ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    int64_t kb = 0;
    fields >> kb;
    return kb;
  }
  return 0;
}

// While a run lasts it is watched: the process outlives the run when tests share
// it, and the watch must not end the process for frames nobody runs any more.
class SoakRun::Watch {
 public:
  explicit Watch(int limitSeconds) {
    gHangLimitSeconds = limitSeconds;
    ++gRunsWatched;
  }
  ~Watch() { --gRunsWatched; }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
};

SoakRun::Watch SoakRun::StartWatchdog() {
  // The data set is generated before the watch begins: in the sanitizer build
  // that alone may take minutes and is no hang of the game.
  QelTest::GameDriver::PrivateDataFolder();
  // One watching thread for the process, however many runs it holds.
  static std::once_flag started;
  std::call_once(started, [] {
    std::thread([] {
      int64_t seen = -1;
      int idle = 0;
      for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const int64_t now = gFramesFinished.load();
        idle = now == seen && gRunsWatched.load() > 0 ? idle + 1 : 0;
        seen = now;
        if (idle >= gHangLimitSeconds.load()) {
          std::cerr << "soak: FAILED: no frame finished for " << idle << " s in node " << gNodeShown.load()
                    << " (a hang)\n";
          std::_Exit(3);
        }
      }
    }).detach();
  });
  return Watch(settings_.hangSeconds);
}

bool SoakRun::ReportFailure(const QelTest::GameDriver& game, const std::string& where) {
  log_ << "soak: FAILED in " << where << " after " << framesRun_ << " frames: Error: " << game.GetFailure() << "\n";
  return false;
}

bool SoakRun::RandomFrame(QelTest::GameDriver& game) {
  std::uniform_int_distribution<int> chance(0, 999);
  std::uniform_int_distribution<int> x(0, kScreenWidth - 1);
  std::uniform_int_distribution<int> y(0, kScreenHeight - 1);
  const int roll = chance(random_);
  const int before = game.GetFrameCount();
  if (roll < kClickChance) {
    game.Click(x(random_), y(random_));
  } else if (roll < kClickChance + kRightClickChance) {
    game.Click(x(random_), y(random_), 3);
  } else if (roll < kClickChance + kRightClickChance + kKeyChance) {
    std::uniform_int_distribution<size_t> key(0, std::size(kKeys) - 1);
    game.PressKey(kKeys[key(random_)]);
  } else if (roll < kClickChance + kRightClickChance + kKeyChance + kSwitchChance &&
             game.IsObjectVisible("hudSwitchBut")) {
    game.ClickObject("hudSwitchBut");
  } else {
    if (chance(random_) < kMoveChance) game.MoveMouse(x(random_), y(random_));
    game.RunFrames(1);
  }
  const int ran = std::max(0, game.GetFrameCount() - before);
  framesRun_ += ran;
  gFramesFinished += ran;
  gNodeShown = game.CurrentNode();
  return game.IsRunning() && !game.IsQuitRequested();
}

bool SoakRun::RunEveryNode() {
  const Watch watch = StartWatchdog();
  const NodeName* names = GetNodeNames();
  for (size_t i = 0; i < kNodeNameCount; ++i) {
    const std::string name = names[i].name;
    QelTest::GameDriver game;
    game.SetOption("graphics", "1");
    game.SetSeed(settings_.seed + static_cast<uint32_t>(i));
    const int64_t start = framesRun_;
    int restarts = 0;
    if (!game.Start(name)) return ReportFailure(game, "the start of node " + name);
    while (framesRun_ - start < settings_.framesPerNode) {
      if (RandomFrame(game)) continue;
      if (game.Failed()) return ReportFailure(game, "node " + name);
      // The player ended the game (the title's or a room's way out): again.
      ++restarts;
      if (!game.Start(name)) return ReportFailure(game, "a restart of node " + name);
    }
    game.Stop();
    if (game.Failed()) return ReportFailure(game, "the end of node " + name);
    ++nodesRun_;
    log_ << "soak: node " << name << ": " << (framesRun_ - start) << " frames, " << restarts << " restarts, "
         << ResidentKb() << " kB resident" << std::endl;
  }
  return true;
}

bool SoakRun::RunWholeGame() {
  const Watch watch = StartWatchdog();
  QelTest::GameDriver game;
  game.SetOption("graphics", "1");
  game.SetSeed(settings_.seed);
  if (!game.Start("titlescreen")) return ReportFailure(game, "the start of the whole game");
  std::vector<int> rooms;
  const NodeName* names = GetNodeNames();
  for (size_t i = 0; i < kNodeNameCount; ++i) {
    const int id = names[i].id;
    if (id >= kFirstStoryNode && id <= kLastStoryNode) rooms.push_back(id);
  }
  std::uniform_int_distribution<size_t> pick(0, rooms.size() - 1);
  const int64_t start = framesRun_;
  int64_t nextSample = 0;
  // First a tour of every room, so that what the game keeps of each (its art
  // in the sprite cache, its sounds) is there before memory counts.
  const int64_t tourFrames = static_cast<int64_t>(rooms.size()) * settings_.framesPerTourRoom;
  const int64_t warmupFrames = std::max<int64_t>(settings_.warmupFrames, tourFrames + kMemorySampleFrames);
  int64_t nextJump = settings_.framesPerTourRoom;
  int64_t warmKb = 0;
  int64_t peakKb = 0;
  int64_t lastKb = 0;
  int restarts = 0;
  int jumps = 0;
  while (framesRun_ - start < settings_.wholeGameFrames) {
    const int64_t frame = framesRun_ - start;
    if (frame >= nextSample) {
      lastKb = ResidentKb();
      if (nextSample % kMemoryReportFrames == 0) {
        log_ << "soak: whole game: frame " << frame << ", " << lastKb << " kB resident" << std::endl;
      }
      nextSample += kMemorySampleFrames;
      if (frame >= warmupFrames) {
        if (warmKb == 0) warmKb = lastKb;
        peakKb = std::max(peakKb, lastKb);
      }
    }
    if (frame >= nextJump && GetNodeManager().GetNode()) {
      // As a character swimming out would: the thread's way back is this room.
      const bool touring = jumps < static_cast<int>(rooms.size());
      nextJump += touring ? settings_.framesPerTourRoom : settings_.framesPerJump;
      const int target = touring ? rooms[static_cast<size_t>(jumps)] : rooms[pick(random_)];
      ++jumps;
      GetProgressState().RecordCameFrom(CameFrom::kCurrentThread, game.CurrentNode());
      GetNodeManager().RequestNode(target);
    }
    if (RandomFrame(game)) continue;
    if (game.Failed()) return ReportFailure(game, "the whole game, node " + std::to_string(game.CurrentNode()));
    ++restarts;
    if (!game.Start("titlescreen")) return ReportFailure(game, "a restart of the whole game");
  }
  game.Stop();
  if (game.Failed()) return ReportFailure(game, "the end of the whole game");
  if (warmKb == 0) {
    log_ << "soak: whole game: " << (framesRun_ - start) << " frames, " << jumps << " jumps, " << restarts
         << " restarts; too short for its warm-up of " << warmupFrames << " frames, memory not judged" << std::endl;
    return true;
  }
  const int64_t growth = lastKb - warmKb;
  log_ << "soak: whole game: " << (framesRun_ - start) << " frames, " << jumps << " jumps, " << restarts
       << " restarts; resident memory " << warmKb << " kB after " << warmupFrames << " frames, peak " << peakKb
       << " kB, " << lastKb << " kB at the end (growth " << growth << " kB, "
       << (settings_.memoryToleranceKb >= 0 ? "tolerance " + std::to_string(settings_.memoryToleranceKb) + " kB"
                                            : std::string("not judged"))
       << ")" << std::endl;
  if (settings_.memoryToleranceKb >= 0 && growth > settings_.memoryToleranceKb) {
    log_ << "soak: FAILED: resident memory grew by " << growth << " kB after the warm-up\n";
    return false;
  }
  return true;
}
