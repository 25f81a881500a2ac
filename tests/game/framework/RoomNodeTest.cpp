// A room in the running game (headless, manual sound mix on the driver's
// clock): databases, files, characters, voice lines with captions,
// conversations, the quit question, exits and entrances.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "QelSDK/src/resources/DatabaseManager.h"
#include "game/framework/dialogue/CharacterAnimator.h"
#include "game/framework/dialogue/ClosedCaption.h"
#include "game/framework/dialogue/ConversationData.h"
#include "game/framework/dialogue/DialoguePlayer.h"
#include "game/framework/hud/Hud.h"
#include "game/framework/hud/YesNoDialog.h"
#include "game/framework/nodes/ExitList.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/LipSyncSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/CaptionsEnabled.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/ProgressState.h"
#include "game/saves/SaveGameManager.h"
#include "tests/support/LogCapture.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

namespace {

// The room is shown under this number, so the tests expect it back as oceanLastNode after
// entering, as oceanCameFrom after leaving, and as the node id stored in a saved slot.
constexpr int kRoomId = 4;

}  // namespace

// GoogleTest builds a new fixture for each test, so a test has its own driver and script log. Most
// tests call Enter, act on the room through the driver, then read what the room wrote to its calls
// list through Called and Count.
class RoomNodeTest : public testing::Test {
 protected:
  // The progress state sits behind a global accessor and would carry one test's thread and
  // came-from room into the next, so it is reset here. Captions are switched on before the game
  // starts; a test that wants them off sets "ccon" to "0" before it calls Enter.
  void SetUp() override {
    GetProgressState().Reset();
    game_.SetOption("ccon", "1");
  }

  // Starts on the test screen, then shows the test room as node 4.
  QelTest::TestRoom* Enter(bool withCaptions = true, int cameFrom = 99) {
    // A failed start gives null, as does a node that is not a TestRoom afterwards, so callers
    // check the result before using the room.
    if (!game_.Start("test")) return nullptr;
    game_.RunFrames(2);
    // This must be set before ShowNode, because entering uses it to pick the entrance. With 99 the
    // characters swim in from the west; 12 matches no entrance of the test room, so they stand
    // idle from the start.
    GetProgressState().oceanCameFrom = cameFrom;
    game_.ShowNode(kRoomId, [withCaptions] { return std::make_unique<QelTest::TestRoom>(1, withCaptions); });
    return Room();
  }

  // The node manager is asked afresh at each call, so the result turns null once a screen or
  // another kind of node is current. Called and Count then give false and 0 instead of reading a
  // room that has gone.
  QelTest::TestRoom* Room() const { return dynamic_cast<QelTest::TestRoom*>(GetNodeManager().GetNode()); }

