/*
 * Plays a cut-scene as a chain of end events: the first frame starts a movie, its end sets off the
 * mask and both characters' specials, and the second special to end starts the conversation. The
 * end of that conversation, or a skip at any time, requests the next node through GoToAbyss.
 * state_ guards the movie and special handlers, so an event that arrives in another state does
 * nothing.
 */
#include "game/rooms/RoomAbyssPeek.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/ProgressState.h"

void RoomAbyssPeek::Enter() {
  EnterStoryRoom("AbyssPeek", {"AbyssPeek"});
  belvan_ = AddStoryCharacter(kBelvanSlot, "belvan", "belvanhead", "", {.noListening = true});
  lusa_ = AddStoryCharacter(kLusaSlot, "lusa", "lusahead", "", {.noListening = true});
  mask_ = CreateOwnObject<Ambient>("mask", AlphaAvailable() ? "AbyssPeek_mask" : "AbyssPeek_maskSDL", kMaskDepth,
                                   Visibility::kShown);
  RegisterCharacterName(kBelvanSlot, "belvan");
  RegisterCharacterName(kLusaSlot, "lusa");
  LoadConversations("AbyssPeekConv");
}

void RoomAbyssPeek::Leave() {
  mask_ = nullptr;
  LeaveStoryRoom();
}

void RoomAbyssPeek::OnFirstFrame() {
  PlayStoryMovie(kEscapeMovie);
  state_ = kMovieShows;
}

void RoomAbyssPeek::OnStoryMovieEnded(const char* /*movieName*/) {
  if (state_ != kMovieShows) return;
  mask_->PlaySequence(0);
  CharacterPlaySpecial(kBelvanSlot, kWatchSequence);
  CharacterPlaySpecial(kLusaSlot, kWatchSequence);
  if (GameSound* fall = GetSound("maskfall", "abyss_mask")) fall->Play(SoundLoop::kOnce, SoundStart::kRestart);
  BeginScriptedSequence();
  state_ = kMaskFalls;
  PlayRoomMusic("abysspeek_music");
}

void RoomAbyssPeek::OnObjectSequenceEnded(GenericObject* object) {
  // The null test matters because mask_ is null outside a visit and would match a null object.
  if (object && object == mask_) SetShown(mask_, false);
}

void RoomAbyssPeek::OnSpecialEnded(GenericObject* body) {
  const int slot = body == belvan_ ? kBelvanSlot : body == lusa_ ? kLusaSlot : -1;
  if (slot < 0 || state_ != kMaskFalls) return;
  CharacterIdle(slot);
  // Both characters share this counter: the first to end only goes idle (1), the second (2) starts
  // the talk, in whichever order they finish.
  if (++specialsEnded_ == 2) {
    Converse(0, Mouth::kNormal, DialogueControl::kScripted);
    state_ = kTalk;
  }
}

void RoomAbyssPeek::GoToAbyss() {
  GetProgressState().oceanCameFrom = Node::kAbyssPeek;
  GetNodeManager().RequestNode(Node::kAbyss);
}

void RoomAbyssPeek::OnDialogueFinished() { GoToAbyss(); }

void RoomAbyssPeek::OnSkip() { GoToAbyss(); }
