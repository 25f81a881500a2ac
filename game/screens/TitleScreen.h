#pragma once
// The title screen (node 1): plays the five logo movies one after the other
// ("velvra_logo", "LumoxLogo", "QRVLogo", "ZTLogo", "legal"), then shows the
// cursor, starts the sign-in music and waits. A key or a click goes on to the
// sign-in screen; while a logo plays, a key or a click ends that logo instead
// (the node's routing stops the movie), which moves on to the next one.

#include "game/framework/nodes/ScreenNode.h"

class TitleScreen : public ScreenNode {
 public:
  static constexpr int kLogoCount = 5;

  void Enter() override;
  void Leave() override;
  void Update() override;
  void OnMovieEnd(const char* movieName) override;
  void OnChar(int keyCode) override;
  void OnObjectClicked(GenericObject* object) override;

  // The logos that ended (0-4); 4 and above: waiting for the player.
  int GetLogoIndex() const { return logoIndex_; }
  bool IsStarted() const { return started_; }

 private:
  int logoIndex_ = 0;
  bool started_ = false;
};
