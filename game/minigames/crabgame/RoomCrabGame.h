#pragma once
// Node 44 "crabgame" (converged thread, story only): three crabs blow water
// out of a row of spouts in a sequence and the player repeats it by clicking
// the spouts. Three stages of four, five and six spouts; a wrong pick makes
// the crabs complain and shows the same sequence again. After the third
// stage Tuli leaves for the scoop (node 45). The room has no animated
// characters: Tuli and the crabs are plain objects, their lines captioned
// sounds. Space skips the introduction; Escape and the exit button ask the
// quit question.

#include <array>
#include <cstdint>

#include "game/minigames/MiniGameRoom.h"

class CCSound;
class Clickable;
class GameSound;
class GameTimer;
class SpriteObject;

class RoomCrabGame : public MiniGameRoom {
 public:
  static constexpr int kStageCount = 3;
  static constexpr int kFirstLength = 4;
  static constexpr int kSpoutCount = 7;
  static constexpr int kSpoutSoundCount = 6;
  static constexpr int kCrabCount = 3;
  static constexpr int kStepMs = 1000;

  // The script's states.
  static constexpr int kIntroLine = 0;
  static constexpr int kWaitingForSwipe = 1;
  static constexpr int kSecondLine = 2;
  static constexpr int kShowing = 3;
  static constexpr int kPlayerTurn = 4;
  static constexpr int kStageWon = 5;
  static constexpr int kWrongPick = 6;
  static constexpr int kGameWon = 7;
  static constexpr int kBeforeFirstUpdate = 9;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"introLine", kIntroLine},
                                              {"waitingForSwipe", kWaitingForSwipe},
                                              {"secondLine", kSecondLine},
                                              {"showing", kShowing},
                                              {"playerTurn", kPlayerTurn},
                                              {"stageWon", kStageWon},
                                              {"wrongPick", kWrongPick},
                                              {"gameWon", kGameWon},
                                              {"beforeFirstUpdate", kBeforeFirstUpdate}};

  // Sequences of the room's objects.
  static constexpr int kSpoutBlows = 1;
  static constexpr int kCrabComplains = 1;
  static constexpr int kCrabCheers = 2;
  static constexpr int kCrabSwipes = 3;
  static constexpr int kTuliStartles = 1;
  static constexpr int kTuliLeaves = 2;

  RoomCrabGame();

  void Enter() override;
  void Leave() override;
  int GetGameState() const override { return state_; }
  std::span<const StateName> GetStateNames() const override { return kStateNames; }
  void Update() override;
  void OnChar(int keyCode) override;
  void OnSoundFinished(GameSound* sound) override;
  void OnTimer(GameTimer* timer) override;
  void OnObjectClicked(GenericObject* object) override;
  void OnSequenceLoop(GenericObject* object) override;
  void OnSequenceEnd(GenericObject* object) override;

  int GetState() const { return state_; }
  int GetStage() const { return stage_; }
  int GetLength() const { return length_; }
  int GetPosition() const { return position_; }
  const std::array<int, kSpoutCount>& GetSequence() const { return sequence_; }
  GameTimer* GetTimer() const { return timer_; }
  CCSound* GetCrabVoice(int crab) const { return crabVoices_[crab]; }
  CCSound* GetMainVoice() const { return mainVoice_; }

 protected:
  void OnGameClicked(GenericObject* object) override;

 private:
  static constexpr int kRolloverHand = 1;

  static constexpr const char* kMusic = "crabholegame_music_22k";

  // Which lines SayLine says.
  enum class Line { kIntro, kCrabSwipe, kSecondIntro, kYourTurn, kWrong, kStageWon, kStageWonReply };

  void MakeSequence();
  void PlayNextStep();
  void EnableSpouts(bool on);
  void StartPlayback();
  void SkipIntro();
  void OnPick(int spout);
  void SayLine(Line line);
  void TuliStartled();
  void AfterStage();
  int ClickIndex(const GenericObject* object) const;

  std::array<GameSound*, kSpoutSoundCount> spoutSounds_{};
  CCSound* mainVoice_ = nullptr;
  std::array<CCSound*, kCrabCount> crabVoices_{};
  GameSound* wrongSound_ = nullptr;
  std::array<SpriteObject*, kSpoutCount> spouts_{};
  std::array<Clickable*, kSpoutCount> spoutClicks_{};
  std::array<SpriteObject*, kCrabCount> crabs_{};
  SpriteObject* tuli_ = nullptr;
  GameTimer* timer_ = nullptr;
  int state_ = kBeforeFirstUpdate;
  std::array<int, kSpoutCount> sequence_{};
  int position_ = 0;
  int length_ = kFirstLength;
  int stage_ = 0;
  bool firstUpdate_ = true;
  bool waitHintDone_ = false;
  // The crab's swipe has begun: later loops of its art start nothing.
  bool swipeStarted_ = false;
};
