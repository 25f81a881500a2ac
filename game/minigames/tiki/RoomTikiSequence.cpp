/*
 * Runs a repeat-the-pattern puzzle as a state machine driven by events. Two arrivals open the
 * dialogue, and the ends of dialogues lead through the intro and the demonstration to kIdle, where
 * a click on the map starts an attempt. Clicks on tikis fill answers_, while the end of each of
 * Tuli's swims checks answers_ against pattern_ at step_, so the player may click ahead of her.
 * One timer serves both the steps of the demonstration and the time limit for the next click.
 * After a failure or a completion the closing lines lead back to kIdle, except for the story win,
 * which sends both characters out.
 */
#include "game/minigames/tiki/RoomTikiSequence.h"
#include "game/framework/shell/KeyCodes.h"
#include "game/framework/story/NodeIds.h"

#include <cstdlib>
#include <string>

#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/Random.h"
#include "base/DataLimits.h"
#include "game/framework/hud/NumberDisplay.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/minigames/tiki/RoomTikiSequenceData.h"

namespace {

// Strip slot sequences: the symbol v (1-5), lit v + 6, marked v + 12; blank 0,
// blank and marked 12.
constexpr int kBlankSlot = 0;
constexpr int kLitOffset = 6;
constexpr int kMarkOffset = 12;
// Highlight sequences: the tiki lights up.
constexpr int kHighlightFlash = 1;
// A tiki standing still.
constexpr int kTikiStill = 0;
// Map sequences.
constexpr int kMapStill = 0;
constexpr int kMapGlowing = 1;
// Brom behind the swimming Tuli when they leave.
constexpr int kBromLeavingDepth = 6;
// The highest level; a completion there gives a random level from kWrapLevel.
constexpr int kTopLevel = 7;
constexpr int kWrapLevel = 4;

// Patterns per level and the first row of each level in the table.
constexpr std::array<int, RoomTikiSequence::kLevelCount> kPatternCounts = {6, 9, 6, 7, 6, 7, 6, 6};
// Running sums of kPatternCounts: level 2 starts at 6 + 9 = 15, and level 7 ends with row 52. A
// row added to a level shifts the start of every later one.
constexpr std::array<int, RoomTikiSequence::kLevelCount> kPatternStarts = {0, 6, 15, 21, 28, 34, 41, 47};

// The pattern table, level by level; -v is tiki v in a blank slot.
constexpr std::array<RoomTikiSequence::Pattern, RoomTikiSequence::kPatternRows> kPatterns = {{
    {1, 2, 1, 2, 1, -2, 1, 2},
    {1, 4, 1, 4, 1, 4, -1, 4},
    {3, 4, 3, -4, 3, 4, 3, 4},
    {5, 1, 5, 1, -5, 1, 5, 1},
    {3, 5, 3, -5, 3, 5, 3, 5},
    {5, 2, -5, 2, 5, 2, 5, 2},
    // level 1
    {3, 4, 5, 3, -4, 5, 3, 4},
    {2, 5, 1, -2, 5, 1, 2, 5},
    {1, 2, 3, 1, 2, 3, -1, 2},
    {5, 1, 4, 5, -1, 4, 5, 1},
    {1, 2, 4, 1, -2, 4, 1, 2},
    {2, 3, 5, 2, 3, -5, 2, 3},
    {4, 1, 2, -4, 1, 2, 4, 1},
    {3, 1, 4, 3, 1, 4, -3, 1},
    {3, 5, -2, 3, 5, 2, 3, 5},
    // level 2
    {3, -2, 1, 5, 3, 2, 1, 5},
    {4, 2, 4, 1, 4, -2, 4, 1},
    {1, 3, 2, 5, -1, 3, 2, 5},
    {2, 1, 2, 4, -2, 1, 2, 4},
    {5, 1, 2, -3, 5, 1, 2, 3},
    {1, 4, 2, 5, 1, 4, -2, 5},
    // level 3
    {1, 2, -1, 2, 1, -2, 1, 2},
    {3, 5, 3, 5, -3, 5, 3, -5},
    {-2, 1, 2, 1, 2, -1, 2, 1},
    {3, 5, 3, -5, 3, 5, -3, 5},
    {2, 3, -2, 3, 2, 3, 2, -3},
    {5, 1, 5, -1, 5, -1, 5, 1},
    {4, 5, -4, 5, 4, 5, -4, 5},
    // level 4
    {4, 2, 1, 4, -2, 1, -4, 2},
    {2, 5, 3, -2, 5, 3, 2, -5},
    {3, 1, -2, 3, 1, 2, -3, 1},
    {3, 2, 1, -3, 2, -1, 3, 2},
    {4, 1, -5, 4, 1, 5, 4, -1},
    {5, 3, -1, 5, -3, 1, 5, 3},
    // level 5
    {1, 2, 1, 3, -1, 2, 1, -3},
    {5, 1, -5, 2, 5, 1, 5, -2},
    {3, 1, -2, 1, 3, -1, 2, 1},
    {1, 2, 1, -3, 1, 2, -1, 3},
    {3, 5, 2, 4, -3, 5, 2, -4},
    {1, 5, 3, 5, -1, 5, -3, 5},
    {-4, 2, -4, 1, 4, 2, 4, 1},
    // level 6
    {1, 4, 3, 2, 5, -1, 4, 3},
    {3, 2, -1, 4, 5, 3, 2, 1},
    {5, 3, 1, 2, 4, 5, -3, 1},
    {4, -2, 5, 1, 3, 4, 2, 5},
    {2, 5, -4, 1, 4, 2, 5, 4},
    {3, 1, 4, 1, 5, -3, 1, 4},
    // level 7
    {2, 1, -5, 2, -1, 5, -2, 1},
    {3, -1, 3, 4, 3, 1, -3, 4},
    {5, 4, 3, -2, 5, -4, 3, 2},
    {1, 5, 3, 4, 2, -1, 5, -3},
    {2, 5, -1, 3, 2, -5, 1, 3},
    {2, -4, 3, 1, 5, 2, 4, -3},
}};

// The cues Brom and Tuli speak.
constexpr int kBromCompleted[] = {23690, 23700, 23710, 23730, 23740, 23760};
constexpr int kTuliCompleted[] = {23720, 23750};

}  // namespace

