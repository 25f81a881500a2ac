/*
 * Runs the screen where the player replays unlocked mini-games and movies already seen. Enter
 * looks up the screen's objects, shows them according to ReplayProgress and fills the first page;
 * after that Update drives the spoken hints and OnObjectClicked turns clicks into a node request,
 * a scroll step or a movie. Thumbnail k stands for seen_[pageOffset_ + k] wherever thumbnails are
 * drawn, queried or clicked, so a change of either must be followed by ShowPage.
 */
#include "game/screens/ReplayScreen.h"

#include <string>

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/shell/KeyCodes.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/saves/SaveGameManager.h"

namespace {

constexpr int kThumbnailCue = 26210;
constexpr int kPageCue = 26220;

// The hint of each object the mouse can rest on, in the order they are tried.
constexpr struct {
  const char* object;
  int cue;
} kHoverCues[] = {
    {"movie0", kThumbnailCue}, {"movie1", kThumbnailCue}, {"movie2", kThumbnailCue}, {"up", kPageCue},
    {"down", kPageCue},        {"rtcbut", 26230},         {"anglerbut", 26250},      {"bubblesbut", 26270},
    {"tikibut", 26290},        {"turnfishbut", 26310},    {"diverbut", 26321},       {"jellybut", 26323},
};

void SetShown(GenericObject* object, bool shown) {
  if (shown) {
    object->Show();
  } else {
    object->Hide();
  }
}

}  // namespace

// Each row holds the button shown once the game is unlocked, the object shown in its place until
// then, the game's index in ReplayProgress and the node a click requests. "bubblesBut", for one,
// appears when kBubbleCatch is unlocked and leads to node 34.
const std::array<ReplayScreen::GameEntry, 7> ReplayScreen::kGames = {{
    {"bubblesBut", "bubblesQ", ReplayProgress::kBubbleCatch, 34},
    {"turnfishBut", "turnfishQ", ReplayProgress::kTurnfish, 46},
    {"jellyBut", "jellyQ", ReplayProgress::kJellyfishHopping, 25},
    {"rtcBut", "rtcQ", ReplayProgress::kRideTheCurrent, 27},
    {"tikiBut", "tikiQ", ReplayProgress::kTikiPattern, 42},
    {"diverBut", "diverQ", ReplayProgress::kDiverPuzzle, 36},
    {"anglerBut", "anglerQ", ReplayProgress::kAnglerChase, 22},
}};

ReplayScreen::ReplayScreen() = default;

ReplayScreen::~ReplayScreen() = default;

// A missing object is a fatal error that names it, so Enter uses the results without null tests.
GenericObject* ReplayScreen::Need(const char* name) const {
  GenericObject* object = FindObject(name);
  if (!object) FatalError::Throw("Screen %s has no object '%s'", GetName().c_str(), name);
  return object;
}

void ReplayScreen::Enter() {
  ScreenNode::Enter();
  SetName("ReplayScreen");
  MountDatabase("ReplayScreen");
  LoadObjects("ReplayObjs");
  ScreenNode::LoadCaptions("ReplayCC");

  exitButton_ = AddExitButton();

  // Every object the screen and its hints use, before any is changed.
  for (const auto& hover : kHoverCues) Need(hover.object);
  const ReplayProgress& replay = GetReplayProgress();
  for (size_t i = 0; i < kGames.size(); ++i) {
    const bool unlocked = replay.IsGameUnlocked(kGames[i].unlockIndex);
    gameButtons_[i] = Need(kGames[i].button);
    GenericObject* locked = Need(kGames[i].locked);
    SetShown(gameButtons_[i], unlocked);
    SetShown(locked, !unlocked);
  }
  for (int k = 0; k < kThumbnails; ++k) {
    thumbnails_[static_cast<size_t>(k)] = Need(("movie" + std::to_string(k)).c_str());
  }
  up_ = Need("up");
  down_ = Need("down");

  // Emptied first, since the screen can be entered again. The list closes the gaps between seen
  // movies: with 0, 4 and 9 seen, entries 0, 1 and 2 hold those numbers.
  seen_.clear();
  for (int index = 0; index < ReplayProgress::kMovieCount; ++index) {
    if (replay.IsMovieSeen(index)) seen_.push_back(index);
  }
  pageOffset_ = 0;
  ShowPage();

  PlaySignInMusic();
  // A mini-game started from here begins on a fresh story; the sign-in
  // screen loads the player's save again.
  GetSaveGameManager().ResetGame();
}

