#pragma once
// The tiki pattern game (node 42, tank thread). Five tikis stand in a row,
// each with its symbol and sound; a strip of eight slots shows a pattern of
// their symbols with one to three blank slots. The player clicks the tikis in
// the pattern's order, working the blanks out from its rhythm; Tuli swims to
// each clicked tiki, which lights and sounds when it is the right one. A wrong
// tiki or too long a pause ends the attempt; every completed pattern makes the
// next one harder (levels 0-7, then a random level 4-7). Brom explains the
// game on the first visit and comments throughout. In the story the pattern
// that makes the completions reach "amounttowin" wins the game and both swim
// out north; in replay mode the attempts go on, counted by the score display.
//
// Tuning ("TikiSequenceData"): "amounttowin" (default 1), "basetime" and
// "leveltimemod" (ms, no default: the pause allowed between two clicks is
// basetime - leveltimemod * level, at least one frame).

#include <array>
#include <cstdint>

#include "game/minigames/MiniGameRoom.h"

class Clickable;
class GameSound;
class GameTimer;
class NumberDisplay;
class SpriteObject;

class RoomTikiSequence : public MiniGameRoom {
 public:
  static constexpr int kTikiCount = 5;
  static constexpr int kStripLength = 8;
  static constexpr int kLevelCount = 8;
  static constexpr int kPatternRows = 53;
  // The shortest pause allowed between two clicks: one frame.
  static constexpr int kMinTimeoutMs = 17;
  static constexpr int kDemoStepMs = 1000;
  static constexpr int kTimerStartMs = 3000;