RoomTikiSequence::RoomTikiSequence()
    : MiniGameRoom(
          {ReplayProgress::kTikiPattern, &ProgressState::tikiGameWon, ProgressState::kTankThread, Node::kVolcano}) {}

int RoomTikiSequence::PatternStart(int level) { return kPatternStarts[level]; }
int RoomTikiSequence::PatternCount(int level) { return kPatternCounts[level]; }
const RoomTikiSequence::Pattern& RoomTikiSequence::PatternRow(int row) { return kPatterns[row]; }

void RoomTikiSequence::Enter() {
  state_ = kArriving;
  firstUpdate_ = true;
  oneArrived_ = false;
  justWonStory_ = false;
  winsAtLevel_ = 0;
  totalWins_ = 0;
  EnterMiniGame("TikiSequence", "TikiSequence");
  using Qel::DataLimit::kMilliseconds;
  amountToWin_ = TuningInt("amounttowin", 1, 1, Qel::DataLimit::kCount);
  baseTime_ = RequireTuningInt("basetime", 0, kMilliseconds);
  // May be negative, in which case higher levels give more time instead of less.
  levelTimeMod_ = RequireTuningInt("leveltimemod", -kMilliseconds, kMilliseconds);

  for (int i = 0; i < kTikiCount; ++i) {
    const std::string n = std::to_string(i + 1);
    sounds_[i] = GetSound("tiki" + n, "tiki_" + n);
  }
  wrongSound_ = GetSound("tiki_wrong", "tiki_wrong");
  GetMusicManager().Queue("tiki_sequence_mix22k", MusicQueue::kClearFirst);
  GetMusicManager().Play(MusicChange::kFade);

  tuli_ = AddCharacter(kTuliSlot, "Tuli", "tulihead", "", {.leavesByExits = true, .noListening = true, .bobs = true});
  if (!tuli_) MissingObject("Tuli");
  brom_ = AddCharacter(kBromSlot, "Brom", "Bromhead", "Tiki_BromAnimPos", {.leavesByExits = true, .bobs = true});
  if (!brom_) MissingObject("Brom");

  map_ = Require<Clickable>("Map");
  for (int i = 0; i < kTikiCount; ++i) {
    const std::string n = std::to_string(i + 1);
    tikis_[i] = Require<Clickable>(("Tiki" + n).c_str());
    highlights_[i] = Require<SpriteObject>(("Highlight" + n).c_str());
    rollovers_[i] = Require(("Rollover" + n).c_str());
  }
  for (int j = 0; j < kStripLength; ++j) strip_[j] = Require<SpriteObject>(("Pattern" + std::to_string(j)).c_str());
  ShowStrip(false);
  InitPatterns();
  SetLevel(0);
  // Reads patterns_ and level_ and draws on strip_, so it comes after all three are set. The
  // demonstration plays this first pattern; an attempt draws its own.
  ChoosePattern();
  ClearAnswers();

  if (IsReplayMode()) {
    DisableExit(kNorth);
  } else {
    SetEscapeTarget(Node::kVolcano);
  }
  timer_ = AddTimer("TikiTimer", kTimerStartMs);
  score_ = MakeNumberDisplay("score", "tiki_level", kScoreDigits, kScoreDigitX, kScoreDigitY);
  score_->SetPosition(kScoreX, kScoreY, kScoreDepth);
  // Shows the number of the round being played: it starts at 1 and goes up when the closing line
  // of a completed round ends.
  score_->SetValue(1);
}

