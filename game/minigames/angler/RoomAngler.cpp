/*
 * Drives an AnglerGame through introduction, play and win. Enter makes the game, feeds it the room
 * data and a map, and hands it the checked tuning; Update then starts the introduction and, once
 * that is over, steps the game and shows its progress. Ends of sounds push the speech along: one
 * intro line starts the next, and the end of a cheer starts the next map. introRunning_ holds back
 * both the stepping and the mouse, and speech_ tells which sound belongs to the current line.
 */
#include "game/minigames/angler/RoomAngler.h"
#include "game/framework/shell/KeyCodes.h"
#include "game/framework/story/NodeIds.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "QelSDK/src/foundation/Random.h"
#include "base/DataLimits.h"
#include "base/SaturatingMath.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/minigames/angler/AnglerBaseObject.h"
#include "game/minigames/angler/RoomAnglerData.h"

namespace {

constexpr int kLongIntro[] = {13910, 13920, 13930, 13940, 13950, 13960};
constexpr int kShortIntro[] = {14050, 14060, 14070, 14080};
constexpr int kFirstCheer = 14231;
constexpr int kCheerCount = 3;

// The intro line after `cue`; 0 after the last one (or for other cues).
int NextIntroLine(int cue) {
  // The loop stops before the last entry, so the final cue finds no successor: 13950 gives 13960,
  // and 13960 gives 0.
  const auto next = [cue](const int* lines, size_t count) {
    for (size_t i = 0; i + 1 < count; ++i) {
      if (lines[i] == cue) return lines[i + 1];
    }
    return 0;
  };
  // The two lists share no cue, so a 0 from the long one can go on to the short one: 14050 is not
  // found in the first and gives 14060 in the second.
  const int inLong = next(kLongIntro, std::size(kLongIntro));
  return inLong ? inLong : next(kShortIntro, std::size(kShortIntro));
}

bool EndsIntro(int cue) { return cue == std::end(kLongIntro)[-1] || cue == std::end(kShortIntro)[-1]; }

bool IsCheer(int cue) { return cue >= kFirstCheer && cue < kFirstCheer + kCheerCount; }

// The voice cue a sound of the room is named by (0 for other sounds).
int CueOf(const GameSound* sound) { return sound ? std::atoi(sound->GetName().c_str()) : 0; }

}  // namespace

RoomAngler::RoomAngler()
    : MiniGameRoom(
          {ReplayProgress::kAnglerChase, &ProgressState::anglerGameWon, ProgressState::kOceanThread, Node::kAbyss}) {}

RoomAngler::~RoomAngler() { game_.reset(); }

void RoomAngler::Enter() {
  MountMiniGame("Angler", "angler", "AnglerObjs");
  winCheerPlayed_ = false;
  winReported_ = false;
  introPending_ = true;
  introRunning_ = true;
  lineSkipped_ = false;
  // Made before any data is loaded, since OnTxtLine passes lines to the game only while game_ is
  // set.
  game_ = std::make_unique<AnglerGame>(*this);
  LoadRoomData("AnglerData", "Angler_CC");
  // An optional start level outside the maps is pulled in: 12 becomes 9, -3 becomes 0.
  level_ = std::clamp(TuningInt("startlevel", 0, Qel::kIntMin, Qel::kIntMax), 0, kLevels - 1);
  LoadMap();
  progressDisplay_ = Require<SpriteObject>(kProgressName);
  ApplyTuning();
  MusicManager& music = GetMusicManager();
  music.Queue(kMusic, MusicQueue::kClearFirst);
  music.Play(MusicChange::kFade);
  AnglerBaseObject::BuildGrid();
  if (IsReplayMode()) {
    levelDisplay_ = MakeNumberDisplay("level", "angler_level", kLevelDigits, kLevelDigitX, kLevelDigitY);
    levelDisplay_->SetPosition(kLevelX, kLevelY, kLevelDepth);
    // Counts from 1 whatever map was chosen to start; NextGame raises the shown number, which goes
    // on climbing when level_ stays at 9.
    levelDisplay_->SetValue(1);
  } else {
    SetEscapeTarget(Node::kAbyss);
    GetProgressState().anglerVisited = 1;
  }
}

void RoomAngler::Leave() {
  levelDisplay_ = nullptr;
  progressDisplay_ = nullptr;
  speech_ = nullptr;
  LeaveMiniGame();
  game_.reset();
}

void RoomAngler::OnTxtLine(const char* key, const char* value) {
  if (game_) game_->OnTxtLine(key, value);
  MiniGameRoom::OnTxtLine(key, value);
}

void RoomAngler::LoadMap() {
  const std::string map = "AnglerMap" + std::to_string(level_);
  if (!LoadTxtData(map)) FatalError::Throw("Room %s has no map '%s'", GetName().c_str(), map.c_str());
}

