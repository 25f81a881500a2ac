/*
 * Runs the room of the fish-turning game: it builds the fish from data lines, steps the game each
 * frame and plays the speech, music and animation around it. Update goes from the intro to play
 * and then to the win, where StartWinEnding runs once per game. From there OnSoundFinished drives
 * the ending: in the story the end of each win line starts the next and the last leads to the
 * finale, while in replay the end of the win music starts a new game. speech_ holds the line in
 * progress, and comments wait until it is null.
 */
#include "game/minigames/turnfish/RoomTurnfish.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/Random.h"
#include "base/DataLimits.h"
#include "base/DataValueError.h"
#include "base/SaturatingMath.h"
#include "game/framework/hud/NumberDisplay.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/CaptionsEnabled.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/KeyCodes.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/framework/textdata/ValueTokenizer.h"

namespace {

// Fish places lie this far from where the data puts them.
constexpr int kPositionShiftX = 50;
constexpr int kPositionShiftY = 100;
// The click sound of a fish by the colour word in its name.
constexpr const char* kColours[RoomTurnfish::kColourCount] = {"red", "green", "blue", "gold"};
// The intro animation: it plays 0 and ends showing 1.
constexpr int kIntroSequence = 0;
constexpr int kIntroDone = 1;
// Belvan's swim: 0 behind the fish, 1-2 coming forward, 3 in front, 4-5 going
// back; 6 the win.
constexpr int kBelvanBehindDepth = 3;
constexpr int kBelvanFrontDepth = 95;
constexpr int kBelvanInFront = 3;
constexpr int kBelvanWin = 6;
// One time in four Belvan swims on instead of staying.
constexpr int kSwimChance = 4;
// The first comment comes 4-8 s after a game starts, the next ones 9-13 s after.
constexpr int kFirstCommentMs = 4000;
constexpr int kCommentGapMs = 9000;
constexpr int kCommentJitterMs = 4000;
constexpr int kCommentsPerSecondPool = 3;
// Lies above the highest index of the first list, so one number can tell the two lists apart: 0 to
// 11 pick from kComments, 14 to 25 from kSecondComments.
constexpr int kSecondPoolOffset = 14;
// The lines.
constexpr int kStoryWinLines[] = {25670, 25680, 25690, 25700};
constexpr int kLastWinLine = kStoryWinLines[3];
constexpr int kSchoolLineA = 25640;
constexpr int kSchoolLineB = 25660;
constexpr int kCommentCount = 12;
constexpr int kComments[kCommentCount] = {25410, 25420, 25430, 25440, 25450, 25460,
                                          25470, 25480, 25490, 25500, 25510, 25520};
// Needs as many entries as kComments, because the same random number below kCommentCount indexes
// both.
constexpr int kSecondComments[kCommentCount] = {25400, 25401, 25402, 25530, 25540, 25550,
                                                25551, 25560, 25570, 25580, 25590, 25591};

}  // namespace

RoomTurnfish::RoomTurnfish()
    : MiniGameRoom(
          {ReplayProgress::kTurnfish, &ProgressState::turnfishGameWon, ProgressState::kConvergedThread, Node::kScoop}) {
  nextComment_ = GameTimeNow() + kFirstCommentMs + Rand() % kCommentJitterMs;
}

RoomTurnfish::~RoomTurnfish() = default;

int RoomTurnfish::GetGameState() const {
  // Tested first, so the intro is reported whatever game_ says about a win.
  if (introPending_) return kIntro;
  return game_.IsWon() ? kWon : kPlaying;
}

void RoomTurnfish::OnTxtLine(const char* key, const char* value) {
  MiniGameRoom::OnTxtLine(key, value);
  if (!key || !value) return;
  if (Qel::EqualsNoCase(key, "fishpos")) {
    AddFishPosition(key, value);
  } else if (Qel::EqualsNoCase(key, "fishtype")) {
    AddFishType(key, value);
  }
}

void RoomTurnfish::AddFishPosition(const char* key, const char* value) {
  ValueTokenizer tokens(value);
  const Qel::Point at = tokens.RequirePoint(key, -Qel::DataLimit::kCoordinate, Qel::DataLimit::kCoordinate);
  game_.AddPosition(Qel::Point(at.x + kPositionShiftX, at.y + kPositionShiftY));
}

