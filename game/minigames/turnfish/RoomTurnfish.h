#pragma once
// The turn-fish game (node 46, converged thread). Schools of coloured fish come
// and go across the screen; a clicked fish turns and shows its other side for a
// while. A school is complete when all its fish show their turned side at once,
// and stays so; when every school is complete the game is won. Belvan swims
// before and behind the fish while lines are spoken at random. In the story the
// speed follows how often the player clicks and the win, after four closing
// lines, leads to node 47; in replay mode a new game, one step faster, follows
// each win and the level display counts the games.
//
// The room data ("TurnfishData") builds the game: "fishpos = x y" lines give
// the places (shifted by (50, 100)), then one "FishType = name count sprite
// interval step spread" line per school, at least four, the name holding one of
// the colour words "red", "green", "blue", "gold" (the click sound); there must
// be at least as many places as fish and the spread must be above 0.

#include <cstdint>
#include <string>

#include "game/minigames/MiniGameRoom.h"
#include "game/minigames/turnfish/TurnfishGame.h"

class CCSound;
class GameSound;
class NumberDisplay;
class SpriteObject;

class RoomTurnfish : public MiniGameRoom {
 public:
  // The colour words of the school names, each with its click sound.
  static constexpr int kColourCount = 4;
  // The script's states (for the driver and tests).
  enum State { kIntro = 0, kPlaying = 1, kWon = 2 };
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"intro", kIntro}, {"playing", kPlaying}, {"won", kWon}};

  RoomTurnfish();
  ~RoomTurnfish() override;

  void OnTxtLine(const char* key, const char* value) override;
  void Enter() override;
  void Leave() override;
  void Update() override;
  void OnChar(int keyCode) override;
  void OnSoundFinished(GameSound* sound) override;
  void OnObjectClicked(GenericObject* object) override;

  int GetGameState() const override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }
  TurnfishGame& GetGame() { return game_; }
  // The cue of the line playing, 0 when none.
  int GetSpeechCue() const { return speech_ ? speechCue_ : 0; }
  NumberDisplay* GetLevelDisplay() const { return levelDisplay_; }
  GameSound* GetWinMusic() const { return winMusic_; }

 protected:
  void OnGameClicked(GenericObject* object) override;

 private:
  static constexpr const char* kMusic = "turnfish_theme_music";
  static constexpr int kFishDepth = 14;
  // The level display of replay mode: two digits on its background.
  static constexpr int kLevelDigits = 2;
  static constexpr int kLevelDigitX = 45;
  static constexpr int kLevelDigitY = 38;
  static constexpr float kLevelX = 670.0f;
  static constexpr float kLevelY = 500.0f;
  static constexpr int kLevelDepth = 50;

  void AddFishType(const char* key, const char* value);
  void AddFishPosition(const char* key, const char* value);
  // Refuses data the game cannot be played with.
  void CheckSchools() const;
  void SaySpeech(int cue);
  void StopSpeech();
  void RandomComment();
  void AnimateBelvan();
  void StartWinEnding();
  void NewGame(int difficulty);
  void LeaveToFinale();

  TurnfishGame game_;
  int commentCount_ = 0;
  int nextComment_ = 0;
  bool skipRequested_ = false;
  CCSound* speech_ = nullptr;
  int speechCue_ = 0;
  GameSound* winMusic_ = nullptr;
  GameSound* clickSounds_[kColourCount] = {};
  GameSound* swimSound_ = nullptr;
  GameSound* crowdSound_ = nullptr;
  GameSound* cheerSound_ = nullptr;
  bool introPending_ = true;
  bool firstFrame_ = true;
  NumberDisplay* levelDisplay_ = nullptr;
  SpriteObject* tuli_ = nullptr;
  SpriteObject* belvan_ = nullptr;
};