void RoomTikiSequence::Leave() {
  score_ = nullptr;
  timer_ = nullptr;
  tuli_ = brom_ = map_ = nullptr;
  LeaveMiniGame();
}

void RoomTikiSequence::InitPatterns() { patterns_ = kPatterns; }

// The time allowed for the next click. With a base of 5000 and a modifier of 500, level 3 gives
// 5000 - 1500 = 3500; the floor keeps high levels from reaching zero or less.
int RoomTikiSequence::TimeoutMs() const {
  const int timeout = baseTime_ - levelTimeMod_ * level_;
  return timeout < kMinTimeoutMs ? kMinTimeoutMs : timeout;
}

// Does not check the range: OnCheerEnded may pass kTopLevel + 1 and must bring it back into the
// tables before ChoosePattern uses it as an index.
void RoomTikiSequence::SetLevel(int level) {
  level_ = level;
  winsAtLevel_ = 0;
}

void RoomTikiSequence::ShowStrip(bool show) {
  for (SpriteObject* slot : strip_) {
    if (show) {
      slot->Show();
    } else {
      slot->Hide();
    }
  }
}

// Tuli gets the opposite of the tikis, so that she is not clickable while an attempt takes clicks.
// Where she must stay unclickable with the tikis off as well, the caller disables her again
// afterwards, and that order matters.
void RoomTikiSequence::SetTikisActive(bool active) {
  for (Clickable* tiki : tikis_) {
    if (active) {
      tiki->Enable();
    } else {
      tiki->Disable();
    }
  }
  if (active) {
    tuli_->Disable();
  } else {
    tuli_->Enable();
  }
}

void RoomTikiSequence::SetMapGlow(bool glow) { map_->PlaySequence(glow ? kMapGlowing : kMapStill, 0); }

void RoomTikiSequence::EnableMap() {
  map_->Enable();
  SetMapGlow(true);
}

void RoomTikiSequence::ClearAnswers() {
  answers_.fill(0);
  answerCount_ = 0;
}

// Draws a slot from the pattern without giving away a blank: 4 plays sequence 4, or 16 when
// marked, while -4 plays 0, or 12 when marked. The lit look is played directly by DemoStep and
// OnReachedTiki.
void RoomTikiSequence::ShowSlot(int slot, SlotLook look) {
  const int value = pattern_[slot] > 0 ? pattern_[slot] : kBlankSlot;
  strip_[slot]->PlaySequence(look == SlotLook::kMarked ? value + kMarkOffset : value, 0);
}

// Picks a random row of the current level and resets both the step and the answers. At level 1 a
// roll of 4 takes row 6 + 4 = 10, which is {1, 2, 4, 1, -2, 4, 1, 2}.
void RoomTikiSequence::ChoosePattern() {
  step_ = 0;
  const int r = Rand() % kPatternCounts[level_];
  pattern_ = patterns_[kPatternStarts[level_] + r];
  for (int j = 0; j < kStripLength; ++j) ShowSlot(j, SlotLook::kPlain);
  ClearAnswers();
}

