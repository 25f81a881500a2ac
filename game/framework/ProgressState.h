#pragma once
// The story progress of the adventure being played. This holds the part the
// room services keep: the current story thread (0 none, 1 ocean, 2 tank, 3
// converged) and, per thread, the room last entered and the room the
// characters last left (which chooses the entrance they swim in by). The
// story flags, saving and loading join it with the save games.

class ProgressState {
 public:
  static constexpr int kNoThread = 0;
  static constexpr int kOceanThread = 1;
  static constexpr int kTankThread = 2;
  static constexpr int kConvergedThread = 3;

  ProgressState() { Reset(); }
  // A new game: no thread; the tank thread starts at node 28, the ocean
  // thread at node 4, the converged thread at node 44.
  void Reset();

  bool IsOceanThread() const { return thread == kOceanThread; }
  bool IsTankThread() const { return thread == kTankThread; }
  bool IsConvergedThread() const { return thread == kConvergedThread; }

  int thread = kNoThread;
  int tankLastNode = 28;
  int oceanLastNode = 4;
  int tankCameFrom = 28;
  int oceanCameFrom = 4;
  int convergedLastNode = 44;
  int convergedCameFrom = 44;
};

ProgressState& GetProgressState();