  // The search with rfind at position 0 is a starts-with test. "arrived" therefore matches both
  // "arrived tuli @7" and "arrived lusa @7", while a prefix with the cue number, such as "sound
  // finished 100", picks out one line.
  bool Called(const std::string& prefix) const {
    QelTest::TestRoom* room = Room();
    if (!room) return false;
    return std::any_of(room->calls.begin(), room->calls.end(),
                       [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
  }

  // Counts from the last time a test cleared the calls list. Tests that expect an exact number
  // clear it once the characters have arrived, so entries from entering the room do not count.
  int Count(const std::string& prefix) const {
    QelTest::TestRoom* room = Room();
    if (!room) return 0;
    return static_cast<int>(std::count_if(room->calls.begin(), room->calls.end(),
                                          [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
  }

  // Adds the use counts of the shared and the language database, so that one comparison with 0
  // shows that neither is still mounted.
  static int UseCount() {
    return Qel::GetDatabaseManager()->GetUseCount("universal", "TestRoom") +
           Qel::GetDatabaseManager()->GetUseCount("eng_usa", "TestRoom");
  }

  // Clicks the centre of an overlay's object.
  void ClickOn(GenericObject* object) {
    // A failed ASSERT returns from this helper, not from the test that called it.
    ASSERT_NE(object, nullptr);
    const Qel::Box3 bounds = object->GetBounds();
    // An object spanning 10 to 30 across is clicked at 20, well away from edges where a neighbour
    // could take the click.
    game_.Click((bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2);
  }

  QelTest::GameDriver game_;
};

TEST_F(RoomNodeTest, EnteringAndLeavingMountsAndUnmountsTheRoomsDatabases) {
  ASSERT_TRUE(game_.Start("test"));
  game_.RunFrames(2);
  EXPECT_EQ(UseCount(), 0);
  // Exit names come from a running number that is not reset between visits, so the test reads the
  // next number before the room is built and works out the expected names from it.
  const int firstExit = ExitList::GetNextHotspotNumber();
  // The capture has to exist before the room is shown, since the unknown room and the unknown
  // cursor are reported while the exits are read.
  QelTest::LogCapture log;
  ASSERT_TRUE(game_.ShowNode(kRoomId, [] { return std::make_unique<QelTest::TestRoom>(); }));
  QelTest::TestRoom* room = Room();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(Qel::GetDatabaseManager()->GetUseCount("universal", "TestRoom"), 1);
  EXPECT_EQ(Qel::GetDatabaseManager()->GetUseCount("eng_usa", "TestRoom"), 1);
  EXPECT_EQ(room->GetName(), "TestRoom");

  // Objects, characters, captions, conversations and data lines were read.
  EXPECT_TRUE(game_.HasObject("tuli"));
  // Slot 0 is Tuli, who has a separate head to talk with; slot 1 is Lusa, who has none. Later
  // dialogue tests depend on this difference.
  ASSERT_NE(room->GetAnimator(0), nullptr);
  EXPECT_NE(room->GetAnimator(0)->GetHead(), nullptr);
  ASSERT_NE(room->GetAnimator(1), nullptr);
  EXPECT_EQ(room->GetAnimator(1)->GetHead(), nullptr);
  ASSERT_NE(room->GetCaptions(), nullptr);
  EXPECT_EQ(room->GetCaptions()->GetEntryCount(), 6u);
  ASSERT_NE(room->GetConversations()->Find(1), nullptr);
  EXPECT_EQ(room->GetConversations()->Find(1)->variants.size(), 2u);
  EXPECT_EQ(room->GetEntrances().GetCount(), 1u);  // the one-token line is ignored
  // East, north, the exit to an unknown room (reported, kept for choosing by
  // direction, never clickable) and the west exit whose cursor the cursor
  // sprite does not have (it shows the arrow).
  ASSERT_EQ(room->GetExits().GetCount(), 4u);
  // A target of 0 marks an exit whose room name could not be resolved. Its hotspot exists and can
  // be asked for its name, but it is not among the objects the game can find.
  EXPECT_EQ(room->GetExits().GetAt(2)->targetNode, 0);
  EXPECT_FALSE(game_.HasObject(room->GetExits().GetAt(2)->hotspot->GetName()));
  EXPECT_EQ(room->GetExits().GetAt(3)->hotspot->GetRolloverCursor(), 0);
  EXPECT_TRUE(log.Contains("unknown room 'nowhere'"));
  EXPECT_TRUE(log.Contains("cursor '99'"));
  EXPECT_EQ(room->GetExits().GetAt(0)->hotspot->GetName(), "EnExClickable" + std::to_string(firstExit));
  EXPECT_TRUE(game_.HasObject("EnExClickable" + std::to_string(firstExit)));
  EXPECT_EQ(GetProgressState().thread, 1);
  EXPECT_EQ(GetProgressState().oceanLastNode, kRoomId);
  EXPECT_EQ(GetMouseCursor().GetHotspot(29), Qel::Point(22, 21));

  // Leaving for the test screen unmounts everything again.
  GetNodeManager().RequestNode(Node::kTest);
  game_.RunFrames(2);
  EXPECT_EQ(game_.CurrentNode(), 99);
  EXPECT_EQ(UseCount(), 0);
  EXPECT_TRUE(CaptionsEnabled());

  // A second visit numbers its exits on from the first.
  ASSERT_TRUE(game_.ShowNode(kRoomId, [] { return std::make_unique<QelTest::TestRoom>(); }));
  // The first visit used up four numbers, the unclickable exit's included. If it began at 10, its
  // exits were 10 to 13 and the second visit begins at 14.
  EXPECT_EQ(Room()->GetExits().GetAt(0)->hotspot->GetName(), "EnExClickable" + std::to_string(firstExit + 4));
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

// SetUp has switched the player's option on, so captions being off here comes from the room alone.
// Leaving must bring the option's effect back for the next node.
TEST_F(RoomNodeTest, ARoomWithoutCaptionsTurnsThemOffWhileItLasts) {
  ASSERT_NE(Enter(false), nullptr);
  EXPECT_FALSE(CaptionsEnabled());
  GetNodeManager().RequestNode(Node::kTest);
  game_.RunFrames(2);
  EXPECT_TRUE(CaptionsEnabled());
}

TEST_F(RoomNodeTest, ACaptionedVoiceLineShowsItsCaptionWhileItPlays) {
  QelTest::TestRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  game_.RunFrames(40);  // the characters have arrived
  TextObject* caption = room->GetCaptionText();
  EXPECT_FALSE(caption->IsShown());

  CCSound* line = room->Speak(100);  // 600 ms
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetResource(), "ZORB_100");
  EXPECT_TRUE(line->IsPlaying());
  EXPECT_TRUE(caption->IsShown());
  EXPECT_EQ(caption->GetText(), "Hello from the test room.");
  const int start = game_.GetTime();
  // The value read here is thrown away, so that the next reading covers the six frames of speech
  // and not the swimming sounds from before.
  game_.TakeSoundPeak();
  game_.RunFrames(6);
  EXPECT_GT(game_.TakeSoundPeak(), 1000);  // it is really heard

  // The 120 is a limit in frames that keeps a lost event from hanging the test. The time itself is
  // checked next, with 40 ms of room because the end is noticed at a frame and not at the exact
  // sample.
  ASSERT_TRUE(game_.RunUntil([&] { return Called("sound finished 100"); }, 120));
  EXPECT_NEAR(game_.GetTime() - start, 600, 40);
  EXPECT_TRUE(caption->IsShown());  // half a second after the sound
  ASSERT_TRUE(game_.RunUntil([&] { return !caption->IsShown(); }, 60));
  // The 600 ms of sound and the 500 ms the caption stays on afterwards make 1100 ms, measured from
  // the same start as above.
  EXPECT_NEAR(game_.GetTime() - start, 1100, 40);
  EXPECT_EQ(caption->GetText(), "");
}

// The caption is looked up by the cue and not by the sound that plays, so the words of 105 still
// show over the placeholder. The end is also reported under 105, so a script waiting for that cue
// goes on.
TEST_F(RoomNodeTest, AMissingVoicePlaysThePlaceholderWithItsCaption) {
  QelTest::TestRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  game_.RunFrames(40);
  CCSound* line = room->Speak(105);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetResource(), "placeholder");
  EXPECT_TRUE(line->IsPlaying());
  EXPECT_EQ(room->GetCaptionText()->GetText(), "A line whose voice is missing.");
  EXPECT_TRUE(game_.RunUntil([&] { return Called("sound finished 105"); }, 60));
}

TEST_F(RoomNodeTest, CaptionsOffPlayTheLineWithoutACaption) {
  // This replaces the setting made in SetUp, and does so before Enter starts the game. The room
  // itself still has captions; the player's option alone suppresses the text.
  game_.SetOption("ccon", "0");
  QelTest::TestRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  CCSound* line = room->Speak(100);
  EXPECT_TRUE(line->IsPlaying());
  EXPECT_FALSE(room->GetCaptionText()->IsShown());
}

TEST_F(RoomNodeTest, AConversationPlaysOneWordingLineByLineThenTheOther) {
  QelTest::TestRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  game_.RunFrames(40);
  room->calls.clear();

  // PlayConversation fills the queue and leaves it waiting; StartDialogue sets it going. The test
  // can therefore read which wording was chosen before a line is spoken.
  room->PlayConversation(1);
  ASSERT_EQ(room->GetDialoguePlayer()->GetQueueLength(), 2u);
  const int firstCue = room->GetDialoguePlayer()->GetQueue()[0].cue;
  // Conversation 1 has two wordings of two lines, cues 101 and 102 or 103 and 104. Either may come
  // first, so the later checks use firstCue and firstCue + 1.
  ASSERT_TRUE(firstCue == 101 || firstCue == 103);
  room->StartDialogue(Mouth::kNormal, DialogueControl::kScripted);
  // Tuli speaks with his head; Lusa listens; the player waits.
  EXPECT_TRUE(room->IsCharacterTalking(0));
  EXPECT_EQ(room->GetAnimator(1)->GetState(), CharacterState::kListening);
  EXPECT_FALSE(GetMouseCursor().IsInputEnabled());
  EXPECT_EQ(room->GetDefaultCursor(), RoomNode::kWaitCursor);

  // Lusa has no head: her line is heard without her talking, and the
  // dialogue still ends.
  ASSERT_TRUE(game_.RunUntil([&] { return Called("dialogue finished"); }, 300));
  EXPECT_EQ(Count("sound finished"), 2);
  EXPECT_TRUE(Called("sound finished " + std::to_string(firstCue)));
  EXPECT_TRUE(Called("sound finished " + std::to_string(firstCue + 1)));
  EXPECT_EQ(Count("dialogue finished"), 1);
  EXPECT_TRUE(room->IsCharacterIdle(0));
  EXPECT_TRUE(room->IsCharacterIdle(1));
  EXPECT_TRUE(GetMouseCursor().IsInputEnabled());
  EXPECT_EQ(room->GetDefaultCursor(), RoomNode::kArrowCursor);

  // The next play takes the other wording.
  room->PlayConversation(1);
  // With two wordings, the one not yet heard must follow: after 101 the queue begins with 103, and
  // after 103 with 101.
  EXPECT_EQ(room->GetDialoguePlayer()->GetQueue()[0].cue, firstCue == 101 ? 103 : 101);
}

TEST_F(RoomNodeTest, TheFixedSeedChoosesTheSameWordingEveryRun) {
  int cues[2] = {0, 0};
  // Each pass starts the game anew and stops it again, so the choice is made twice from the same
  // beginning. Without the Stop the second pass would continue the first run and could take the
  // other wording.
  for (int& cue : cues) {
    QelTest::TestRoom* room = Enter();
    ASSERT_NE(room, nullptr);
    game_.RunFrames(40);
    room->PlayConversation(1);
    cue = room->GetDialoguePlayer()->GetQueue()[0].cue;
    game_.Stop();
  }
  EXPECT_EQ(cues[0], cues[1]);
}

TEST_F(RoomNodeTest, SpaceEndsTheDialogueAtOnceWithOneEvent) {
  QelTest::TestRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  game_.RunFrames(40);
  room->calls.clear();
  room->PlayConversation(1);
  room->StartDialogue(Mouth::kNormal, DialogueControl::kScripted);
  game_.RunFrames(5);
  // Makes sure a line is really being spoken; otherwise the checks after the key press could pass
  // without having cut anything short.
  ASSERT_TRUE(room->IsCharacterTalking(0));
  game_.PressKey("Space");
  EXPECT_EQ(Count("dialogue finished"), 1);
  EXPECT_TRUE(room->IsCharacterIdle(0));
  EXPECT_TRUE(room->IsCharacterIdle(1));
  EXPECT_FALSE(room->GetDialoguePlayer()->IsPlaying());
  EXPECT_TRUE(GetMouseCursor().IsInputEnabled());
  // The line that was cut would have ended within these frames. A second "dialogue finished" here
  // would mean that the end of its sound still reached the room.
  game_.RunFrames(60);
  EXPECT_EQ(Count("dialogue finished"), 1);
}

TEST_F(RoomNodeTest, EmptyDialoguesDoNotLeaveTheRoomWaiting) {
  QelTest::TestRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  game_.RunFrames(40);
  room->calls.clear();
  room->PlayConversation(3);  // a conversation without lines
  room->StartDialogue(Mouth::kNormal, DialogueControl::kScripted);
  // No frame has run since the start: an empty queue must report its end from StartDialogue
  // itself. No sound will ever finish to do it later, and the player's input would stay locked.
  EXPECT_EQ(Count("dialogue finished"), 1);
  EXPECT_TRUE(GetMouseCursor().IsInputEnabled());
  EXPECT_EQ(room->GetDefaultCursor(), RoomNode::kArrowCursor);

  // A line for an empty character slot is heard and ends too.
  room->QueueLine(6, "ZORB_100", 100);
  room->StartDialogue(Mouth::kNormal, DialogueControl::kScripted);
  // The count is 2 because the empty dialogue's event is still in the list. Slot 6 holds no
  // character, so the end of the sound alone has to move the queue on.
  ASSERT_TRUE(game_.RunUntil([&] { return Count("dialogue finished") == 2; }, 120));
  EXPECT_TRUE(GetMouseCursor().IsInputEnabled());
}

TEST_F(RoomNodeTest, TheQuitQuestionPausesAndIsAnswered) {
  QelTest::TestRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  game_.RunFrames(40);
  // The test screen chose slot 0 for the rooms reached from it.
  ASSERT_EQ(GetSaveGameManager().GetCurrentSlot(), 0);
  // Slot 0 is saved as SaveGame0.sav in the driver's work folder. The path is taken before the
  // question opens so that both answers can be checked against the same file.
  const std::filesystem::path saveFile = std::filesystem::path(game_.GetWorkFolder()) / "SaveGame0.sav";

  game_.PressKey("Escape");
  ASSERT_TRUE(room->IsYesNoShowing());
  EXPECT_TRUE(room->IsQuitQuestionPending());
  EXPECT_TRUE(GetApp()->IsPaused());
  YesNoDialog* dialog = room->GetYesNoDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetPrompt(), nullptr);
  EXPECT_EQ(dialog->GetPrompt()->GetResource(), "ZORB_27970");
  EXPECT_TRUE(dialog->GetPrompt()->IsPlaying());
  EXPECT_TRUE(dialog->GetCaptionText()->IsShown());
  EXPECT_EQ(dialog->GetCaptionText()->GetText(), "Do you want to stop playing now?");
  // A second question while one shows is ignored.
  room->AskReplay();
  // The replay question must not be noted as pending either, or the answer to the quit question
  // could be taken for its answer.
  EXPECT_FALSE(room->IsReplayQuestionPending());

  // No: the room stays and plays on.
  game_.RunFrames(10);
  ClickOn(dialog->GetNoButton());
  EXPECT_FALSE(room->IsYesNoShowing());
  EXPECT_FALSE(room->IsQuitQuestionPending());
  EXPECT_FALSE(GetApp()->IsPaused());
  EXPECT_FALSE(dialog->GetPrompt()->IsPlaying());
  // Answering No must not write the slot; this also ensures that the file found after Yes comes
  // from that second answer.
  EXPECT_FALSE(std::filesystem::exists(saveFile));
  game_.RunFrames(5);
  EXPECT_EQ(game_.CurrentNode(), kRoomId);

  // Yes: the slot is saved and the sign-in screen asked for.
  game_.PressKey("Escape");
  ASSERT_TRUE(room->IsYesNoShowing());
  game_.RunFrames(10);
  // The dialog pointer from the first question is used again here: the room keeps one dialog and
  // shows it anew.
  ClickOn(dialog->GetYesButton());
  ASSERT_TRUE(std::filesystem::exists(saveFile));
  EXPECT_EQ(std::filesystem::file_size(saveFile), 303u);
  EXPECT_EQ(GetSaveGameManager().PeekNodeId(0), kRoomId);
  // Nothing has run a frame since the click, so the change to node 2 is still a request. The save,
  // by contrast, is already on disk and holds the room's node id.
  EXPECT_EQ(GetNodeManager().GetRequestedId(), 2);
  EXPECT_FALSE(room->IsYesNoShowing());
}

TEST_F(RoomNodeTest, EscapeWithAnotherTargetLeavesAtOnce) {
  QelTest::TestRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  game_.RunFrames(40);
  // With a target other than the default, Escape skips the question and the save and simply
  // changes node. The room still records itself as the place the player came from.
  room->SetEscapeTarget(99);
  game_.PressKey("Escape");
  game_.RunFrames(2);
  EXPECT_EQ(game_.CurrentNode(), 99);
  EXPECT_EQ(GetProgressState().oceanCameFrom, kRoomId);
}

TEST_F(RoomNodeTest, CharactersSwimInFromTheEntranceAndArriveAfterwards) {
  QelTest::TestRoom* room = Enter(true, 99);
  ASSERT_NE(room, nullptr);
  CharacterAnimator* tuli = room->GetAnimator(0);
  EXPECT_EQ(tuli->GetState(), CharacterState::kSwimmingIn);
  // Directions are numbered 0 for north, 2 for east, 4 for south and 6 for west, and are added to
  // the base sequence. Swimming in from the west is thus the base plus 6.
  EXPECT_EQ(tuli->GetBody()->GetSequence(), CharacterAnimator::kSwimInSequence + 6);  // from the west
  EXPECT_NEAR(tuli->GetBody()->GetX(), 100.0f, 3.0f);                                 // the swimInW point
  EXPECT_FALSE(GetMouseCursor().IsInputEnabled());
  ASSERT_NE(tuli->GetSwimSound(true), nullptr);
  EXPECT_EQ(tuli->GetSwimSound(true)->GetResource().rfind("fish_move_", 0), 0u);
  // The state is changed after entering and before the arrival. The "@7" in the log then proves
  // that the arrival is reported later, with the state the room has at that moment.
  room->state = 7;
  ASSERT_TRUE(game_.RunUntil([&] { return Count("arrived") == 2; }, 120));
  EXPECT_TRUE(Called("arrived tuli @7"));
  EXPECT_TRUE(Called("arrived lusa @7"));
  EXPECT_EQ(tuli->GetState(), CharacterState::kIdle);
  EXPECT_TRUE(GetMouseCursor().IsInputEnabled());
}

TEST_F(RoomNodeTest, WithoutAnEntranceCharactersStandAndStillArrive) {
  QelTest::TestRoom* room = Enter(true, 12);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetAnimator(0)->GetState(), CharacterState::kIdle);
  // Characters who stand still arrive too, but not during Enter. A script can therefore set its
  // state first and have one handler for both ways of entering; the next frame delivers both
  // arrivals.
  EXPECT_EQ(Count("arrived"), 0);  // after the script has set its state
  room->state = 3;
  game_.RunFrames(1);
  EXPECT_TRUE(Called("arrived tuli @3"));
  EXPECT_TRUE(Called("arrived lusa @3"));
}

// The click starts Tuli's swim and the node changes when he is out. East is direction 2, so the
// body plays the swim-out base plus 2, and the databases are released once node 99 is current.
TEST_F(RoomNodeTest, ClickingAnExitSendsTheCharactersOutAndOn) {
  QelTest::TestRoom* room = Enter(true, 12);
  ASSERT_NE(room, nullptr);
  game_.RunFrames(5);
  ExitLink* east = room->GetExits().GetAt(0);
  ASSERT_EQ(east->direction, 2);
  ASSERT_TRUE(game_.ClickObject(east->hotspot->GetName()));
  CharacterAnimator* tuli = room->GetAnimator(0);
  EXPECT_EQ(tuli->GetState(), CharacterState::kSwimmingOut);
  EXPECT_EQ(tuli->GetBody()->GetSequence(), CharacterAnimator::kSwimOutSequence + 2);
  EXPECT_EQ(room->GetAnimator(1)->GetState(), CharacterState::kIdle);  // Lusa does not follow exits
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 99; }, 120));
  EXPECT_EQ(GetProgressState().oceanCameFrom, kRoomId);
  EXPECT_EQ(UseCount(), 0);
}