void RoomTurnfish::AddFishType(const char* key, const char* value) {
  using Qel::DataLimit::kMilliseconds;
  ValueTokenizer tokens(value);
  const std::string name = tokens.RequireString(key);
  const int count = tokens.RequireInt(key, 0, Qel::DataLimit::kCount);
  const std::string sprite = tokens.RequireString(key);
  const int interval = tokens.RequireInt(key, 0, kMilliseconds);
  const int step = tokens.RequireInt(key, 0, kMilliseconds);
  // The leave times scatter by rand() % spread.
  const int spread = tokens.RequireInt(key, 1, kMilliseconds);
  // The 'fishpos' lines must come before the 'fishtype' line that uses them. The test runs before
  // AddSchool, so a line asking for too many fish throws without leaving a partly filled school.
  if (game_.GetFreePositionCount() < static_cast<size_t>(count)) {
    throw Qel::DataValueError(key, "has more fish than free 'fishpos' lines before it");
  }
  FishSchool* school = game_.AddSchool(spread, interval, step);
  for (int k = 0; k < count; ++k) {
    // The name carries the type's name, which OnGameClicked searches for a colour word: type "red"
    // gives "fishred0", "fishred1" and so on.
    auto fish = std::make_unique<Fish>("fish" + name + std::to_string(k), sprite, this, &TurnfishGame::GetCounters());
    const Qel::Point at = game_.RandomFreePosition();
    fish->SetPositionAndZ(static_cast<float>(at.x), static_cast<float>(at.y), kFishDepth);
    // The offsets spread the arrivals: with interval 3000 the first three fish start 0, 3000 and
    // 6000 ms from now.
    school->AddFish(std::move(fish), Qel::SatMul(k, interval));
  }
}

void RoomTurnfish::CheckSchools() const {
  const size_t schools = game_.GetSchools().size();
  if (schools < static_cast<size_t>(TurnfishGame::kWatchedSchools)) {
    BadTuning("fishtype",
              "has " + std::to_string(schools) + " lines, needs " + std::to_string(TurnfishGame::kWatchedSchools));
  }
}

void RoomTurnfish::Enter() {
  game_.Clear();
  speech_ = nullptr;
  speechCue_ = 0;
  winMusic_ = nullptr;
  skipRequested_ = false;
  // The caption file has its own name: the room's data is read without
  // captions, then they are loaded as the player set them.
  const bool captions = CaptionsEnabled();
  EnterMiniGame("Turnfish", "Turnfish", CaptionFile::kNone);
  SetCaptionsEnabled(captions);
  LoadCaptions("Turnfish_CC");
  CheckSchools();

  // The order must match kColours, since OnGameClicked uses one index for both: "click1" belongs
  // to "red".
  for (int i = 0; i < kColourCount; ++i) {
    const std::string n = std::to_string(i + 1);
    clickSounds_[i] = GetSound("click" + n, "turnfish_0" + n);
  }
  crowdSound_ = GetSound("groupercrowd", "turnfish_crowd");
  cheerSound_ = GetSound("groupercheer", "grouper_whoo");
  swimSound_ = GetSound("belvanswim", "belvanswim");
  tuli_ = Require<SpriteObject>("tuli");
  belvan_ = Require<SpriteObject>("belvan");

  firstFrame_ = true;
  game_.SetReplay(IsReplayMode());
  introPending_ = true;
  // The display is made in replay only, so other code has to test levelDisplay_ before using it.
  if (IsReplayMode()) {
    levelDisplay_ = MakeNumberDisplay("level", "turn_level", kLevelDigits, kLevelDigitX, kLevelDigitY);
    levelDisplay_->SetPosition(kLevelX, kLevelY, kLevelDepth);
    levelDisplay_->SetValue(1);
  }
  GetMusicManager().Queue(kMusic, MusicQueue::kClearFirst);
  GetMusicManager().Play(MusicChange::kFade);
  commentCount_ = 0;
}

void RoomTurnfish::Leave() {
  game_.Clear();
  speech_ = nullptr;
  winMusic_ = nullptr;
  levelDisplay_ = nullptr;
  tuli_ = belvan_ = nullptr;
  LeaveMiniGame();
}