void RoomAngler::ApplyTuning() {
  // Read only once every line is in, so that their order does not matter.
  using Qel::DataLimit::kCoordinate;
  AnglerGame::Tuning tuning;
  tuning.progressRatio = RequireTuningInt("progressratio", 1, Qel::DataLimit::kCount);
  tuning.gameLength = RequireTuningInt("gamelength", 1, Qel::DataLimit::kMilliseconds);
  tuning.lightRadius = RequireTuningInt("lightradious", 0, kCoordinate);
  tuning.belvanRadius = RequireTuningInt("belvanradious", 0, kCoordinate);
  tuning.lusaRadius = RequireTuningInt("lusaradious", 0, kCoordinate);
  game_->SetTuning(tuning);
  progressSegments_ = progressDisplay_->GetSprite() ? progressDisplay_->GetSprite()->GetAnimationCount() : 0;
  if (progressSegments_ <= 0) {
    FatalError::Throw("%s\nRoom %s: '%s' has no sequences", progressDisplay_->DescribeSpriteFile().c_str(),
                      GetName().c_str(), kProgressName);
  }
  if (game_->GetWinThreshold() < progressSegments_) {
    BadTuning("gamelength", "times 'progressratio' (" + std::to_string(game_->GetWinThreshold()) +
                                ") is less than the " + std::to_string(progressSegments_) + " sequences of '" +
                                kProgressName + "'");
  }
}

void RoomAngler::SpeakLine(int cue) {
  speech_ = Speak(cue);
  speechCue_ = cue;
}

void RoomAngler::Update() {
  if (introPending_) {
    introPending_ = false;
    if (gRoomAnglerData.introHeard) {
      SpeakLine(kShortIntro[0]);
    } else {
      SpeakLine(kLongIntro[0]);
      // Set as soon as the first line starts, so an introduction skipped with Space counts as
      // heard.
      gRoomAnglerData.introHeard = 1;
    }
  }
  if (!introRunning_ && game_) {
    if (!game_->IsWon()) {
      game_->Step();
      const int shown = game_->UpdateProgressDisplay(progressSegments_);
      if (progressDisplay_->GetSequence() != shown) progressDisplay_->PlaySequence(shown);
    } else if (IsReplayMode()) {
      if (!winCheerPlayed_) {
        winCheerPlayed_ = true;
        SpeakLine(kFirstCheer + Qel::GetRandom().Next() % kCheerCount);
      }
    } else {
      ReportWin();
    }
  }
  MiniGameRoom::Update();
}

void RoomAngler::ReportWin() {
  // Update comes here again and again while the game stays won; the flag keeps the item and the
  // node request to one time.
  if (winReported_) return;
  winReported_ = true;
  WinInStory();
  GetInventory().AddItem(kAddressItem);
  GetProgressState().oceanCameFrom = Node::kAngler;
  GetNodeManager().RequestNode(Node::kAbyss);
}

void RoomAngler::OnSoundFinished(GameSound* sound) {
  MiniGameRoom::OnSoundFinished(sound);
  const int cue = CueOf(sound);
  // After a skip, the next sound to end that is no cheer uses up the flag and starts no further
  // line.
  if (lineSkipped_ && !IsCheer(cue)) {
    lineSkipped_ = false;
    speech_ = nullptr;
  } else if (IsCheer(cue) && winCheerPlayed_) {
    // This case does not ask for speech_, which OnChar clears, so a cheer cut short with Space can
    // still lead to the next game.
    speech_ = nullptr;
    NextGame();
  } else if (speech_ && sound == speech_) {
    // Cleared before SpeakLine, which stores the next line here; the other order would lose it.
    speech_ = nullptr;
    if (const int next = NextIntroLine(cue)) SpeakLine(next);
    if (EndsIntro(cue)) introRunning_ = false;
  }
  if (game_) game_->OnSoundFinished(sound);
}

// The order matters: NewGame comes before LoadMap so that the map's lines reach the fresh game,
// and ApplyTuning follows once they are in. After the tenth map level_ stays at 9 and that map
// repeats.
void RoomAngler::NextGame() {
  level_ = std::clamp(level_ + 1, 0, kLevels - 1);
  game_->NewGame();
  if (levelDisplay_) levelDisplay_->SetValue(levelDisplay_->GetValue() + 1);
  progressDisplay_->PlaySequence(0);
  LoadMap();
  ApplyTuning();
  AnglerBaseObject::BuildGrid();
  winCheerPlayed_ = false;
}

void RoomAngler::OnChar(int keyCode) {
  if (keyCode == Key::kSpace) {
    if (speech_) speech_->Stop();
    speech_ = nullptr;
    // Space ends the whole introduction, not just the line being spoken.
    introRunning_ = false;
    lineSkipped_ = true;
  }
  MiniGameRoom::OnChar(keyCode);
}

void RoomAngler::OnMouseDown(const MouseInputRecord& record) {
  if (introRunning_ || record.button != MouseInputRecord::kLeft || !game_) return;
  game_->SetTurbo(true);
}

void RoomAngler::OnMouseUp(const MouseInputRecord& record) {
  if (introRunning_ || record.button != MouseInputRecord::kLeft || !game_) return;
  game_->SetTurbo(false);
}