// Stores a click without judging it; OnReachedTiki does that when Tuli gets there. The mark moves
// on to the next slot to answer, so it can run ahead of step_. The last answer closes the input,
// and Tuli is disabled again because SetTikisActive(false) has just enabled her.
void RoomTikiSequence::RecordAnswer(int tiki) {
  if (answerCount_ >= kStripLength) return;
  ShowSlot(answerCount_, SlotLook::kPlain);
  answers_[answerCount_++] = tiki;
  if (answerCount_ < kStripLength) {
    ShowSlot(answerCount_, SlotLook::kMarked);
  } else {
    SetTikisActive(false);
    tuli_->Disable();
  }
}

// Plays one beat of the demonstration and starts the timer for the next, which comes back through
// OnTimer. Each beat clears the tiki of the slot before and lights its own. Eight slots take nine
// calls: the ninth, with k = 8, only clears the last tiki, then step_ becomes 9 and the closing
// lines begin.
void RoomTikiSequence::DemoStep() {
  timer_->Start(kDemoStepMs);
  const int k = step_;
  if (k > 0) {
    const int p = std::abs(pattern_[k - 1]);
    tikis_[p - 1]->PlaySequence(kTikiStill, 0);
    rollovers_[p - 1]->Hide();
  }
  if (k < kStripLength) {
    const int t = std::abs(pattern_[k]);
    rollovers_[t - 1]->Show();
    sounds_[t - 1]->Play(SoundLoop::kOnce, SoundStart::kRestart);
    // Uses the absolute value, so the demonstration reveals a blank: -2 lights up as 2 + 6 = 8.
    strip_[k]->PlaySequence(t + kLitOffset, 0);
    if (pattern_[k] < 0) Speak(Lines::kDemoBlank);
  }
  if (++step_ > kStripLength) {
    step_ = 0;
    state_ = kAfterDemo;
    Speak(Lines::kAfterDemo);
  }
}

void RoomTikiSequence::StartAttempt() {
  state_ = kAwaitFirstClick;
  ShowStrip(false);
  ChoosePattern();
  ShowStrip(true);
  SetTikisActive(true);
  map_->Disable();
  SetMapGlow(false);
  // Has to follow ChoosePattern, which draws every slot plain.
  ShowSlot(0, SlotLook::kMarked);
}

// The cue number also makes the sound's name: 23521 queues "zorb_23521".
void RoomTikiSequence::Say(int slot, int cue) { QueueLine(slot, "zorb_" + std::to_string(cue), cue); }

// Queues the lines for one occasion, in speaking order, without starting them; Speak does that.
// Where several cues are queued in one case, they form an exchange between the two characters.
void RoomTikiSequence::QueueLines(Lines kind) {
  switch (kind) {
    case Lines::kCompleted:
      if (IsStoryMode() && totalWins_ == 1) {
        Say(kBromSlot, 23700);
      } else if (IsStoryMode() && totalWins_ == 2) {
        Say(kBromSlot, 23730);
      } else {
        switch (Rand() % 4) {
          case 0:
            Say(kBromSlot, kBromCompleted[0]);
            break;
          case 1:
            Say(kBromSlot, kBromCompleted[1]);
            break;
          case 2:
            Say(kBromSlot, kBromCompleted[2]);
            Say(kTuliSlot, kTuliCompleted[0]);
            Say(kBromSlot, kBromCompleted[3]);
            break;
          default:
            Say(kBromSlot, kBromCompleted[4]);
            Say(kTuliSlot, kTuliCompleted[1]);
            Say(kBromSlot, kBromCompleted[5]);
            break;
        }
      }
      break;
    case Lines::kTooSlow:
      switch (Rand() % 4) {
        case 0:
          Say(kBromSlot, 23630);
          break;
        case 1:
          Say(kBromSlot, 23640);
          Say(kTuliSlot, 23650);
          Say(kBromSlot, 23660);
          break;
        case 2:
          Say(kBromSlot, 23670);
          break;
        default:
          Say(kBromSlot, 23680);
          break;
      }
      break;
    case Lines::kWrongTiki:
      // Gives 23600, 23610 or 23620.
      Say(kBromSlot, 23600 + 10 * (Rand() % 3));
      break;
    case Lines::kStoryWon:
      Say(kBromSlot, 23710);
      Say(kTuliSlot, 23720);
      Say(kBromSlot, 23690);
      break;
    case Lines::kIntro1:
      Say(kBromSlot, 23521);
      break;
    case Lines::kIntro2:
      Say(kBromSlot, 23522);
      break;
    case Lines::kIntro3:
      Say(kBromSlot, 23523);
      break;
    case Lines::kIntro4:
      Say(kBromSlot, 23524);
      break;
    case Lines::kDemoBlank:
      Say(kBromSlot, 23525);
      break;
    case Lines::kAfterDemo:
      Say(kBromSlot, 23526);
      Say(kTuliSlot, 23527);
      Say(kBromSlot, 23528);
      break;
    case Lines::kReturnVisit:
      Say(kBromSlot, 23530);
      Say(kBromSlot, 23531);
      break;
    case Lines::kTuliClicked:
      Say(kTuliSlot, 23540 + 10 * (Rand() % 3));
      break;
    case Lines::kBromClicked:
      Say(kBromSlot, 23570 + 10 * (Rand() % 3));
      // Adds Tuli's reply to Brom's line, or nothing: one roll in three of kCheer queues no line.
      QueueLines(Lines::kCheer);
      break;
    case Lines::kCheer:
      switch (Rand() % 3) {
        case 0:
          Say(kTuliSlot, 20030);
          break;
        case 1:
          Say(kTuliSlot, 21990);
          break;
        default:
          break;
      }
      break;
  }
}