TEST_F(RoomNodeTest, ExitsAreChosenByDirection) {
  QelTest::TestRoom* room = Enter(true, 12);
  ASSERT_NE(room, nullptr);
  // The argument is a direction, not a place in the list: 0 is north, which is the second exit, at
  // index 1. The east exit at index 0 must stay enabled.
  room->DisableExit(0);
  EXPECT_FALSE(room->GetExits().GetAt(1)->hotspot->IsEnabled());
  EXPECT_TRUE(room->GetExits().GetAt(0)->hotspot->IsEnabled());
  room->EnableExit(0);
  EXPECT_TRUE(room->GetExits().GetAt(1)->hotspot->IsEnabled());
  EXPECT_TRUE(room->IsExitHotspot(room->GetExits().GetAt(1)->hotspot));
  EXPECT_FALSE(room->IsExitHotspot(game_.FindObject("tuli")));

  room->SwimOutToNode(0, 0, SwimOutStart::kAtOnce);
  EXPECT_TRUE(room->IsCharacterSwimmingOut(0));
  // The animator must hold the very same exit entry that the direction picked, since its target
  // decides which node follows the swim.
  EXPECT_EQ(room->GetAnimator(0)->GetExit(), room->GetExits().GetAt(1));
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 99; }, 120));
}

