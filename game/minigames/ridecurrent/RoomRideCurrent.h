#pragma once
// The ride-the-current game (node 27, ocean thread), reached from the
// sea-turtles room's vortex and from the replay screen. An intro is spoken
// first (the long one until the player has heard it once, then a shorter
// chain; space skips it), then the ride runs (RideCurrentGame). The progress
// bar shows how far the ride has gone. A story win flags the ride won,
// unlocks it on the replay screen and goes on to the harbour (node 43); in
// replay mode the next ride starts at once and the level display counts the
// rides.

#include <memory>

#include "game/minigames/MiniGameRoom.h"

class CCSound;
class GameSound;
class RideCurrentGame;

class RoomRideCurrent : public MiniGameRoom {
 public:
  RoomRideCurrent();
  ~RoomRideCurrent() override;

  void Enter() override;
  void Leave() override;
  void Update() override;
  void OnChar(int keyCode) override;
  void OnSoundFinished(GameSound* sound) override;
  void OnMouseDown(const MouseInputRecord& record) override;
  void OnMouseUp(const MouseInputRecord& record) override;

  RideCurrentGame* GetGame() const { return game_.get(); }
  NumberDisplay* GetLevelDisplay() const { return level_; }
  bool IsIntroDone() const { return introDone_; }
  // The cue of the intro line playing, 0 when none plays.
  int GetSpeechCue() const { return speech_ ? speechCue_ : 0; }

 private:
  static constexpr int kLongIntroCue = 16040;
  static constexpr int kShortIntroCue = 16070;
  static constexpr int kShortIntroSecondCue = 16080;
  static constexpr int kShortIntroLastCue = 16090;
  static constexpr const char* kMusic = "RideCurrent_theme_music";
  static constexpr int kLevelDigits = 2;
  static constexpr int kLevelDigitX = 45;
  static constexpr int kLevelDigitY = 38;
  static constexpr float kLevelX = 670.0f;
  static constexpr float kLevelY = 510.0f;
  static constexpr int kLevelDepth = 50;

  void Say(int cue);
  void EndIntro();
  void ShowProgress();

  std::unique_ptr<RideCurrentGame> game_;
  GameSound* turboSound_ = nullptr;
  SpriteObject* progressBar_ = nullptr;
  NumberDisplay* level_ = nullptr;
  CCSound* speech_ = nullptr;
  int speechCue_ = 0;
  bool introDone_ = false;
};