// The order of the Lines enumerators matters here: kinds up to kStoryWon cut off the current
// dialogue, and later kinds leave it running. A new kind has to be placed on the right side of
// kStoryWon.
void RoomTikiSequence::Speak(Lines kind) {
  // The lines that answer the game's own turns cut off whatever is said.
  if (static_cast<int>(kind) <= static_cast<int>(Lines::kStoryWon)) StopDialogue(DialogueEnd::kSilent);
  QueueLines(kind);
  StartDialogue(Mouth::kNormal, DialogueControl::kPlayer);
}

void RoomTikiSequence::Update() {
  if (firstUpdate_) {
    map_->Disable();
    SetTikisActive(false);
    firstUpdate_ = false;
    PlayEntrance(kTuliSlot);
    PlayEntrance(kBromSlot);
  }
  // In these two states the rollovers belong to the script: the second intro line shows them all,
  // and DemoStep shows one at a time. Otherwise they follow the mouse over enabled tikis, and with
  // the tikis disabled this loop hides them all.
  if (state_ != kIntro2 && state_ != kDemonstrating) {
    const Qel::Point at = GetMouseCursor().GetPosition();
    for (int i = 0; i < kTikiCount; ++i) {
      if (tikis_[i]->IsEnabled() && tikis_[i]->HitTest(at.x, at.y)) {
        rollovers_[i]->Show();
      } else {
        rollovers_[i]->Hide();
      }
    }
  }
  MiniGameRoom::Update();
}

void RoomTikiSequence::OnCustomEvent(int code, std::intptr_t data) {
  switch (code) {
    case GameEvent::kCharacterArrived:
      OnCharacterArrived();
      break;
    case GameEvent::kDialogueFinished:
      OnDialogueFinished();
      break;
    case GameEvent::kSpecialSequenceEnded:
      if (tuli_ && Qel::FromEventData<GenericObject>(data) == tuli_) OnTuliSpecialEnded();
      break;
    default:
      break;
  }
  MiniGameRoom::OnCustomEvent(code, data);
}

// The first arrival is just noted, whichever character it is; the second one starts the dialogue.
// The flag is cleared again, so arrivals are counted in pairs.
void RoomTikiSequence::OnCharacterArrived() {
  if (!oneArrived_) {
    oneArrived_ = true;
    return;
  }
  oneArrived_ = false;
  tuli_->Disable();
  if (gRoomTikiSequenceData.introHeard) {
    Speak(Lines::kReturnVisit);
    state_ = kReturnVisit;
  } else {
    Speak(Lines::kIntro1);
    gRoomTikiSequenceData.introHeard = 1;
    state_ = kIntro1;
  }
}