// A slot without a character makes the swim-out do nothing at all: the
// dialogue that plays goes on, and no DialogueFinished is posted.
TEST_F(RoomNodeTest, SwimmingOutAnEmptySlotLeavesTheDialogueAlone) {
  QelTest::TestRoom* room = Enter(true, 12);
  ASSERT_NE(room, nullptr);
  game_.RunFrames(40);
  room->calls.clear();
  room->PlayConversation(1);
  room->StartDialogue(Mouth::kNormal, DialogueControl::kScripted);
  game_.RunFrames(2);
  ASSERT_TRUE(room->GetDialoguePlayer()->IsPlaying());
  room->SwimOutToNode(5, 0, SwimOutStart::kAtOnce);
  EXPECT_TRUE(room->GetDialoguePlayer()->IsPlaying());
  EXPECT_TRUE(room->IsCharacterTalking(0));
  // An event wrongly posted by the call above would be delivered in these frames, so the count is
  // checked after them and not straight away.
  game_.RunFrames(2);
  EXPECT_EQ(Count("dialogue finished"), 0);
  EXPECT_FALSE(room->IsCharacterSwimmingOut(0));

  // With a character the dialogue stops, once, and the swim-out starts.
  room->SwimOutToNode(0, 0, SwimOutStart::kAtOnce);
  EXPECT_FALSE(room->GetDialoguePlayer()->IsPlaying());
  EXPECT_EQ(Count("dialogue finished"), 1);
  EXPECT_TRUE(room->IsCharacterSwimmingOut(0));
}

