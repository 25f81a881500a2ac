/*
 * Scripts the abyss room as a small state machine. The first frame chooses between the
 * mask-reading movie, the swim-in of Belvan and Lusa, the introduction talk and free play,
 * depending on the previous node and the flags in gRoomAbyssData. The movie leads into the
 * swim-in, the second arrival leads into a talk or straight to free play, and the end of a talk
 * frees the player. Clicks on the two characters count only in the free state, and a click on an
 * exit moves the script to its leaving state.
 */
#include "game/rooms/RoomAbyss.h"

#include "game/framework/hud/BelvanHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomAbyssData.h"

namespace {

int PreviousNode() { return GetNodeManager().GetPreviousId(); }

}  // namespace

void RoomAbyss::Enter() {
  EnterStoryRoom("Abyss", {"Abyss"});
  moonfish_ = CreateOwnObject<Ambient>("moonfish", AlphaAvailable() ? "abyss_moonfish" : "abyss_moonfishSDL",
                                       kMoonfishDepth, Visibility::kShown);
  belvan_ = AddStoryCharacter(kBelvanSlot, "belvan", "belvanhead", "", {.leavesByExits = true, .bobs = true});
  lusa_ = AddStoryCharacter(kLusaSlot, "lusa", "lusahead", "", {.leavesByExits = true, .bobs = true});
  hud_ = CreateBelvanHud();
  ArmSwitchFlash();
  ProgressState& progress = GetProgressState();
  if (!progress.subChaseTorpedoReached) DisableExit(kSouth);
  if (!progress.anglerGameWon) {
    DisableExit(kNortheast);
    SetShown(moonfish_, false);
  }
  progress.abyssVisited = 1;
  RegisterCharacterName(kBelvanSlot, "belvan");
  RegisterCharacterName(kLusaSlot, "lusa");
  LoadConversations("AbyssConv");
}

void RoomAbyss::Leave() {
  moonfish_ = nullptr;
  LeaveStoryRoom();
}

void RoomAbyss::StartMusic() {
  static const char* const kCues[] = {"abyss_music", "abyss_music1", "abyss_music2"};
  PlayRoomMusic(kCues[Rand() % 3]);
}

// The arrival count must restart here, because OnCharacterArrived waits for exactly the second
// one. The scripted sequence begun here stays open through a talk that follows and is closed by
// OnDialogueFinished, or on arrival when there is nothing to say.
void RoomAbyss::PlayEntrances() {
  arrivals_ = 0;
  PlayEntrance(kBelvanSlot);
  PlayEntrance(kLusaSlot);
  BeginScriptedSequence();
  state_ = kSwimmingIn;
}

void RoomAbyss::OnFirstFrame() {
  StartAmbient("oceanAmbient");
  const int previous = PreviousNode();
  // The movie flag is set as the movie starts, so a later return from the angler node skips this
  // branch. Music and entrances wait for OnStoryMovieEnded.
  if (previous == Node::kAngler && !gRoomAbyssData.readMaskSeen && GetProgressState().anglerGameWon == 1) {
    PlayStoryMovie(kReadMaskMovie);
    gRoomAbyssData.readMaskSeen = 1;
    state_ = kMovieShows;
    return;
  }
  StartMusic();
  if (HasEntranceFromPrevious()) {
    // Without an entrance, the introduction plays only on coming from the abyss peek for the first
    // time; any other way in starts in free play.
    PlayEntrances();
  } else if (previous != Node::kAbyssPeek || gRoomAbyssData.introHeard) {
    EndScriptedSequence();
    state_ = kFree;
  } else {
    gRoomAbyssData.introHeard = 1;
    Converse(0, Mouth::kAlt, DialogueControl::kPlayer);
    state_ = kTalk;
  }
}

void RoomAbyss::OnStoryMovieEnded(const char* /*movieName*/) {
  if (state_ != kMovieShows) return;
  PlayEntrances();
  StartMusic();
}

void RoomAbyss::OnCharacterArrived(GenericObject* body) {
  // Arrivals reported while the pair is on its way out must not start a talk or free the player.
  if (state_ == kLeaving) return;
  const int slot = body == belvan_ ? kBelvanSlot : body == lusa_ ? kLusaSlot : -1;
  if (slot < 0) return;
  CharacterIdle(slot);
  if (++arrivals_ != 2) return;
  // The introduction comes before any remark on the angler chase. Once it has been heard, a return
  // from the angler node plays conversation 2 after a win and 1 otherwise.
  if (!gRoomAbyssData.introHeard) {
    gRoomAbyssData.introHeard = 1;
    Converse(0, Mouth::kAlt, DialogueControl::kPlayer);
    state_ = kTalk;
  } else if (PreviousNode() == Node::kAngler) {
    Converse(GetProgressState().anglerGameWon ? 2 : 1, Mouth::kAlt, DialogueControl::kPlayer);
    state_ = kTalk;
  } else {
    EndScriptedSequence();
    state_ = kFree;
  }
}

void RoomAbyss::OnDialogueFinished() {
  EndScriptedSequence();
  state_ = kFree;
}

// Counts the story steps reached in a row and stops at the first gap, so a later flag that is set
// has no effect. With the torpedo room reached and the angler visited but not won, the offset is
// 2: Belvan says 12 and Lusa 22. With all five steps reached, the results are 15 and 25, so each
// base needs six conversations.
int RoomAbyss::RemarkFor(int base) {
  const ProgressState& progress = GetProgressState();
  const uint8_t steps[] = {progress.subChaseTorpedoReached, progress.anglerVisited, progress.anglerGameWon,
                           progress.moonfishVisited, progress.turtlesReached};
  int offset = 0;
  for (uint8_t reached : steps) {
    if (!reached) break;
    ++offset;
  }
  return base + offset;
}

void RoomAbyss::OnClicked(GenericObject* object) {
  if (state_ != kFree || !object) return;
  if (object == belvan_) {
    Converse(RemarkFor(10), Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kTalk;
  } else if (object == lusa_) {
    Converse(RemarkFor(20), Mouth::kNormal, DialogueControl::kPlayer);
    state_ = kTalk;
  }
}

// SkipToFree sets the state to free, so kLeaving has to be set after it; the other order would
// leave clicks on the characters active during the exit.
void RoomAbyss::OnExitClicked(GenericObject* /*hotspot*/) {
  SkipToFree();
  JumpToLastFrame(belvan_);
  JumpToLastFrame(lusa_);
  state_ = kLeaving;
}

void RoomAbyss::OnSkip() {
  // A skip during the swim-in would free the player while both arrivals are still to come, and the
  // second could then start a talk. While leaving, it would undo the leaving state.
  if (state_ == kSwimmingIn || state_ == kLeaving) return;
  SkipToFree();
}

void RoomAbyss::SkipToFree() {
  StopDialogue(DialogueEnd::kPosted);
  CharacterIdle(kBelvanSlot);
  CharacterIdle(kLusaSlot);
  EndScriptedSequence();
  state_ = kFree;
}