void ReplayScreen::Leave() {
  // The object list must drop the button while the pointer is still held; after the reset there
  // would be nothing left to name it by.
  RemoveObject(exitButton_.get());
  exitButton_.reset();
  // The hint keeps a bare pointer to one of the node's sounds, which go with the node.
  hint_.Forget();
  UnmountDatabase("ReplayScreen");
  ScreenNode::Leave();
}

void ReplayScreen::PlaySignInMusic() {
  MusicManager& music = GetMusicManager();
  music.Queue("signin_music", MusicQueue::kClearFirst);
  music.Play(MusicChange::kFade);
}

// With seen_ holding 0, 4, 9 and 12 and pageOffset_ at 1, the first three thumbnails show 4, 9 and
// 12. Those past the end of the list are hidden.
void ReplayScreen::ShowPage() {
  for (int k = 0; k < kThumbnails; ++k) {
    GenericObject* thumbnail = thumbnails_[static_cast<size_t>(k)];
    const size_t entry = static_cast<size_t>(pageOffset_ + k);
    if (entry >= seen_.size()) {
      thumbnail->Hide();
      continue;
    }
    // The movie's index is also the number of the sprite's sequence, so the thumbnail sprites need
    // their sequences in the order of the movies.
    if (auto* sprite = dynamic_cast<SpriteObject*>(thumbnail)) sprite->PlaySequence(seen_[entry], 0);
    thumbnail->Show();
  }
}

int ReplayScreen::GetThumbnailMovie(int k) const {
  if (k < 0 || k >= kThumbnails) return -1;
  const GenericObject* thumbnail = thumbnails_[static_cast<size_t>(k)];
  const size_t entry = static_cast<size_t>(pageOffset_ + k);
  // A hidden thumbnail answers -1, like a k out of range or an entry past the list.
  if (!thumbnail || !thumbnail->IsShown() || entry >= seen_.size()) return -1;
  return seen_[entry];
}

int ReplayScreen::HoveredCue() const {
  const Qel::Point at = GetMouseCursor().GetPosition();
  for (const auto& hover : kHoverCues) {
    GenericObject* object = FindObject(hover.object);
    if (object && object->HitTest(at.x, at.y)) return hover.cue;
  }
  // HoverHint::Update takes 0 as the mouse having left, which lets the last hint play again.
  return 0;
}

void ReplayScreen::Update() {
  // The greeting is started once, ahead of the hover test. Its cue is then already current when
  // hint_.Update runs, so an object under the mouse cannot cut it off.
  if (introPending_) {
    introPending_ = false;
    hint_.Play(*this, kIntroCue);
  }
  hint_.Update(*this, HoveredCue(), kIntroCue);
  GameNode::Update();
}

void ReplayScreen::OnSoundFinished(GameSound* sound) { hint_.OnSoundFinished(sound); }

void ReplayScreen::OnMovieEnd(const char* movieName) {
  GameNode::OnMovieEnd(movieName);
  PlaySignInMusic();
}

void ReplayScreen::OnChar(int keyCode) {
  if (keyCode == Key::kEscape) GetNodeManager().RequestNode(Node::kSignIn);
}

void ReplayScreen::OnObjectClicked(GenericObject* object) {
  if (!object) return;
  if (object == exitButton_.get()) {
    GetNodeManager().RequestNode(Node::kSignIn);
    return;
  }
  // Only the unlocked games' buttons are compared; a click on an object shown for a locked game
  // matches nothing and does nothing.
  for (size_t i = 0; i < kGames.size(); ++i) {
    if (object == gameButtons_[i]) {
      GetNodeManager().RequestNode(kGames[i].node);
      return;
    }
  }
  if (object == up_) {
    // The arrows scroll by one movie, not by a whole page.
    if (pageOffset_ > 0) {
      --pageOffset_;
      ShowPage();
    }
    return;
  }
  if (object == down_) {
    // With three thumbnails and five movies seen, the offset goes from 0 to 2 and stops there,
    // since 2 + 3 is not below 5. The last page is therefore full.
    if (pageOffset_ + kThumbnails < static_cast<int>(seen_.size())) {
      ++pageOffset_;
      ShowPage();
    }
    return;
  }
  for (int k = 0; k < kThumbnails; ++k) {
    if (object != thumbnails_[static_cast<size_t>(k)]) continue;
    // Silences the hint so that it does not talk over the movie.
    hint_.Stop();
    const size_t entry = static_cast<size_t>(pageOffset_ + k);
    if (entry < seen_.size()) GetMoviePlayer().Play(ReplayProgress::MovieName(seen_[entry]));
    return;
  }
}