void RoomTurnfish::Update() {
  MiniGameRoom::Update();
  if (firstFrame_) {
    firstFrame_ = false;
    introPending_ = true;
    tuli_->PlaySequence(kIntroSequence, 0);
    tuli_->Show();
    crowdSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
  }
  if (introPending_) {
    // Both tests are needed: the sprite must have stopped and must show the closing sequence. The
    // game starts here, but its first Update comes a frame later because of the return below.
    if (!tuli_->IsSequencePlaying() && tuli_->GetSequence() == kIntroDone) {
      introPending_ = false;
      game_.Start(game_.GetDifficulty());
    }
    return;
  }
  if (game_.IsWon()) {
    game_.Update(GameTimeNow());
    // The win animation replaces sequence 3 without waiting for it to end. From any other place
    // Belvan first swims his round until he is in front, for example 4, 5, 0, 1, 2, 3.
    if (belvan_->GetSequence() == kBelvanInFront) {
      belvan_->PlaySequence(kBelvanWin, 0);
    } else {
      AnimateBelvan();
    }
    // winMusic_ doubles as the mark that the ending has begun; NewGame clears it so that the next
    // win gets its own.
    if (!winMusic_) StartWinEnding();
    return;
  }
  if (game_.Update(GameTimeNow())) WinInStory();
  AnimateBelvan();
  if (game_.SchoolCompleted()) {
    // A line already being spoken is not cut off; the school's completion then passes without one.
    if (!speech_) SaySpeech(Rand() % 2 == 0 ? kSchoolLineA : kSchoolLineB);
  } else {
    RandomComment();
  }
}

void RoomTurnfish::StartWinEnding() {
  GetMusicManager().Stop();
  winMusic_ = GetSound("winmusic", "Turnfish_win_music");
  winMusic_->Play(SoundLoop::kOnce, SoundStart::kRestart);
  cheerSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
  StopSpeech();
  // The story begins the chain of four lines that OnSoundFinished carries on. Replay says just the
  // last line.
  SaySpeech(IsReplayMode() ? kLastWinLine : kStoryWinLines[0]);
}

