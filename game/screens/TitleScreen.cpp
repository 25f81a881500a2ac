/*
 * Plays a chain of logo movies and then waits for the player. The first Update starts the first
 * movie, and each OnMovieEnd starts the next until the last one has ended, when the cursor returns
 * and the music starts. A key or click that reaches this class requests the sign-in node.
 */
#include "game/screens/TitleScreen.h"

#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/services/MusicManager.h"

namespace {

// The logos after the first, in the order they follow it.
constexpr const char* kNextLogos[] = {"LumoxLogo", "QRVLogo", "ZTLogo", "legal"};

}  // namespace

void TitleScreen::Enter() {
  ScreenNode::Enter();
  SetName("TitleScreen");
  MountDatabase("TitleScreen");
  LoadObjects("TitleScreenObjs");
}

void TitleScreen::Leave() {
  UnmountDatabase("TitleScreen");
  ScreenNode::Leave();
}

void TitleScreen::Update() {
  if (!started_) {
    logoIndex_ = 0;
    GetMoviePlayer().Play("velvra_logo");
    GetMouseCursor().Hide();
    started_ = true;
  }
  GameNode::Update();
}

void TitleScreen::OnMovieEnd(const char* movieName) {
  GameNode::OnMovieEnd(movieName);
  // The index stops at 4, the size of kNextLogos, so the lookup stays in range: index 0 starts
  // "LumoxLogo" and index 3 starts "legal".
  if (logoIndex_ < TitleScreen::kLogoCount - 1) {
    GetMoviePlayer().Play(kNextLogos[logoIndex_]);
    ++logoIndex_;
    return;
  }
  GetMouseCursor().Show();
  MusicManager& music = GetMusicManager();
  music.Queue("signin_music", MusicQueue::kClearFirst);
  music.Play(MusicChange::kFade);
}

void TitleScreen::OnChar(int /*keyCode*/) { GetNodeManager().RequestNode(Node::kSignIn); }

void TitleScreen::OnObjectClicked(GenericObject* /*object*/) { GetNodeManager().RequestNode(Node::kSignIn); }
