#include "game/rooms/RoomAbyssPeek.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/shell/MainApp.h"
#include "game/framework/story/ProgressState.h"

namespace {

constexpr int kBelvan = 0;
constexpr int kLusa = 1;
constexpr int kWatchSequence = 5;
// The falling mask is given no depth of its own: it keeps the one every
// object starts with.
constexpr int kMaskDepth = 0;

bool AlphaDisplay() { return GetApp() && GetApp()->IsAlphaAvailable(); }

}  // namespace

void RoomAbyssPeek::Enter() {
  EnterStoryRoom("AbyssPeek", {"AbyssPeek"});
  belvan_ = AddStoryCharacter(kBelvan, "belvan", "belvanhead", "", {.noListening = true});
  lusa_ = AddStoryCharacter(kLusa, "lusa", "lusahead", "", {.noListening = true});
  mask_ = CreateOwnObject<Ambient>("mask", AlphaDisplay() ? "AbyssPeek_mask" : "AbyssPeek_maskSDL", kMaskDepth,
                                   Visibility::kShown);
  RegisterCharacterName(kBelvan, "belvan");
  RegisterCharacterName(kLusa, "lusa");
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
  CharacterPlaySpecial(kBelvan, kWatchSequence, 0, 0);
  CharacterPlaySpecial(kLusa, kWatchSequence, 0, 0);
  if (GameSound* fall = GetSound("maskfall", "abyss_mask")) fall->Play(SoundLoop::kOnce, SoundStart::kRestart);
  BeginScriptedSequence();
  state_ = kMaskFalls;
  PlayRoomMusic("abysspeek_music");
}

void RoomAbyssPeek::OnObjectSequenceEnded(GenericObject* object) {
  if (object && object == mask_) SetShown(mask_, false);
}

void RoomAbyssPeek::OnSpecialEnded(GenericObject* body) {
  const int slot = body == belvan_ ? kBelvan : body == lusa_ ? kLusa : -1;
  if (slot < 0 || state_ != kMaskFalls) return;
  CharacterIdle(slot);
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
