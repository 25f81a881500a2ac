/*
 * Plays the finale movie, then scrolls the credit pages while voice lines follow one another, and
 * finally saves and requests the sign-in screen. Step enters each phase and does its one-time
 * work; OnStoryMovieEnded and OnFrame decide when the next is due. The voice lines run beside
 * this, each sound's end choosing the next.
 */
#include "game/rooms/RoomCredits.h"

#include <string>

#include "game/framework/hud/ConvergedHud.h"
#include "game/framework/nodes/IGameSaver.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/story/ProgressState.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

int WidthOf(const GenericObject* page) {
  const Qel::Box3 bounds = page->GetLocalBounds();
  return bounds.x2 - bounds.x1;
}

int HeightOf(const GenericObject* page) {
  const Qel::Box3 bounds = page->GetLocalBounds();
  return bounds.y2 - bounds.y1;
}

}  // namespace

void RoomCredits::Enter() {
  EnterStoryRoomFiles("Credits", {"credits"}, "creditsobjs", "creditsData", "credits_CC");
  for (int i = 0; i < kPageCount; ++i) {
    const std::string page = "credits" + std::to_string(i + 1);
    pages_[i] = Require(page.c_str());
  }
  CreateConvergedHud();
  for (int i = 0; i < kPageCount; ++i) {
    // Page and line counts are the same; the third line (i = 2) has cue 25854 and sound
    // "zorb_25854".
    const int cue = kFirstLineCue + i;
    lines_[i] = GetCaptionedSound(std::to_string(cue), "zorb_" + std::to_string(cue), cue);
  }
}

void RoomCredits::Leave() { LeaveStoryRoom(); }

void RoomCredits::OnFirstFrame() { Step(kMovie); }

void RoomCredits::Step(int step) {
  state_ = step;
  switch (step) {
    case kMovie:
      PlayStoryMovie(kFinaleMovie);
      break;
    case kScrolling: {
      // The first page starts just below the screen and each one follows the page above. If the
      // first is 500 high, the second starts at 600 + 500 + 100 = 1200.
      float y = kScreenHeight;
      for (GenericObject* page : pages_) {
        // Aligns the page to the right edge: one 300 wide starts at x = 500.
        page->SetPosition(static_cast<float>(kScreenWidth - WidthOf(page)), y);
        page->SetVelocity(0.0f, -kScrollSpeed);
        y += static_cast<float>(HeightOf(page) + kPageGap);
      }
      PlaySoundOnce(lines_[0]);
      break;
    }
    case kDone:
      SaveCurrentGame();
      GetProgressState().convergedCameFrom = Node::kCredits;
      GetNodeManager().RequestNode(Node::kSignIn);
      break;
    default:
      break;
  }
}

void RoomCredits::OnFrame() {
  // Once: the last page stays off the top after it stopped.
  if (state_ != kScrolling) return;
  GenericObject* last = pages_[kPageCount - 1];
  // All pages move at one speed, so testing the lowest is enough. A last page 500 high is gone
  // once its y is below -500.
  if (last->GetY() < static_cast<float>(-HeightOf(last))) {
    last->SetVelocity(0.0f, 0.0f);
    last->Hide();
    Step(kDone);
  }
}

void RoomCredits::OnStoryMovieEnded(const char* /*movieName*/) {
  if (state_ != kMovie) return;
  GetMouseCursor().Show();
  Step(kScrolling);
  PlayRoomMusic("moonfish_music");
  if (GameSound* ambience = GetSound("creditsamb", "credits_amb"))
    ambience->Play(SoundLoop::kLoop, SoundStart::kRestart);
}

bool RoomCredits::IsLinePlaying() const {
  for (const CCSound* line : lines_) {
    if (line && line->IsPlaying()) return true;
  }
  return false;
}

void RoomCredits::OnOtherSoundEnded(GameSound* sound) {
  const int r = Rand() % kPageCount;
  bool endedLine = false;
  // The null test keeps a null sound from matching a line that is null.
  for (const CCSound* line : lines_) endedLine = endedLine || (sound && sound == line);
  // Another sound of the room that ends while a voice line plays starts no
  // second one over it.
  if (!endedLine && IsLinePlaying()) return;
  // Avoids the line that has just ended by taking its neighbour; the modulo wraps index 3 round to
  // 0.
  CCSound* next = sound == lines_[r] ? lines_[(r + 1) % kPageCount] : lines_[r];
  PlaySoundOnce(next);
}
