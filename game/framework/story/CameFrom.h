#pragma once
// Which thread's came-from node leaving a room records (the node whose
// entrance that thread's characters swim in by next time). Each way of
// leaving has its own rule.

enum class CameFrom {
  // A mini-game handing back to the story: the current thread's; nothing
  // without a thread.
  kCurrentThread,
  // A character's swim-out through an exit: the current thread's when it is
  // the ocean or the tank thread; the converged thread's stays as it is.
  kOceanOrTankThread,
  // The jellyfish game finished in the story: the ocean thread's, only while
  // it is the current thread.
  kOceanThreadOnly,
  // Escape to a room's escape target: the room's own thread's; the converged
  // thread's for any thread but ocean and tank.
  kRoomThread,
};
