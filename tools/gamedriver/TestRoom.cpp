/*
 * Sets up a two-character room and logs the events that reach its handlers as text lines for tests
 * to compare. Custom events are turned into lines by their code. The movie, sound and click
 * handlers write their line first and then pass the call to RoomNode, so the room still behaves as
 * usual and anything the base class sets off is logged after its cause.
 */
#include "tools/gamedriver/TestRoom.h"

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/shell/GameEventCodes.h"

namespace QelTest {

// The script state at the moment of the call is part of the line: "arrived tuli" in state 2 is
// stored as "arrived tuli @2".
void TestRoom::Record(const std::string& line) { calls.push_back(line + " @" + std::to_string(state)); }

void TestRoom::Enter() {
  EnterRoom("TestRoom", "TestRoom", withCaptions_);
  AddCharacter(0, "tuli", "tuliHead", "TestRoomTuliAnimPos", {.leavesByExits = true, .bobs = true});
  AddCharacter(1, "lusa", nullptr, "TestRoomLusaAnimPos", {});
  RegisterCharacterName(0, "tuli");
  RegisterCharacterName(1, "lusa");
  LoadConversations("TestRoomConv");
  if (playEntrances) {
    PlayEntrance(0);
    PlayEntrance(1);
  }
}

void TestRoom::Leave() { LeaveRoom(); }

void TestRoom::OnCustomEvent(int code, std::intptr_t data) {
  // The default case logs the code alone, so data is followed as an object only for the codes that
  // name one.
  const auto* object = Qel::FromEventData<GenericObject>(data);
  switch (code) {
    case GameEvent::kCharacterArrived:
      Record("arrived " + (object ? object->GetName() : std::string("?")));
      break;
    case GameEvent::kSpecialSequenceEnded:
      Record("special ended " + (object ? object->GetName() : std::string("?")));
      break;
    case GameEvent::kSpecialSequenceLooped:
      Record("special looped " + (object ? object->GetName() : std::string("?")));
      break;
    case GameEvent::kDialogueFinished:
      Record("dialogue finished");
      break;
    default:
      Record("game event " + std::to_string(code));
      break;
  }
}

void TestRoom::OnMovieStart(const char* movie) {
  // A std::string cannot be built from a null pointer, so a null name is logged as empty.
  Record(std::string("movie start ") + (movie ? movie : ""));
  RoomNode::OnMovieStart(movie);
}

void TestRoom::OnMovieEnd(const char* movie) {
  Record(std::string("movie end ") + (movie ? movie : ""));
  RoomNode::OnMovieEnd(movie);
}

void TestRoom::OnSoundFinished(GameSound* sound) {
  Record("sound finished " + (sound ? sound->GetName() : std::string("?")));
  RoomNode::OnSoundFinished(sound);
}

void TestRoom::OnObjectClicked(GenericObject* object) {
  Record("clicked " + (object ? object->GetName() : std::string("?")));
  RoomNode::OnObjectClicked(object);
}

}  // namespace QelTest
