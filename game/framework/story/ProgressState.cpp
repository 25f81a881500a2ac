/*
 * Keeps the story progress and, per story thread, the room the characters came from.
 * RecordCameFrom picks a thread by rule and stores the node through CameFromOf, and
 * CurrentCameFrom reads it back for the thread being played. Sync is the single list of saved
 * fields: Save and Load hand it a RecordSaver or a RecordLoader, so both follow one order.
 * Reordering, adding or dropping an entry there changes the file layout, and existing saves would
 * then be read into the wrong fields.
 */
#include "game/framework/story/ProgressState.h"

#include <utility>

#include "game/framework/story/RecordLoader.h"
#include "game/framework/story/RecordSaver.h"

namespace {

// The member pointer lets Sync reach the same flag in any ProgressState. It fits uint8_t fields
// only, which is why the int32_t counters stand outside the tables.
struct NamedFlag {
  const char* name;
  uint8_t ProgressState::*field;
};

// The flags in save-file order: these come before chestKeyResult...
constexpr NamedFlag kFlagsBeforeChest[] = {
    {"metLusa", &ProgressState::metLusa},
    {"tutorialDone", &ProgressState::tutorialDone},
    {"subChaseTorpedoReached", &ProgressState::subChaseTorpedoReached},
    {"anglerGameWon", &ProgressState::anglerGameWon},
    {"jellyfishGameWon", &ProgressState::jellyfishGameWon},
    {"jellyfishGameCompleted", &ProgressState::jellyfishGameCompleted},
    {"toothclubVisited", &ProgressState::toothclubVisited},
    {"turnfishGameWon", &ProgressState::turnfishGameWon},
    {"filterJammed", &ProgressState::filterJammed},
    {"tikiGameWon", &ProgressState::tikiGameWon},
    {"charmsGiven", &ProgressState::charmsGiven},
    {"turtlesReached", &ProgressState::turtlesReached},
    {"volcanoAfterTikiSeen", &ProgressState::volcanoAfterTikiSeen},
    {"chestUnlocked", &ProgressState::chestUnlocked},
};

// ... and these after it, before jellyfishGameLevel.
constexpr NamedFlag kFlagsAfterChest[] = {
    {"bubbleCatchPlayed", &ProgressState::bubbleCatchPlayed},
    {"rideCurrentWon", &ProgressState::rideCurrentWon},
    {"reserved", &ProgressState::reserved},
    {"pearlReceived", &ProgressState::pearlReceived},
    {"chestHintHeard", &ProgressState::chestHintHeard},
    {"diverFreed", &ProgressState::diverFreed},
    {"diverPuzzleSolved", &ProgressState::diverPuzzleSolved},
    {"bubbleCaught", &ProgressState::bubbleCaught},
    {"messageDelivered", &ProgressState::messageDelivered},
    {"filterEntered", &ProgressState::filterEntered},
    {"moonfishVisited", &ProgressState::moonfishVisited},
    {"glorpoFirstTalkDone", &ProgressState::glorpoFirstTalkDone},
    {"messageReceived", &ProgressState::messageReceived},
    {"ostraHintHeard", &ProgressState::ostraHintHeard},
    {"anglerVisited", &ProgressState::anglerVisited},
    {"subHall1RightSide", &ProgressState::subHall1RightSide},
    {"abyssVisited", &ProgressState::abyssVisited},
    {"sub1Visited", &ProgressState::sub1Visited},
};

}  // namespace

void ProgressState::RecordCameFrom(CameFrom rule, int node, int roomThread) {
  // Stays kNoThread when the rule does not apply; CameFromOf then gives null and nothing is
  // recorded. For example, kOceanThreadOnly while thread is 2 (tank) leaves all three came-from
  // fields alone.
  int storyThread = kNoThread;
  switch (rule) {
    case CameFrom::kCurrentThread:
      storyThread = thread;
      break;
    case CameFrom::kOceanOrTankThread:
      if (IsOceanThread() || IsTankThread()) storyThread = thread;
      break;
    case CameFrom::kOceanThreadOnly:
      if (IsOceanThread()) storyThread = thread;
      break;
    case CameFrom::kRoomThread:
      // Anything but ocean or tank counts as converged here, so a roomThread of 0, which is also
      // the default argument, writes convergedCameFrom.
      storyThread = roomThread == kOceanThread || roomThread == kTankThread ? roomThread : kConvergedThread;
      break;
  }
  if (int32_t* field = CameFromOf(storyThread)) *field = node;
}

int ProgressState::CurrentCameFrom(int fallback) const {
  const int32_t* field = CameFromOf(thread);
  return field ? *field : fallback;
}

int32_t* ProgressState::CameFromOf(int storyThread) {
  // as_const selects the const overload; without it this function would call itself without end.
  // Casting const away is allowed because this overload is reached only through a non-const
  // object.
  return const_cast<int32_t*>(std::as_const(*this).CameFromOf(storyThread));
}

const int32_t* ProgressState::CameFromOf(int storyThread) const {
  switch (storyThread) {
    case kOceanThread:
      return &oceanCameFrom;
    case kTankThread:
      return &tankCameFrom;
    case kConvergedThread:
      return &convergedCameFrom;
    default:
      return nullptr;
  }
}

void ProgressState::Sync(RecordSerializer& fields) {
  fields.Int(thread, "thread", kNoThread, kConvergedThread);
  fields.NodeId(tankLastNode, "tankLastNode");
  fields.NodeId(oceanLastNode, "oceanLastNode");
  fields.NodeId(tankCameFrom, "tankCameFrom");
  fields.NodeId(oceanCameFrom, "oceanCameFrom");
  fields.NodeId(convergedLastNode, "convergedLastNode");
  fields.NodeId(convergedCameFrom, "convergedCameFrom");
  for (const NamedFlag& flag : kFlagsBeforeChest) fields.Flag(this->*flag.field, flag.name);
  // The bounds are 0 and 2: the untried state is the highest value, not the lowest.
  fields.Int(chestKeyResult, "chestKeyResult", kWrongKey, kNoKeyTried);
  for (const NamedFlag& flag : kFlagsAfterChest) {
    // "reserved" has no meaning: any value is kept as it is.
    if (flag.field == &ProgressState::reserved) {
      // Byte carries no 0-or-1 rule, unlike Flag: RecordField, for example, accepts a 5 here but
      // refuses it for a Flag.
      fields.Byte(this->*flag.field, flag.name);
    } else {
      fields.Flag(this->*flag.field, flag.name);
    }
  }
  fields.Int(jellyfishGameLevel, "jellyfishGameLevel", 0, kHighestJellyfishLevel);
}

void ProgressState::Save(SaveFileWriter& writer) const {
  RecordSaver saver(writer);
  // Saving only reads the fields.
  const_cast<ProgressState*>(this)->Sync(saver);
}

void ProgressState::Load(SaveFileReader& reader) {
  RecordLoader loader(reader, "ProgressState");
  // Node fields fall back on the value already held, so a caller that wants new-game values for
  // unknown ids must call Reset first.
  Sync(loader);
}

ProgressState& GetProgressState() {
  static ProgressState state;
  return state;
}
