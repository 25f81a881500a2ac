#pragma once
// The story progress of the adventure being played: the story flags (0 or 1),
// two counters, the current story thread (0 none, 1 ocean, 2 tank, 3
// converged) and, per thread, the room last entered and the room the
// characters last left (which chooses the entrance they swim in by). Rooms
// read and set the fields directly; the save game writes, reads and resets
// them (Save and Load keep the save file's order, not the declaration order).

#include <cstdint>

#include "game/framework/story/CameFrom.h"
#include "game/framework/story/NodeIds.h"

class RecordSerializer;
class SaveFileReader;
class SaveFileWriter;

class ProgressState {
 public:
  static constexpr int kNoThread = Thread::kNone;
  static constexpr int kOceanThread = Thread::kOcean;
  static constexpr int kTankThread = Thread::kTank;
  static constexpr int kConvergedThread = Thread::kConverged;
  // chestKeyResult: no key tried yet, the right key, a wrong key.
  static constexpr int kNoKeyTried = 2;
  static constexpr int kRightKey = 1;
  static constexpr int kWrongKey = 0;
  static constexpr int kHighestJellyfishLevel = 11;

  // A new game: every flag 0, no thread; the tank thread starts at node 28,
  // the ocean thread at node 4, the converged thread at node 44.
  void Reset() { *this = ProgressState(); }

  bool IsOceanThread() const { return thread == kOceanThread; }
  bool IsTankThread() const { return thread == kTankThread; }
  bool IsConvergedThread() const { return thread == kConvergedThread; }

  // Records `node`, the room being left, as a thread's came-from node by the
  // rule of the way it is left. `roomThread` (the leaving room's story
  // thread) is read by CameFrom::kRoomThread alone.
  void RecordCameFrom(CameFrom rule, int node, int roomThread = kNoThread);
  // The current thread's came-from node; `fallback` without a thread.
  int CurrentCameFrom(int fallback) const;

  // The fields in save-file order, each with its name and range
  // (RecordSerializer.h); Save and Load walk this list.
  void Sync(RecordSerializer& fields);
  // The 70 bytes of the save file from offset 8 on, each field by its name.
  void Save(SaveFileWriter& writer) const;
  // Reads what Save wrote, as SaveFileReader reads (values as written; a node
  // field naming no room keeps the value it holds).
  void Load(SaveFileReader& reader);

  uint8_t metLusa = 0;
  uint8_t tutorialDone = 0;
  uint8_t subChaseTorpedoReached = 0;
  uint8_t anglerGameWon = 0;
  uint8_t jellyfishGameWon = 0;
  uint8_t jellyfishGameCompleted = 0;
  int32_t jellyfishGameLevel = 0;
  uint8_t toothclubVisited = 0;
  uint8_t turnfishGameWon = 0;
  uint8_t filterJammed = 0;
  uint8_t tikiGameWon = 0;
  uint8_t charmsGiven = 0;
  uint8_t turtlesReached = 0;
  uint8_t volcanoAfterTikiSeen = 0;
  uint8_t chestUnlocked = 0;
  int32_t chestKeyResult = kNoKeyTried;
  uint8_t bubbleCatchPlayed = 0;
  uint8_t rideCurrentWon = 0;
  uint8_t reserved = 0;  // saved, loaded and reset; nothing sets it
  uint8_t pearlReceived = 0;
  uint8_t chestHintHeard = 0;
  uint8_t diverFreed = 0;
  uint8_t diverPuzzleSolved = 0;
  uint8_t bubbleCaught = 0;
  uint8_t messageDelivered = 0;
  uint8_t filterEntered = 0;
  uint8_t moonfishVisited = 0;
  uint8_t glorpoFirstTalkDone = 0;
  uint8_t messageReceived = 0;
  uint8_t ostraHintHeard = 0;
  uint8_t anglerVisited = 0;
  uint8_t subHall1RightSide = 0;
  uint8_t abyssVisited = 0;
  uint8_t sub1Visited = 0;
  int32_t thread = kNoThread;
  int32_t tankLastNode = Node::kTutorial;
  int32_t oceanLastNode = Node::kLusa1;
  int32_t tankCameFrom = Node::kTutorial;
  int32_t oceanCameFrom = Node::kLusa1;
  int32_t convergedLastNode = Node::kCrabGame;
  int32_t convergedCameFrom = Node::kCrabGame;

 private:
  // The came-from field of a thread; null for no thread.
  const int32_t* CameFromOf(int storyThread) const;
  int32_t* CameFromOf(int storyThread);
};

// The one record of the run, in its reset state at first use.
ProgressState& GetProgressState();