void RoomTurnfish::SaySpeech(int cue) {
  const std::string name = std::to_string(cue);
  speech_ = GetCaptionedSound(name, "zorb_" + name, cue);
  // Kept because OnSoundFinished is handed only the sound and needs the cue to choose what
  // follows.
  speechCue_ = cue;
  if (speech_) speech_->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

void RoomTurnfish::StopSpeech() {
  if (speech_) speech_->Stop();
  speech_ = nullptr;
}

void RoomTurnfish::RandomComment() {
  const int now = GameTimeNow();
  if (now <= nextComment_ || speech_) return;
  int r = Rand() % kCommentCount;
  // Three comments from the first list raise the count from 0 to 3; the fourth then comes from the
  // second list and sets the count back to 0.
  if (commentCount_ > kCommentsPerSecondPool - 1) {
    r += kSecondPoolOffset;
    commentCount_ = 0;
  } else {
    ++commentCount_;
  }
  SaySpeech(r < kSecondPoolOffset ? kComments[r] : kSecondComments[r - kSecondPoolOffset]);
  nextComment_ = now + kCommentGapMs + Rand() % kCommentJitterMs;
}

void RoomTurnfish::AnimateBelvan() {
  // Each choice waits for the running sequence to end, so this can be called every frame.
  if (belvan_->IsSequencePlaying()) return;
  int next = -1;
  int depth = kBelvanBehindDepth;
  bool swim = false;
  switch (belvan_->GetSequence()) {
    case 0:
      // After a win he sets off for the front at once, without the one-in-four chance, because the
      // win animation starts only there.
      swim = Rand() % kSwimChance == 0 || game_.IsWon();
      next = swim ? 1 : 0;
      break;
    case 1:
      next = 2;
      // The depth belongs to the sequence about to start. He moves in front of the fish as 2
      // begins and stays there through 3 and 4; starting 5 puts him behind them again.
      depth = kBelvanFrontDepth;
      break;
    case 2:
      next = 3;
      depth = kBelvanFrontDepth;
      break;
    case 3:
      swim = Rand() % kSwimChance == 0;
      next = swim ? 4 : 3;
      depth = kBelvanFrontDepth;
      break;
    case 4:
      next = 5;
      break;
    case 5:
      next = 0;
      break;
    case kBelvanWin:
      // No next sequence is chosen, so the win animation is not started a second time.
      depth = kBelvanFrontDepth;
      break;
    default:
      return;
  }
  if (next >= 0) belvan_->PlaySequence(next, 0);
  if (swim) swimSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
  belvan_->SetZ(depth);
}

void RoomTurnfish::NewGame(int difficulty) {
  speech_ = nullptr;
  skipRequested_ = false;
  nextComment_ = GameTimeNow() + kFirstCommentMs + Rand() % kCommentJitterMs;
  belvan_->PlaySequence(kBelvanInFront, 0);
  game_.Start(difficulty);
  game_.PlaceAllFish();
  winMusic_ = nullptr;
  commentCount_ = 0;
  GetMusicManager().Queue(kMusic, MusicQueue::kClearFirst);
  GetMusicManager().Play(MusicChange::kFade);
}

void RoomTurnfish::LeaveToFinale() {
  GetProgressState().convergedCameFrom = GetNodeManager().GetCurrentId();
  GetNodeManager().RequestNode(Node::kFinale1);
}

void RoomTurnfish::OnSoundFinished(GameSound* sound) {
  MiniGameRoom::OnSoundFinished(sound);
  if (sound && sound == speech_) {
    // Copied first, because SaySpeech below overwrites speechCue_.
    const int cue = speechCue_;
    const int* line = std::find(std::begin(kStoryWinLines), std::end(kStoryWinLines), cue);
    if (line != std::end(kStoryWinLines) && cue != kLastWinLine) {
      // Set by the space key in OnChar: the remaining win lines are dropped and the finale is
      // requested at once.
      if (skipRequested_) {
        skipRequested_ = false;
        speech_ = nullptr;
        LeaveToFinale();
      } else {
        // Stays inside the array because the last line was excluded above; 25670 is followed by
        // 25680, and 25690 by 25700.
        SaySpeech(line[1]);
      }
    } else if (cue == kLastWinLine) {
      // In replay the end of the speech only frees speech_; the next game waits for the end of the
      // win music.
      if (IsReplayMode()) {
        speech_ = nullptr;
      } else {
        LeaveToFinale();
      }
    } else {
      speech_ = nullptr;
    }
  }
  if (sound && sound == winMusic_ && IsReplayMode()) {
    // One difficulty lower shortens the times by a tenth of their base in FishSchool::Scaled, so
    // 3000 at 0 becomes 2700 at -1, while the level shown goes up by one.
    NewGame(game_.GetDifficulty() - 1);
    if (levelDisplay_) levelDisplay_->SetValue(levelDisplay_->GetValue() + 1);
  }
}

void RoomTurnfish::OnChar(int keyCode) {
  // winMusic_ is null until StartWinEnding has run, so the key skips nothing before the ending is
  // under way. The base class gets the key in either case.
  if (keyCode == Key::kSpace && game_.IsWon() && winMusic_) {
    winMusic_->Stop();
    cheerSound_->Stop();
    skipRequested_ = true;
    if (speech_) speech_->Stop();
  }
  MiniGameRoom::OnChar(keyCode);
}

void RoomTurnfish::OnObjectClicked(GenericObject* object) {
  // In the story the way out is the quit question: the story goes on only
  // through a win.
  if (object && object == GetExitButton() && !IsYesNoShowing()) {
    AskQuit();
    return;
  }
  MiniGameRoom::OnObjectClicked(object);
}

void RoomTurnfish::OnGameClicked(GenericObject* object) {
  auto* fish = dynamic_cast<Fish*>(object);
  if (!fish || fish->IsLocked()) return;
  // The result is not used: a fish that is already turning or turned stays as it is, but its click
  // sound still plays.
  fish->Turn();
  const std::string& name = fish->GetName();
  for (int i = 0; i < kColourCount; ++i) {
    // The first colour word found decides the sound, and a name without one makes none.
    if (name.find(kColours[i]) != std::string::npos) {
      clickSounds_[i]->Play(SoundLoop::kOnce, SoundStart::kRestart);
      break;
    }
  }
}
