/*
 * Brings Belvan and Lusa into the trench room, picks their lines from the saved progress, and
 * sends them east when the jellyfish mass is clicked. On the first visit a movie stands in for the
 * entrance, and sound and arrival lines wait for its end; on later visits the lines wait until
 * both characters have swum in. Progress shared with other rooms decides which cues are used and
 * whether the jellyfish game starts over.
 */
#include "game/rooms/RoomJellyfish.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/hud/BelvanHud.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/textdata/ValueTokenizer.h"
#include "game/rooms/RoomJellyfishData.h"

void RoomJellyfish::OnTxtLine(const char* key, const char* value) {
  if (key && value && Qel::EqualsNoCase(key, "EnableBypass")) {
    ValueTokenizer tokens(value);
    enableBypass_ = tokens.NextInt();
  }
  StoryRoom::OnTxtLine(key, value);
}

void RoomJellyfish::Enter() {
  EnterStoryRoom("Jellyfish", {"Jellyfish"});
  belvan_ = AddStoryCharacter(kBelvanSlot, "belvan", "belvanhead", "", {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(kLusaSlot, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  hud_ = CreateBelvanHud();
  ArmSwitchFlash();
  ProgressState& progress = GetProgressState();
  // Coming from outside the field, the jellyfish game starts from its
  // beginning again; coming back from the game keeps its progress.
  if (progress.oceanCameFrom == Node::kTurtles || progress.oceanCameFrom == Node::kMoonfish) {
    progress.jellyfishGameLevel = 0;
  }
  // She stays at this depth until OnCharacterArrived() has counted both arrivals and brings her to
  // the front.
  if (progress.oceanCameFrom == Node::kTurtles) lusa_->SetZ(kLusaBehindDepth);
}

void RoomJellyfish::Leave() { LeaveStoryRoom(); }

void RoomJellyfish::StartSounds() {
  StartAmbient("oceanAmbient");
  PlayRoomMusic("jellyroom_music");
}

void RoomJellyfish::OnFirstFrame() {
  if (!gRoomJellyfishData.trenchSeen) {
    PlayStoryMovie(kTrenchMovie);
    gRoomJellyfishData.trenchSeen = 1;
    // No entrance or music yet: OnStoryMovieEnded() starts the sounds and the lines instead.
    return;
  }
  StartAmbient("oceanAmbient");
  if (HasEntranceFromPrevious()) {
    PlayEntrance(kBelvanSlot);
    PlayEntrance(kLusaSlot);
  }
  PlayRoomMusic("jellyroom_music");
}

void RoomJellyfish::OnStoryMovieEnded(const char* /*movieName*/) {
  StartSounds();
  GetMouseCursor().Show();
  ArrivalLines();
}

void RoomJellyfish::OnCharacterArrived(GenericObject* /*body*/) {
  // The first arrival only sets the flag; the second speaks the lines and clears it, ready for
  // another pair of arrivals.
  if (!arrived_) {
    arrived_ = true;
    return;
  }
  ArrivalLines();
  lusa_->SetZ(kLusaFrontDepth);
  arrived_ = false;
}

// For draw 7, an unwon game gives 15022 and 15024, as 7 is odd. With the game won and the second
// flag set, 7 % 3 is 1, which gives 15390 and 15420. draw must not be negative: -1 % 3 is -1 and
// would lead to cue 15370.
std::pair<int, int> RoomJellyfish::ArrivalCues(bool gameWon, bool cameFromGameOrJammed, int draw) {
  if (!gameWon) return draw % 2 == 0 ? std::pair{15021, 15023} : std::pair{15022, 15024};
  if (cameFromGameOrJammed) {
    const int pick = draw % 3;
    return {15380 + 10 * pick, 15410 + 10 * pick};
  }
  return draw % 2 == 0 ? std::pair{15440, 15470} : std::pair{15460, 15490};
}

void RoomJellyfish::ArrivalLines() {
  const ProgressState& progress = GetProgressState();
  const bool cameFromGameOrJammed = progress.oceanCameFrom == Node::kJellyfishGame || progress.filterJammed != 0;
  const auto [belvan, lusa] = ArrivalCues(progress.jellyfishGameWon != 0, cameFromGameOrJammed, Rand());
  QueueCue(kBelvanSlot, belvan);
  QueueCue(kLusaSlot, lusa);
  StartLines(Mouth::kNormal, DialogueControl::kPlayer);
}

void RoomJellyfish::Remark(int slot) {
  const bool won = GetProgressState().jellyfishGameWon != 0;
  int cue = 0;
  if (slot == kLusaSlot) {
    static constexpr int kWonCues[] = {15030, 15040, 15050};
    // Before the game is won, a remark draws on the same cues as the arrival lines, but for one
    // speaker alone.
    cue = won ? kWonCues[Rand() % 3] : (Rand() % 2 == 0 ? 15023 : 15024);
  } else {
    static constexpr int kWonCues[] = {15000, 15010, 15020};
    cue = won ? kWonCues[Rand() % 3] : (Rand() % 2 == 0 ? 15021 : 15022);
  }
  QueueCue(slot, cue);
  StartLines(Mouth::kNormal, DialogueControl::kPlayer);
}

void RoomJellyfish::OnClicked(GenericObject* object) {
  if (object == belvan_) {
    Remark(kBelvanSlot);
  } else if (object == lusa_) {
    Remark(kLusaSlot);
  } else if (object && Qel::EqualsNoCase(object->GetName().c_str(), "jellyfishmass")) {
    SwimOutToNode(kBelvanSlot, kEast, SwimOutStart::kAtOnce);
    SwimOutToNode(kLusaSlot, kEast, SwimOutStart::kAtOnce);
  }
}

void RoomJellyfish::OnExitClicked(GenericObject* /*hotspot*/) {
  JumpToLastFrame(belvan_);
  JumpToLastFrame(lusa_);
  StopDialogue(DialogueEnd::kPosted);
}