// An exit's cursor is a sequence of the cursor sprite: -1 is no rollover
// cursor, a number the sprite has is that shape, only one it lacks is the arrow.
TEST_F(RoomNodeTest, ExitCursorsAreSequencesOfTheCursorSprite) {
  ASSERT_TRUE(game_.Start("test"));
  game_.RunFrames(2);
  struct Case {
    const char* cursor;
    int rollover;
    bool reported;
  };
  // The sprite has shape 35 but no 36, so these two cases mark the upper end. "wait" shows that a
  // name is turned into its number, 12. The arrow, 0, is also the fallback, which is why the log
  // is checked as well.
  const Case cases[] = {
      {"-1", -1, false}, {"wait", 12, false}, {"35", 35, false}, {"99", 0, true}, {"36", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor);
    // A new capture for each case keeps the message about "99" from being found again while "36"
    // is tested.
    QelTest::LogCapture log;
    ExitList exits;
    exits.ParseLine("exit", (std::string("0 0 50 10 10 test east ") + c.cursor).c_str());
    ASSERT_EQ(exits.GetCount(), 1u);
    Clickable* hotspot = exits.GetAt(0)->hotspot;
    EXPECT_EQ(hotspot->GetRolloverCursor(), c.rollover);
    EXPECT_EQ(log.Contains("is not a cursor"), c.reported);
    // A rollover of -1 makes the area no hotspot at all, whereas the fallback arrow still leaves
    // it one.
    EXPECT_EQ(hotspot->IsHotspot(), c.rollover != -1);
  }
  GetMouseCursor().SetCursor(35);
  EXPECT_EQ(GetMouseCursor().GetSprite()->GetCurrentAnimationId(), 35);
}

