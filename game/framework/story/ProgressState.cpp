#include "game/framework/story/ProgressState.h"

#include "game/framework/story/SaveFileReader.h"
#include "game/framework/story/SaveFileWriter.h"

namespace {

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

void ProgressState::Save(SaveFileWriter& writer) const {
  writer.WriteInt(thread, "thread");
  writer.WriteInt(tankLastNode, "tankLastNode");
  writer.WriteInt(oceanLastNode, "oceanLastNode");
  writer.WriteInt(tankCameFrom, "tankCameFrom");
  writer.WriteInt(oceanCameFrom, "oceanCameFrom");
  writer.WriteInt(convergedLastNode, "convergedLastNode");
  writer.WriteInt(convergedCameFrom, "convergedCameFrom");
  for (const NamedFlag& flag : kFlagsBeforeChest) writer.WriteByte(this->*flag.field, flag.name);
  writer.WriteInt(chestKeyResult, "chestKeyResult");
  for (const NamedFlag& flag : kFlagsAfterChest) writer.WriteByte(this->*flag.field, flag.name);
  writer.WriteInt(jellyfishGameLevel, "jellyfishGameLevel");
}

void ProgressState::Load(SaveFileReader& reader) {
  reader.SetRecord("ProgressState");
  thread = reader.ReadInt("thread", kNoThread, kConvergedThread);
  tankLastNode = reader.ReadNodeId("tankLastNode");
  oceanLastNode = reader.ReadNodeId("oceanLastNode");
  tankCameFrom = reader.ReadNodeId("tankCameFrom");
  oceanCameFrom = reader.ReadNodeId("oceanCameFrom");
  convergedLastNode = reader.ReadNodeId("convergedLastNode");
  convergedCameFrom = reader.ReadNodeId("convergedCameFrom");
  for (const NamedFlag& flag : kFlagsBeforeChest) this->*flag.field = reader.ReadFlag(flag.name);
  chestKeyResult = reader.ReadInt("chestKeyResult", kWrongKey, kNoKeyTried);
  for (const NamedFlag& flag : kFlagsAfterChest) {
    // "reserved" has no meaning: any value is kept as it is.
    const bool anyValue = flag.field == &ProgressState::reserved;
    this->*flag.field = anyValue ? reader.ReadByte(flag.name) : reader.ReadFlag(flag.name);
  }
  jellyfishGameLevel = reader.ReadInt("jellyfishGameLevel", 0, kHighestJellyfishLevel);
}

ProgressState& GetProgressState() {
  static ProgressState state;
  return state;
}
