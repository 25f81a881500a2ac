#pragma once
// The replay screen (node 3, "replay"): the mini-games the player has won in
// the story start again from here, and the story movies already seen play
// again. A locked game shows its question-mark object instead of its button;
// the seen movies show as up to three thumbnails at a time ("movie0" to
// "movie2", one thumbnail sequence per movie index), paged by "up" and
// "down". A mini-game started here runs in replay mode (the previous node is
// 3) on a fresh story state: entering resets the game in memory, the
// player's save file stays as it is. The exit button and Escape go back to
// the sign-in screen.
//
// The screen speaks an introduction once per visit, which nothing cuts off,
// then a hint for the button or thumbnail the mouse rests on: once per
// arrival, again after the mouse has left and come back, at once when it
// moves on to another object.
//
// Every object the screen works with must be in "ReplayObjs"; a missing one
// ends the game with "Error: Screen ReplayScreen has no object '<name>'".

#include <array>
#include <memory>
#include <vector>

#include "game/framework/nodes/ScreenNode.h"
#include "game/framework/objects/GameButton.h"
#include "game/screens/HoverHint.h"

class ReplayScreen : public ScreenNode {
 public:
  static constexpr int kIntroCue = 26200;
  static constexpr int kThumbnails = 3;

  // A game button of the screen: its object, the object shown while the
  // game is locked, the unlock index and the node it starts.
  struct GameEntry {
    const char* button;
    const char* locked;
    int unlockIndex;
    int node;
  };
  static const std::array<GameEntry, 7> kGames;

  ReplayScreen();
  ~ReplayScreen() override;

  void Enter() override;
  void Leave() override;
  void Update() override;
  void OnChar(int keyCode) override;
  void OnSoundFinished(GameSound* sound) override;
  void OnMovieEnd(const char* movieName) override;
  void OnObjectClicked(GenericObject* object) override;

  int GetPageOffset() const { return pageOffset_; }
  const std::vector<int>& GetSeenMovies() const { return seen_; }
  int GetHoverCue() const { return hint_.GetCue(); }
  GameButton* GetExitButton() const { return exitButton_.get(); }
  // The movie index a thumbnail (0-2) shows now; -1 when it is hidden.
  int GetThumbnailMovie(int k) const;

 private:
  GenericObject* Need(const char* name) const;
  void ShowPage();
  int HoveredCue() const;
  void PlaySignInMusic();

  std::array<GenericObject*, kThumbnails> thumbnails_{};
  std::array<GenericObject*, kGames.size()> gameButtons_{};
  GenericObject* up_ = nullptr;
  GenericObject* down_ = nullptr;
  std::unique_ptr<GameButton> exitButton_;
  std::vector<int> seen_;
  int pageOffset_ = 0;
  HoverHint hint_;
  bool introPending_ = true;
};