// The exit to an unknown room counts when exits are chosen by direction, but
// no swim-out through it starts.
TEST_F(RoomNodeTest, AnExitToAnUnknownRoomIsChosenByDirectionButLeadsNowhere) {
  QelTest::TestRoom* room = Enter(true, 12);
  ASSERT_NE(room, nullptr);
  game_.RunFrames(2);
  constexpr int kSouth = 4;
  ExitLink* nowhere = room->GetExits().GetAt(2);
  ASSERT_EQ(nowhere->direction, kSouth);
  room->DisableExit(kSouth);
  EXPECT_FALSE(nowhere->hotspot->IsEnabled());
  room->EnableExit(kSouth);
  EXPECT_TRUE(nowhere->hotspot->IsEnabled());
  // Created after entering, so it holds the message of the swim-out alone and not the complaint
  // made while the exits were read.
  QelTest::LogCapture log;
  room->SwimOutToNode(0, kSouth, SwimOutStart::kAtOnce);
  EXPECT_FALSE(room->IsCharacterSwimmingOut(0));
  EXPECT_TRUE(log.Contains("leads to no room"));
  game_.RunFrames(5);
  EXPECT_EQ(game_.CurrentNode(), kRoomId);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

TEST_F(RoomNodeTest, SpecialsReportTheirEndsAndLoops) {
  QelTest::TestRoom* room = Enter(true, 12);
  ASSERT_NE(room, nullptr);
  game_.RunFrames(2);
  room->CharacterPlaySpecial(0, SpecialSequence{21}, 10, 0);
  // The body is hidden while this special plays and must come back when it ends; a missed end
  // event would leave the character invisible.
  EXPECT_FALSE(room->GetAnimator(0)->GetBody()->IsEnabled());
  ASSERT_TRUE(game_.RunUntil([&] { return Called("special ended tuli"); }, 60));
  EXPECT_TRUE(room->GetAnimator(0)->GetBody()->IsEnabled());
  room->CharacterPlaySpecial(0, SpecialSequence{22});
  ASSERT_TRUE(game_.RunUntil([&] { return Called("special looped tuli"); }, 60));
  // The second special repeats and reports each loop rather than an end, so the test stops it by
  // sending the character back to idle.
  room->CharacterIdle(0);
  EXPECT_TRUE(room->IsCharacterIdle(0));
}

TEST_F(RoomNodeTest, EnteringFromTheReplayScreenKeepsTheStoryThread) {
  ASSERT_TRUE(game_.Start("test"));
  game_.RunFrames(2);
  GetProgressState().thread = 2;
  // Shown as if the replay screen (node 3) had been current.
  GetNodeManager().AdoptNode(3, [] { return std::make_unique<QelTest::TestRoom>(2); });
  // The room is built with thread 1, yet the thread stays 2 because the node before it is 3.
  // oceanLastNode is still updated, and Escape asks for node 3 again instead of putting the quit
  // question.
  ASSERT_TRUE(game_.ShowNode(kRoomId, [] { return std::make_unique<QelTest::TestRoom>(1); }));
  QelTest::TestRoom* room = Room();
  EXPECT_TRUE(room->IsReplayMode());
  EXPECT_EQ(GetProgressState().thread, 2);
  EXPECT_EQ(GetProgressState().oceanLastNode, 4);
  game_.PressKey("Escape");
  EXPECT_EQ(GetNodeManager().GetRequestedId(), 3);
}

TEST_F(RoomNodeTest, ASecondHudIsAFatalError) {
  QelTest::TestRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_NE(room->AttachRoomHud(std::make_unique<Hud>("first")), nullptr);
  EXPECT_EQ(room->GetHud(), room->GetRoomHud());
  // The room takes one HUD, and a second throws. The steps after it show that the room can still
  // be left normally once the exception has been caught.
  EXPECT_THROW(room->AttachRoomHud(std::make_unique<Hud>("second")), std::exception);
  GetNodeManager().RequestNode(Node::kTest);
  game_.RunFrames(2);
  EXPECT_EQ(game_.CurrentNode(), 99);
}

TEST_F(RoomNodeTest, ADialogueLineMayFollowTheRoomsOwnSpeechOfTheSameCue) {
  QelTest::TestRoom* room = Enter(true, 12);
  ASSERT_NE(room, nullptr);
  game_.RunFrames(2);
  room->Speak(100);
  ASSERT_TRUE(game_.RunUntil([&] { return Called("sound finished 100"); }, 120));
  // The same sound and cue were just played as plain speech without a character. The dialogue must
  // still get a talking sound with its track, so that the head can move to it.
  room->QueueLine(0, "ZORB_100", 100);
  room->StartDialogue(Mouth::kNormal, DialogueControl::kScripted);
  EXPECT_TRUE(room->IsCharacterTalking(0));
  ASSERT_NE(room->GetAnimator(0)->GetTalkingSound(), nullptr);
  EXPECT_TRUE(room->GetAnimator(0)->GetTalkingSound()->HasTrack());
  ASSERT_TRUE(game_.RunUntil([&] { return Called("dialogue finished"); }, 120));
}
