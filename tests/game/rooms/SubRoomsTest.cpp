// The rooms inside the sunken submarine: the ambience plays once per visit
// and the hull creaks never overlap; the first sub room's entrance from the
// halls (the hatch opens, or both turn in from the first hall's right door);
// every arrival frees a room, also one that comes during a conversation.

#include <gtest/gtest.h>

#include <string>

#include "QelSDK/src/foundation/EventData.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameSoundList.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomSub1.h"
#include "game/rooms/SubRoom.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Node ids as NodeManager takes and returns them. The tests hand them to Enter() and Show().
constexpr int kSub1 = 13;
constexpr int kSub2 = 14;
constexpr int kSubHall1 = 16;
constexpr int kSubHall2 = 17;

class SubRoomsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.Start("test")); }

  // Shows `id` as if the pair swam in from `from`.
  bool Enter(int id, int from) {
    // The hall is shown first, so the switch to `id` is a real change of node. The progress fields
    // are set only once the hall is current, so nothing it wrote up to then can replace them, and
    // they stand before the room is requested.
    if (!Show(from)) return false;
    ProgressState& progress = GetProgressState();
    progress.thread = ProgressState::kOceanThread;
    progress.oceanCameFrom = from;
    return Show(id);
  }
  bool Show(int id) {
    GetNodeManager().RequestNode(id);
    // A request does not switch nodes at once, so frames run until `id` is current. After ten
    // frames without it the result is false.
    return game_.RunUntil([id] { return GetNodeManager().GetCurrentId() == id; }, 10);
  }
  // Looked up anew at each call, since a pointer kept across a node change could be stale. Null
  // when the current node is not a SubRoom.
  static SubRoom* Room() { return dynamic_cast<SubRoom*>(GetNodeManager().GetNode()); }
  // Gives -1 for a null object or one that is no sprite, so a missing hatch or character fails the
  // comparison with its sequence instead of crashing the test.
  static int Sequence(GenericObject* object) {
    auto* sprite = dynamic_cast<SpriteObject*>(object);
    return sprite ? sprite->GetSequence() : -1;
  }

  QelTest::GameDriver game_;
};

TEST_F(SubRoomsTest, AmbiencePlaysOnceAndCreaksNeverOverlap) {
  ASSERT_TRUE(Enter(kSub2, kSubHall1));
  ASSERT_NE(Room(), nullptr);
  static const char* const kCreaks[] = {"sub_creak_01", "sub_creak_02", "sub_creak_03", "sub_creak_04"};
  int ambienceStarts = 0;
  bool ambiencePlaying = false;
  int creakStarts = 0;
  GameSound* lastCreak = nullptr;
  bool lastCreakPlaying = false;
  for (int frame = 0; frame < 900; ++frame) {
    game_.RunFrames(1);
    GameSoundList& sounds = GetNodeManager().GetNode()->GetSounds();
    if (GameSound* ambience = sounds.FindByName("subambient")) {
      const bool playing = ambience->IsPlaying();
      // Counts changes from silent to playing: silent, playing, playing, silent is one start, and
      // playing again after that would be a second.
      if (playing && !ambiencePlaying) ++ambienceStarts;
      ambiencePlaying = playing;
    }
    int playingCreaks = 0;
    for (const char* name : kCreaks) {
      GameSound* creak = sounds.FindByName(name);
      if (creak && creak->IsPlaying()) ++playingCreaks;
    }
    // Counted over all four names, because GetCreak() hands out a single sound and could not show
    // an overlap.
    EXPECT_LE(playingCreaks, 1) << "frame " << frame;
    GameSound* creak = Room()->GetCreak();
    const bool creakPlaying = creak && creak->IsPlaying();
    // A start is a different creak than in the last frame, or the same one after a silent frame.
    // One creak following another with no gap thus counts as two starts.
    if (creakPlaying && (creak != lastCreak || !lastCreakPlaying)) ++creakStarts;
    lastCreak = creak;
    lastCreakPlaying = creakPlaying;
  }
  EXPECT_EQ(ambienceStarts, 1);
  GameSound* ambience = GetNodeManager().GetNode()->GetSounds().FindByName("subambient");
  ASSERT_NE(ambience, nullptr);
  // It does not loop: long over after 15 seconds.
  EXPECT_FALSE(ambience->IsPlaying());
  // Without several creaks in the run the overlap check would prove little.
  EXPECT_GE(creakStarts, 3);
  EXPECT_FALSE(game_.Failed());
}

TEST_F(SubRoomsTest, FirstRoomOpensTheHatchForThePairFromTheHalls) {
  for (int hall : {kSubHall1, kSubHall2}) {
    // Set before Enter(), because the room has picked its entrance by the first frame checked
    // below.
    GetProgressState().subHall1RightSide = 0;
    ASSERT_TRUE(Enter(kSub1, hall)) << hall;
    game_.RunFrames(1);
    EXPECT_EQ(Room()->GetState(), RoomSub1::kEntering) << hall;
    EXPECT_EQ(Sequence(game_.FindObject("hatch")), 1) << hall;
    ASSERT_TRUE(game_.RunUntil([] { return Room()->GetState() == RoomSub1::kFree; }, 300)) << hall;
  }
  // From the right door of the first hall they turn in; the hatch stays.
  GetProgressState().subHall1RightSide = 1;
  // The same hall as in the loop's first pass, so only the flag makes the difference.
  ASSERT_TRUE(Enter(kSub1, kSubHall1));
  game_.RunFrames(1);
  EXPECT_EQ(Room()->GetState(), RoomSub1::kSpecialEntrance);
  EXPECT_EQ(Sequence(game_.FindObject("hatch")), 0);
  EXPECT_EQ(Sequence(game_.FindObject("belvan")), RoomSub1::kTurnInSequence.Number());
  EXPECT_EQ(Sequence(game_.FindObject("lusa")), RoomSub1::kTurnInSequence.Number());
  ASSERT_TRUE(game_.RunUntil([] { return Room()->GetState() == RoomSub1::kFree; }, 300));
  EXPECT_FALSE(game_.Failed());
}

TEST_F(SubRoomsTest, AnArrivalDuringAConversationFreesTheRoom) {
  ASSERT_TRUE(Enter(kSub2, kSubHall1));
  // Waits out the entrance, so that the arrival sent below is the only one that can free the room.
  ASSERT_TRUE(game_.RunUntil([] { return Room()->GetState() == SubRoom::kCorridorFree; }, 300));
  GenericObject* belvan = game_.FindObject("belvan");
  ASSERT_TRUE(game_.ClickObject("belvan"));
  game_.RunFrames(1);
  ASSERT_EQ(Room()->GetState(), SubRoom::kCorridorTalking);
  // The event is delivered by hand in mid-conversation, and no frame runs before the check: the
  // handler itself must change the state.
  Room()->OnCustomEvent(GameEvent::kCharacterArrived, Qel::ToEventData(belvan));
  EXPECT_EQ(Room()->GetState(), SubRoom::kCorridorFree);
  EXPECT_FALSE(game_.Failed());
}

}  // namespace