void RoomTikiSequence::OnDialogueFinished() {
  // A click on one character in kIdle disables the other while the lines run, and both are freed
  // here. Tuli's test uses the state before the switch changes it.
  brom_->Enable();
  if (state_ == kIdle) tuli_->Enable();
  switch (state_) {
    case kIntro1:
      state_ = kIntro2;
      for (GenericObject* rollover : rollovers_) rollover->Show();
      Speak(Lines::kIntro2);
      break;
    case kIntro2:
      for (GenericObject* rollover : rollovers_) rollover->Hide();
      ShowStrip(true);
      Speak(Lines::kIntro3);
      state_ = kIntro3;
      break;
    case kIntro3:
      state_ = kIntro4;
      Speak(Lines::kIntro4);
      break;
    case kIntro4:
      state_ = kDemonstrating;
      // The first beat is played directly; the timer brings the rest.
      DemoStep();
      break;
    case kAfterDemo:
      ShowStrip(false);
      state_ = kIdle;
      EnableMap();
      break;
    case kReturnVisit:
      state_ = kIdle;
      EnableMap();
      break;
    case kClosingLine:
      state_ = kIdle;
      EnableMap();
      score_->SetValue(score_->GetValue() + 1);
      break;
    case kStoryWin:
      // The state stays kStoryWin after this, so the flag keeps the end of a later dialogue from
      // sending the characters out a second time.
      if (!justWonStory_) break;
      SwimOutToNode(kTuliSlot, kNorth, SwimOutStart::kAtOnce);
      SwimOutToNode(kBromSlot, kNorth, SwimOutStart::kAtOnce);
      brom_->SetZ(kBromLeavingDepth);
      justWonStory_ = false;
      break;
    case kAfterFailure:
      state_ = kIdle;
      // A failure leaves level_ and the win counts as they are; the next click on the map draws a
      // new pattern from the same level.
      EnableMap();
      ShowStrip(false);
      SetTikisActive(false);
      tuli_->Enable();
      break;
    default:
      break;
  }
}

// The event does not say which of Tuli's animations ended, so state_ has to tell them apart. It
// must be set whenever a special is played.
void RoomTikiSequence::OnTuliSpecialEnded() {
  switch (state_) {
    case kSwimmingToTiki:
      OnReachedTiki();
      break;
    case kSwimmingBack:
      OnBackFromRightTiki();
      break;
    case kCheering:
      OnCheerEnded();
      break;
    case kWrongTikiBack:
      CharacterIdle(kTuliSlot);
      tuli_->Disable();
      Speak(Lines::kWrongTiki);
      state_ = kAfterFailure;
      break;
    default:
      break;
  }
}

// Judges the answer for step_ when Tuli reaches the tiki. The sign is dropped, so a blank takes
// the same answer as a shown symbol: -1 needs tiki 1. A right answer lights the slot, which also
// fills in a blank; a wrong one closes the input, and answers clicked ahead go unused.
void RoomTikiSequence::OnReachedTiki() {
  const int t = std::abs(pattern_[step_]);
  // She swims back after a wrong answer too. The way back depends on the sequence she is in now,
  // so it is read before the new one replaces it.
  CharacterPlaySpecial(kTuliSlot, SwimBackAfter(tuli_->GetSequence()));
  if (answers_[step_] == t) {
    sounds_[t - 1]->Play(SoundLoop::kOnce, SoundStart::kRestart);
    highlights_[t - 1]->PlaySequence(kHighlightFlash, 0);
    strip_[step_]->PlaySequence(t + kLitOffset, 0);
    state_ = kSwimmingBack;
  } else {
    wrongSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
    SetTikisActive(false);
    tuli_->Disable();
    state_ = kWrongTikiBack;
  }
}

void RoomTikiSequence::OnBackFromRightTiki() {
  ++step_;
  if (step_ >= kStripLength) {
    ++winsAtLevel_;
    ++totalWins_;
    state_ = kCheering;
    // The end of this dialogue changes no state in kCheering; the round goes on when Tuli's cheer
    // animation ends.
    Speak(Lines::kCheer);
    SetTikisActive(false);
    // The completion that wins the game gets the big cheer in either mode;
    // only the story keeps the win.
    if (!GetProgressState().tikiGameWon && totalWins_ == amountToWin_) {
      if (IsStoryMode()) WinInStory();
      CharacterPlaySpecial(kTuliSlot, kWinningCheerSpecial);
      // Carries the win over to OnCheerEnded, which picks the story ending by it.
      justWonStory_ = true;
    } else {
      CharacterPlaySpecial(kTuliSlot, kCheerSpecial);
    }
    return;
  }
  // Tikis are numbered from 1, so 0 means that the slot has no click yet.
  if (answers_[step_] != 0) {
    // Clicked ahead: straight on to the next tiki.
    CharacterPlaySpecial(kTuliSlot, SwimToTiki(answers_[step_]));
    state_ = kSwimmingToTiki;
    return;
  }
  CharacterIdle(kTuliSlot);
  tuli_->Disable();
  state_ = kAwaitNextClick;
  // The limit starts with Tuli back and no click waiting; the next click on a tiki stops it.
  timer_->Start(TimeoutMs());
}