  // The script's states.
  enum State {
    kArriving = 0,
    kIntro1 = 1,
    kIntro2 = 2,
    kIntro3 = 3,
    kIntro4 = 4,
    kDemonstrating = 5,
    kAfterDemo = 6,
    kReturnVisit = 7,
    kIdle = 8,
    kAwaitFirstClick = 9,
    kSwimmingToTiki = 10,
    kSwimmingBack = 11,
    kAwaitNextClick = 12,
    kStoryWin = 13,
    kCheering = 15,
    kClosingLine = 16,
    kWrongTikiBack = 17,
    kAfterFailure = 18,
  };
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"arriving", kArriving},
                                              {"intro1", kIntro1},
                                              {"intro2", kIntro2},
                                              {"intro3", kIntro3},
                                              {"intro4", kIntro4},
                                              {"demonstrating", kDemonstrating},
                                              {"afterDemo", kAfterDemo},
                                              {"returnVisit", kReturnVisit},
                                              {"idle", kIdle},
                                              {"awaitFirstClick", kAwaitFirstClick},
                                              {"swimmingToTiki", kSwimmingToTiki},
                                              {"swimmingBack", kSwimmingBack},
                                              {"awaitNextClick", kAwaitNextClick},
                                              {"storyWin", kStoryWin},
                                              {"cheering", kCheering},
                                              {"closingLine", kClosingLine},
                                              {"wrongTikiBack", kWrongTikiBack},
                                              {"afterFailure", kAfterFailure}};

  // What Brom and Tuli say (see Speak).
  enum class Lines {
    kCompleted = 0,
    kTooSlow = 1,
    kWrongTiki = 2,
    kStoryWon = 3,
    kIntro1 = 4,
    kIntro2 = 5,
    kIntro3 = 6,
    kIntro4 = 7,
    kDemoBlank = 8,
    kAfterDemo = 9,
    kReturnVisit = 10,
    kTuliClicked = 11,
    kBromClicked = 12,
    kCheer = 13,
  };

  using Pattern = std::array<int, kStripLength>;

  RoomTikiSequence();

  void Enter() override;
  void Leave() override;
  void Update() override;
  void OnChar(int keyCode) override;
  void OnTimer(GameTimer* timer) override;
  void OnObjectClicked(GenericObject* object) override;
  void OnCustomEvent(int code, std::intptr_t data) override;

  int GetGameState() const override { return state_; }
  std::span<const StateName> GetStateNames() const override { return kStateNames; }
  // The current pattern: v = tiki v shown, -v = tiki v in a blank slot.
  const Pattern& GetPattern() const { return pattern_; }
  int GetStep() const { return step_; }
  int GetLevel() const { return level_; }
  int GetTotalWins() const { return totalWins_; }
  int GetAnswerCount() const { return answerCount_; }
  int GetAnswer(int index) const { return answers_[index]; }
  GameTimer* GetTimer() const { return timer_; }
  NumberDisplay* GetScore() const { return score_; }
  // The pause allowed between two clicks at the current level.
  int TimeoutMs() const;
  // The row of the pattern table that starts level `level`, and its count.
  static int PatternStart(int level);
  static int PatternCount(int level);
  static const Pattern& PatternRow(int row);

  // level := level, no completions at it yet.
  void SetLevel(int level);

 protected:
  void OnGameClicked(GenericObject* object) override;

 private:
  static constexpr int kTuliSlot = 0;
  static constexpr int kBromSlot = 1;
  // Tuli's specials: the cheer after a pattern, the cheer of the completion
  // that reaches "amounttowin" while the story flag is clear (in either
  // mode), the swims to the tikis 1 to 5 in a run, and, five sequences after
  // each swim there, the swim back.
  static constexpr SpecialSequence kCheerSpecial{21};
  static constexpr SpecialSequence kWinningCheerSpecial{23};
  static constexpr SpecialSequence kSwimToFirstTiki{24};
  static constexpr int kSwimBackAfterSwimThere = 5;
  static constexpr SpecialSequence SwimToTiki(int tiki) { return kSwimToFirstTiki.After(tiki - 1); }
  // The swim back from the tiki the sequence `swimThere` swam to.
  static constexpr SpecialSequence SwimBackAfter(int swimThere) {
    return SpecialSequence(swimThere).After(kSwimBackAfterSwimThere);
  }
  // The room's exits, by direction.
  static constexpr int kNorth = 0;
  // The score display: two digits on its background, bottom right.
  static constexpr int kScoreDigits = 2;
  static constexpr int kScoreDigitX = 46;
  static constexpr int kScoreDigitY = 38;
  static constexpr float kScoreX = 700.0f;
  static constexpr float kScoreY = 500.0f;
  static constexpr int kScoreDepth = 10;

  void InitPatterns();
  void Speak(Lines kind);
  void QueueLines(Lines kind);
  void Say(int slot, int cue);
  void ShowStrip(bool show);
  void SetTikisActive(bool active);
  void SetMapGlow(bool glow);
  void EnableMap();
  void ClearAnswers();
  void ChoosePattern();
  void RecordAnswer(int tiki);
  void DemoStep();
  void StartAttempt();
  // The slot's look: its symbol (or blank), lit, or marked as the one to fill.
  enum class SlotLook { kPlain, kMarked };
  void ShowSlot(int slot, SlotLook look);
  bool IsStoryMode() const { return !IsReplayMode(); }

  void OnCharacterArrived();
  void OnDialogueFinished();
  void OnTuliSpecialEnded();
  void OnReachedTiki();
  void OnBackFromRightTiki();
  void OnCheerEnded();

  Clickable* tuli_ = nullptr;
  Clickable* brom_ = nullptr;
  Clickable* map_ = nullptr;
  std::array<Clickable*, kTikiCount> tikis_{};
  std::array<SpriteObject*, kStripLength> strip_{};
  std::array<SpriteObject*, kTikiCount> highlights_{};
  std::array<GenericObject*, kTikiCount> rollovers_{};
  std::array<GameSound*, kTikiCount> sounds_{};
  GameSound* wrongSound_ = nullptr;
  GameTimer* timer_ = nullptr;
  NumberDisplay* score_ = nullptr;

  Pattern pattern_{};
  std::array<Pattern, kPatternRows> patterns_{};
  Pattern answers_{};
  int answerCount_ = 0;
  int step_ = 0;
  int level_ = 0;
  int winsAtLevel_ = 0;
  int totalWins_ = 0;
  int state_ = kArriving;
  bool firstUpdate_ = true;
  bool oneArrived_ = false;
  int amountToWin_ = 1;
  int baseTime_ = 0;
  int levelTimeMod_ = 0;
  bool justWonStory_ = false;
};