// Closes a completed round. The win count is 1 here, because SetLevel sets it back to 0, so every
// completion moves up a level. From level 7 that gives 8, which is replaced by Rand() % 4 + 4, a
// level from 4 to 7. The state is set to kClosingLine first, and the story win then overrides it.
void RoomTikiSequence::OnCheerEnded() {
  state_ = kClosingLine;
  ShowStrip(false);
  if (winsAtLevel_ == 1) SetLevel(level_ + 1);
  if (level_ > kTopLevel) {
    level_ = Rand() % (kTopLevel - kWrapLevel + 1) + kWrapLevel;
    Speak(Lines::kCompleted);
  } else if (IsStoryMode() && totalWins_ == amountToWin_ && justWonStory_) {
    MusicManager& music = GetMusicManager();
    music.Stop();
    music.Queue("tiki_sequence_win_mix", MusicQueue::kClearFirst);
    // Appended, so the usual theme follows the winning piece in the queue.
    music.Queue("tiki_sequence_mix22k", MusicQueue::kAppend);
    music.Play(MusicChange::kFade);
    Speak(Lines::kStoryWon);
    state_ = kStoryWin;
  } else {
    Speak(Lines::kCompleted);
  }
  CharacterIdle(kTuliSlot);
  tuli_->Disable();
}

// What the timer means depends on the state: the next beat of the demonstration, or a click that
// came too late. In other states it does nothing, as when the start made by the last DemoStep runs
// out.
void RoomTikiSequence::OnTimer(GameTimer* timer) {
  if (timer == timer_) {
    if (state_ == kDemonstrating) {
      DemoStep();
    } else if (state_ == kAwaitFirstClick || state_ == kAwaitNextClick) {
      Speak(Lines::kTooSlow);
      state_ = kAfterFailure;
      SetTikisActive(false);
    }
  }
  MiniGameRoom::OnTimer(timer);
}

void RoomTikiSequence::OnObjectClicked(GenericObject* object) {
  // Leaving cuts the dialogue off before the base class handles the click, but not while the
  // yes/no question is up.
  if (object && !IsYesNoShowing() && IsExitHotspot(object)) StopDialogue(DialogueEnd::kPosted);
  MiniGameRoom::OnObjectClicked(object);
}

void RoomTikiSequence::OnGameClicked(GenericObject* object) {
  if (state_ == kIdle) {
    if (object == tuli_) {
      Speak(Lines::kTuliClicked);
      brom_->Disable();
    } else if (object == brom_) {
      Speak(Lines::kBromClicked);
      tuli_->Disable();
    } else if (object == map_) {
      StartAttempt();
    }
    return;
  }
  // A range test, so it depends on the order of the State enumerators. The states between the two
  // waiting ones also take clicks, which is what lets the player click ahead while Tuli swims.
  if (state_ < kAwaitFirstClick || state_ > kAwaitNextClick) return;
  if (object == brom_) {
    Speak(Lines::kBromClicked);
    return;
  }
  for (int i = 0; i < kTikiCount; ++i) {
    if (object != tikis_[i]) continue;
    const int tiki = i + 1;
    timer_->Stop(TimerStop::kSilent);
    RecordAnswer(tiki);
    // A waiting Tuli sets off at once. If she is still swimming, the answer stays in answers_
    // until OnBackFromRightTiki finds it and sends her on.
    if (state_ == kAwaitFirstClick || state_ == kAwaitNextClick) {
      CharacterPlaySpecial(kTuliSlot, SwimToTiki(tiki));
      state_ = kSwimmingToTiki;
    }
    return;
  }
}

void RoomTikiSequence::OnChar(int keyCode) {
  // Space skips the introduction, the demonstration or the return greeting, again by the order of
  // the enumerators. With the state at kIdle, a demonstration timer still running has no effect,
  // and with the tikis disabled the next Update hides any rollover left showing.
  if (keyCode == Key::kSpace && state_ >= kIntro1 && state_ <= kReturnVisit) {
    ShowStrip(false);
    SetTikisActive(false);
    state_ = kIdle;
    StopDialogue(DialogueEnd::kSilent);
    EnableMap();
  }
  MiniGameRoom::OnChar(keyCode);
}
