/*
 * Runs the hopping game as a state machine in state_, advanced mostly by callbacks: a fish's idle
 * loop starts hops, the end of a hop sequence judges the landing, the end of a spoken line or a
 * timer moves the talk and pauses along, and the scroll object's arrival opens the next screen.
 * route_ holds the current screen's path and queue_ the player's clicks; followerPos_ and
 * leaderPos_ say how far each fish has come. Clicks do not move the leader at once, they queue
 * targets that are checked on landing. Enter builds the field and fish, the first Update starts
 * the play, and Leave takes everything down again.
 */
#include "game/minigames/jellyfish/RoomJellyfishGame.h"
#include "game/framework/shell/KeyCodes.h"
#include "game/framework/story/NodeIds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QelSDK/src/foundation/Random.h"
#include "game/framework/hud/NumberDisplay.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Ambient.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/minigames/jellyfish/JFGameField.h"
#include "game/minigames/jellyfish/RoomJellyfishGameData.h"

namespace {

constexpr const char* kName = "JellyfishGame";
constexpr const char* kRestSprite = "jellynpc_purplejelly_med";
constexpr int kLeaderCursor = 1;
constexpr int kJellyfishCursor = 1;
constexpr int kSmallDepth = 4;
constexpr int kBigDepth = 7;
constexpr int kZapDepth = 9;
constexpr int kZapRestingSequence = 1;
constexpr int kZapSequence = 0;
// Equals the number HopSequence gives for a hop right and down onto a big jellyfish (18 + 2),
// which fits a swim that starts to the left of and above the goal.
constexpr int kSwimBackSequence = 20;
constexpr float kSwimBackFromX = 160.0f;
constexpr float kSwimBackFromY = 180.0f;
constexpr int kHopFramesPerSecond = 15;
constexpr int kButtonX = 10;
constexpr int kButtonY = 524;
constexpr int kLevelDisplayX = 700;
constexpr int kLevelDisplayY = 500;
constexpr int kLevelDisplayDepth = 10;
// The highest sequence HopSequence can return is 30 + 5 = 35, so a fish's sprite needs at least
// 36.
constexpr int kFishSequences = 36;
constexpr int kJellyfishSequences = 3;
constexpr int kZapSequences = 2;
constexpr int kEncouragementChance = 10;
constexpr int kIntroLines = 4;

// The jellyfish a clickable place gets by a draw of rand() % 8.
struct JellyKind {
  const char* sprite;
  JFGameJellyfish::Size size;
};
// Both big sprites are listed twice, so a draw gives a big jellyfish in 4 of 8 cases and a small
// or medium one in 2 of 8 each.
constexpr JellyKind kKinds[8] = {
    {"jellynpc_pinkjelly_small", JFGameJellyfish::kSmall},   {"jellynpc_pinkjelly_med", JFGameJellyfish::kMedium},
    {"jellynpc_pinkjelly_big", JFGameJellyfish::kBig},       {"jellynpc_pinkjelly_big", JFGameJellyfish::kBig},
    {"jellynpc_Purplejelly_small", JFGameJellyfish::kSmall}, {"jellynpc_Purplejelly_med", JFGameJellyfish::kMedium},
    {"jellynpc_Purplejelly_big", JFGameJellyfish::kBig},     {"jellynpc_Purplejelly_big", JFGameJellyfish::kBig},
};

// Landing sounds by jellyfish size.
constexpr const char* kLandSounds[4] = {"jelly_bounce_small", "jelly_bounce_medium", "jelly_bounce_large",
                                        "jelly_bounce_soft"};
// Sting images by size: small and rest, medium, big.
enum ZapImage { kZapLarge = 0, kZapMedium = 1, kZapSmall = 2 };
constexpr const char* kZapNames[3] = {"zaplarge", "zapmed", "zapsmall"};

// Voice cues.
constexpr int kFirstVisitIntro[kIntroLines] = {14850, 14860, 14870, 14880};
constexpr int kNotWonIntro[kIntroLines] = {15210, 15220, 15230, 15240};
constexpr int kWonIntro[kIntroLines] = {15250, 15260, 15270, 15280};
constexpr int kBelvanShows[3] = {14991, 14992, 14993};
constexpr int kLusaShows[3] = {14994, 14995, 14996};
constexpr int kLeaderClicked[2][3] = {{15060, 15070, 15080}, {15120, 15130, 15140}};
constexpr int kTooFar[2][3] = {{15090, 15100, 15110}, {15141, 15142, 15143}};
constexpr int kStungLines[2][3] = {{15150, 15170, 15190}, {15201, 15203, 15205}};
constexpr int kBelvanCheers[7] = {15281, 15282, 15283, 15284, 15286, 15287, 15288};
constexpr int kLusaCheers[9] = {15379, 15371, 15372, 15373, 15374, 15375, 15376, 15377, 15378};
constexpr int kClosingLines[4] = {15290, 15300, 15310, 15320};

// Speech kinds.
enum SpeechKind {
  kIntroFirst = 1,
  kIntroLast = 4,
  kBelvanShowsWay = 5,
  kLusaShowsWay = 6,
  kLeaderClickedLine = 7,
  kTooFarLine = 8,
  kStungLine = 9,
  kCheerLine = 10,
};

}  // namespace

RoomJellyfishGame::RoomJellyfishGame()
    : MiniGameRoom({ReplayProgress::kJellyfishHopping, &ProgressState::jellyfishGameWon, ProgressState::kOceanThread,
                    Node::kJellyfish}) {}

RoomJellyfishGame::~RoomJellyfishGame() = default;

// Route lines are taken here and other keys go to the base class. After the first bad line its
// reason is kept and later ones do not replace it, so Enter reports the earliest problem.
void RoomJellyfishGame::OnTxtLine(const char* key, const char* value) {
  if (key && std::string(key) == "route") {
    std::string why;
    if (!routes_.AddLine(value, &why) && routeError_.empty()) routeError_ = why;
    return;
  }
  MiniGameRoom::OnTxtLine(key, value);
}

// Gives null for an index off the field, and also for a place whose jellyfish has not been built
// or was reset by Leave.
JFGameJellyfish* RoomJellyfishGame::GetJellyfish(int index) const {
  return JFGameField::IsValid(index) ? jellyfish_[static_cast<size_t>(index)].get() : nullptr;
}

void RoomJellyfishGame::Enter() {
  // Old routes are dropped before EnterMiniGame and the table is checked after it, so that what is
  // judged is the data read for this entry. The check of the whole table is skipped if a single
  // line has already failed.
  routes_.Clear();
  routeError_.clear();
  EnterMiniGame(kName, kName);
  if (routeError_.empty()) routeError_ = routes_.Check();
  if (!routeError_.empty()) BadTuning("route", routeError_);
  background_ = Require("bg0");
  GetMusicManager().Queue(kMusic, MusicQueue::kClearFirst);
  GetMusicManager().Play(MusicChange::kFade);
  for (size_t size = 0; size < landSounds_.size(); ++size) {
    landSounds_[size] = GetSound("land" + std::to_string(size), kLandSounds[size]);
  }
  zapSound_ = GetSound("zap", "jb_zap4");

  BuildField();
  scroll_ = std::make_unique<Ambient>("ScrollControl", "blank");
  scroll_->SetPositionAndZ(0.0f, 0.0f, 0);
  AddObject(scroll_.get());
  const bool alpha = AlphaAvailable();
  for (size_t i = 0; i < zaps_.size(); ++i) {
    zaps_[i] = std::make_unique<Ambient>(kZapNames[i], alpha ? "jellynpc_shock_big" : "jellynpc_shock_bigSDL");
    zaps_[i]->SetPositionAndZ(0.0f, 0.0f, kZapDepth);
    zaps_[i]->PlaySequence(kZapRestingSequence);
    AddObject(zaps_[i].get());
  }
  fish_[kBelvan] = std::make_unique<Clickable>("Belvan", "jellyapc_belvan");
  fish_[kLusa] = std::make_unique<Clickable>("Lusa", "jellyapc_lusa");
  for (int fish : {kBelvan, kLusa}) {
    Clickable* body = GetFish(fish);
    body->SetZ(kFishDepth);
    body->Disable();
    AddObject(body);
  }
  // Belvan stands one row below Lusa, the same places StandIndex gives for a route that starts on
  // jellyfish 0. Sequences 1 and 2 set the direction each fish faces.
  PutOn(kBelvan, 1);
  GetFish(kBelvan)->PlaySequence(kBelvan + 1);
  PutOn(kLusa, 0);
  GetFish(kLusa)->PlaySequence(kLusa + 1);
  CheckArt();

  // Belvan leads first, so Lusa is the one who shows the way on screen 0.
  leader_ = kBelvan;
  screen_ = 0;
  if (IsReplayMode()) {
    level_ = 0;
    levelDisplay_ = MakeNumberDisplay("level", "jelly_level", 2, 46, 38);
    levelDisplay_->SetPosition(kLevelDisplayX, kLevelDisplayY, kLevelDisplayDepth);
    levelDisplay_->SetValue(1);
  } else {
    SetEscapeTarget(Node::kJellyfish);
    ProgressState& progress = GetProgressState();
    // A saved level outside the table is pulled to its nearest end, because DrawVariant looks for
    // a variant of exactly this level.
    level_ = std::clamp<int>(progress.jellyfishGameLevel, 0, JFGameRouteTable::kLevels - 1);
    progress.jellyfishGameCompleted = 0;
  }
  DrawVariant();
  queueCount_ = 0;
  leaderPos_ = 0;
  followerPos_ = 0;
  // A timer that already exists under this name is used again instead of adding a second one.
  gameTimer_ = GetTimers().FindByName("JellyfishGameTimer");
  if (!gameTimer_) gameTimer_ = AddTimer("JellyfishGameTimer", kTimerMs);
  restartTimer_ = GetTimers().FindByName("RestartTimer");
  if (!restartTimer_) restartTimer_ = AddTimer("RestartTimer", kRestartMs);

  firstVisit_ = gRoomJellyfishGameData.firstVisitDone == 0;
  gRoomJellyfishGameData.firstVisitDone = 1;
  // Nothing moves yet: kLeaving matches none of the callbacks' cases, and the first Update starts
  // the timer and the intro.
  state_ = kLeaving;
  introLine_ = 0;
  firstFrame_ = true;
}

// Creates every jellyfish of all the screens up front, but puts just the first screen and its two
// rest columns into the node. The later ones are added by NextScreen. Rest places keep the fixed
// rest sprite, the others draw their kind at random.
void RoomJellyfishGame::BuildField() {
  char name[32];
  for (int i = 0; i < JFGameField::kCount; ++i) {
    const int row = JFGameField::Row(i);
    const char* sprite = kRestSprite;
    JFGameJellyfish::Size size = JFGameJellyfish::kRest;
    if (!JFGameField::IsRest(i)) {
      const JellyKind& kind = kKinds[Rand() % 8];
      sprite = kind.sprite;
      size = kind.size;
    }
    const bool big = size == JFGameJellyfish::kBig;
    std::snprintf(name, sizeof name, "Jellyfish%i", i);
    auto jelly = std::make_unique<JFGameJellyfish>(name, sprite, size, big);
    // Lower rows are drawn over higher ones, and a big jellyfish sits three layers above a small
    // or medium one of the same row: in row 2 that is 9 against 6.
    jelly->SetPositionAndZ(JFGameField::X(i), JFGameField::Y(i), (big ? kBigDepth : kSmallDepth) + row);
    if (size == JFGameJellyfish::kRest) {
      jelly->Disable();
    } else {
      jelly->SetRolloverCursor(kJellyfishCursor);
    }
    // The sequence is played first so that GetFrameCount counts its frames; it is then restarted
    // at a random frame so that the jellyfish do not pulse in step. The lower limit of 1 keeps the
    // modulo from dividing by zero.
    jelly->PlaySequence(JFGameJellyfish::kNormalSequence);
    const int frames = std::max(1, jelly->GetFrameCount());
    jelly->PlaySequence(JFGameJellyfish::kNormalSequence, Rand() % frames);
    jellyfish_[static_cast<size_t>(i)] = std::move(jelly);
    inNode_[static_cast<size_t>(i)] = false;
  }
  // Rest column 0, screen 0 and rest column 5.
  AddJellyfish(0, JFGameField::kPerScreen + JFGameField::kRows, JellyfishClicks::kEnabled);
}

// Stops with an error at entry when a sprite lacks sequences, rather than in the middle of a hop.
// Sequences count from 0, so the message names count - 1, the highest one needed.
void RoomJellyfishGame::CheckArt() const {
  auto require = [](const SpriteObject* object, int count) {
    const Qel::Sprite* sprite = object->GetSprite();
    if (!sprite || sprite->GetAnimationCount() < count) {
      FatalError::Throw("%s\nRoom %s: the sprite of '%s' has no sequence %d", object->DescribeSpriteFile().c_str(),
                        kName, object->GetName().c_str(), count - 1);
    }
  };
  for (const auto& fish : fish_) require(fish.get(), kFishSequences);
  for (const auto& jelly : jellyfish_) require(jelly.get(), kJellyfishSequences);
  for (const auto& zap : zaps_) require(zap.get(), kZapSequences);
}

void RoomJellyfishGame::DrawVariant() {
  // The table was checked on entry: every level has a variant.
  do {
    variant_ = Rand() % JFGameRouteTable::kVariants;
  } while (!routes_.Exists(level_, variant_));
  route_ = routes_.Get(level_, variant_, 0);
}

// Objects are removed from the node before their unique_ptr is reset, so the node is not left with
// pointers to destroyed objects. The raw pointers are not owned here and are just cleared.
void RoomJellyfishGame::Leave() {
  StopSpeech();
  for (auto& fish : fish_) {
    if (fish) RemoveObject(fish.get());
    fish.reset();
  }
  if (scroll_) RemoveObject(scroll_.get());
  scroll_.reset();
  for (auto& zap : zaps_) {
    if (zap) RemoveObject(zap.get());
    zap.reset();
  }
  RemoveJellyfish(0, JFGameField::kCount);
  for (auto& jelly : jellyfish_) jelly.reset();
  levelDisplay_ = nullptr;
  background_ = nullptr;
  gameTimer_ = nullptr;
  restartTimer_ = nullptr;
  LeaveMiniGame();
}

void RoomJellyfishGame::Update() {
  if (firstFrame_) {
    firstFrame_ = false;
    gameTimer_->Start(kTimerMs);
    introLine_ = kIntroFirst;
    // The state must be set before Speak: on a level above 0 Speak skips the intro by setting
    // kAboutToShow, and a later assignment would undo that.
    state_ = kIntro;
    EnableScreen(false);
    Speak(kIntroFirst);
  }
  // While scrolling, the view follows the invisible scroll object each frame. Finish is called
  // from here and changes the state itself, so it runs once per game.
  if (state_ == kScrolling) PlaceScrolledView(static_cast<int>(scroll_->GetX()));
  if (state_ == kAllDone) Finish();
  MiniGameRoom::Update();
  if (state_ == kPlayerTurn && Leader()) {
    MouseCursor& cursor = GetMouseCursor();
    const Qel::Point at = cursor.GetPosition();
    if (Leader()->HitTest(at.x, at.y)) cursor.SetCursor(kLeaderCursor);
  }
}

// level_ was already raised by NextScreen, so the level stored is the one for the next game. The
// first win in the story goes straight on to the next node without closing lines; a later win or a
// replay speaks them first.
void RoomJellyfishGame::Finish() {
  if (!IsReplayMode()) {
    ProgressState& progress = GetProgressState();
    progress.jellyfishGameCompleted = 1;
    progress.jellyfishGameLevel = level_;
    progress.RecordCameFrom(CameFrom::kOceanThreadOnly, Node::kJellyfishGame);
    if (progress.jellyfishGameWon == 0) {
      WinInStory();
      state_ = kLeaving;
      GetNodeManager().RequestNode(Node::kTurtles);
      return;
    }
  }
  state_ = kClosing1;
  Say(kClosingLines[0]);
}

void RoomJellyfishGame::EndClosing() {
  if (IsReplayMode()) {
    NewGame();
    return;
  }
  state_ = kLeaving;
  GetNodeManager().RequestNode(Node::kTurtles);
}

// Space is used up here in every state, even where there is nothing to skip. Skipping the intro
// leads to the same state as hearing it out, and the closing lines end through EndClosing.
void RoomJellyfishGame::OnChar(int keyCode) {
  if (keyCode == Key::kSpace) {
    if (state_ == kIntro) {
      StopSpeech();
      introLine_ = 0;
      state_ = kAboutToShow;
    } else if (state_ >= kClosing1 && state_ <= kClosing3) {
      StopSpeech();
      EndClosing();
    }
    return;
  }
  MiniGameRoom::OnChar(keyCode);
}

void RoomJellyfishGame::OnSoundFinished(GameSound* sound) {
  // The line is recognized by name. StopSpeech clears that name, so a line that was cut off does
  // not push the talk forward. The name is cleared before the switch because Speak and Say record
  // a new one.
  if (sound && !speechName_.empty() && sound->GetName() == speechName_) {
    speechName_.clear();
    speechCue_ = 0;
    switch (state_) {
      case kIntro:
        if (introLine_ < kIntroLast) {
          Speak(++introLine_);
        } else {
          introLine_ = 0;
          state_ = kAboutToShow;
        }
        break;
      case kClosing1:
        state_ = kClosing2;
        Say(kClosingLines[1]);
        break;
      case kClosing2:
        // A replay speaks two closing lines and starts the next game; the story goes on to the
        // third and fourth.
        if (IsReplayMode()) {
          NewGame();
        } else {
          state_ = kClosing3;
          Say(kClosingLines[2]);
        }
        break;
      case kClosing3:
        state_ = kClosing4;
        Say(kClosingLines[3]);
        break;
      case kClosing4:
        EndClosing();
        break;
      default:
        break;
    }
  }
  MiniGameRoom::OnSoundFinished(sound);
}

// The game timer restarts itself, so lights are checked about every 300 ms and go out at a check.
// The restart timer counts just in kReplayPause, where it ends the pause before a new replay game.
void RoomJellyfishGame::OnTimer(GameTimer* timer) {
  if (timer && timer == gameTimer_) {
    UnlightScreen();
    gameTimer_->Start(kTimerMs);
  } else if (timer && timer == restartTimer_ && state_ == kReplayPause) {
    state_ = kAboutToShow;
  }
  MiniGameRoom::OnTimer(timer);
}

void RoomJellyfishGame::UnlightScreen() {
  // After the last screen screen_ equals kScreens, one past the end; the clamp keeps the loop on
  // the last screen's jellyfish.
  const int screen = std::clamp(screen_, 0, JFGameField::kScreens - 1);
  const int first = JFGameField::FirstOfScreen(screen);
  const int now = GameTimeNow();
  for (int i = first; i < first + JFGameField::kPerScreen; ++i) jellyfish_[static_cast<size_t>(i)]->UnlightIfDue(now);
}

bool RoomJellyfishGame::IsFish(const GenericObject* object, int fish) const {
  return object && object == GetFish(fish);
}

// A looping sequence is a fish bouncing in place, and hops start from here so that they begin when
// a bounce is complete. A queued click therefore waits for the end of the current bounce. After a
// sting the leader finishes one bounce before it starts back.
void RoomJellyfishGame::OnSequenceLoop(GenericObject* object) {
  if (IsFish(object, leader_)) {
    LandingSound();
    if (state_ == kPlayerTurn && queueCount_ > leaderPos_) {
      const int from = leaderPos_ == 0 ? StandIndex(leader_, 0) : queue_[static_cast<size_t>(leaderPos_ - 1)];
      Hop(leader_, from, queue_[static_cast<size_t>(leaderPos_)]);
      // From now on leaderPos_ is the route position the leader is flying to. Queue entry n
      // belongs to route position n + 1, since route position 0 is the start.
      ++leaderPos_;
    } else if (state_ == kStung) {
      state_ = kWalkingBack;
      StepBack();
    }
  } else if (IsFish(object, GetFollower()) && state_ == kAboutToShow) {
    Speak(GetFollower() == kBelvan ? kBelvanShowsWay : kLusaShowsWay);
    ++followerPos_;
    Hop(GetFollower(), StandIndex(GetFollower(), followerPos_ - 1), StandIndex(GetFollower(), followerPos_));
    state_ = kShowing;
  }
  MiniGameRoom::OnSequenceLoop(object);
}

// A sequence that ends is a hop or swim that has landed. What follows depends on which fish it was
// and on the state; roles come from leader_, so the same code serves both fish.
void RoomJellyfishGame::OnSequenceEnd(GenericObject* object) {
  if (IsFish(object, GetFollower())) {
    LandingSound();
    if (state_ == kShowing) {
      OnFollowerHopEnded();
    } else if (state_ == kFollowerSwimsBack) {
      Idle(GetFollower(), StandIndex(GetFollower(), 0));
      followerPos_ = 0;
      state_ = kAboutToShow;
    }
  } else if (IsFish(object, leader_)) {
    LandingSound();
    if (state_ == kPlayerTurn) {
      OnLeaderHopEnded();
    } else if (state_ == kWalkingBack) {
      PutOn(leader_, LeaderStand());
      if (leaderPos_ > 0) {
        StepBack();
      } else {
        EndWalkBack();
      }
    } else if (state_ == kLeaderToFarRest) {
      Idle(leader_, StandIndex(leader_, leaderPos_));
      ScreenDone();
    }
  }
  MiniGameRoom::OnSequenceEnd(object);
}

// Shows the route one hop per call. For a route of rest, A, B, rest it lights A and hops on,
// lights B and hops on, then finds a rest jellyfish and hands the turn to the player.
void RoomJellyfishGame::OnFollowerHopEnded() {
  const int follower = GetFollower();
  const int at = route_[static_cast<size_t>(followerPos_)];
  if (JFGameField::IsRest(at)) {
    // The follower waits on the far rest column, where the leader will join
    // it, so that the roles can swap on the next screen.
    if (followerPos_ > 1) GetJellyfish(route_[static_cast<size_t>(followerPos_ - 1)])->PlaySequence(0);
    Idle(follower, StandIndex(follower, followerPos_));
    Leader()->Enable();
    EnableScreen(true);
    state_ = kPlayerTurn;
    return;
  }
  Light(at);
  // The fish is set exactly on the jellyfish before the next hop, because Hop measures direction
  // and distance from the fish's real position. A small leftover in x would turn a straight hop
  // into a slanted one.
  PutOn(follower, at);
  ++followerPos_;
  Hop(follower, at, StandIndex(follower, followerPos_));
}

// Compares the jellyfish landed on with the route at the same step. On the last clickable one the
// leader goes on to the far rest column by itself, so the player does not click that. Otherwise it
// hops on at once if another click is queued, or idles until one comes.
void RoomJellyfishGame::OnLeaderHopEnded() {
  const int landed = queue_[static_cast<size_t>(leaderPos_ - 1)];
  if (landed != route_[static_cast<size_t>(leaderPos_)]) {
    Sting(landed);
    return;
  }
  PutOn(leader_, landed);
  if (JFGameField::IsRest(route_[static_cast<size_t>(leaderPos_ + 1)])) {
    ++leaderPos_;
    Hop(leader_, landed, StandIndex(leader_, leaderPos_));
    state_ = kLeaderToFarRest;
    Leader()->Disable();
    EnableScreen(false);
    return;
  }
  if (Rand() % kEncouragementChance == 0) Speak(kCheerLine);
  if (queueCount_ > leaderPos_) {
    Hop(leader_, landed, queue_[static_cast<size_t>(leaderPos_)]);
    ++leaderPos_;
  } else {
    Idle(leader_, landed);
  }
}

// Ends the player's turn, which also makes OnGameClicked ignore further clicks. The queue is left
// as it is, because its entries are the way back for StepBack.
void RoomJellyfishGame::Sting(int index) {
  PutOn(leader_, index);
  Speak(kStungLine);
  state_ = kStung;
  Leader()->Disable();
  EnableScreen(false);
  Idle(leader_, index);
  if (zapSound_) zapSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
  JFGameJellyfish* jelly = GetJellyfish(index);
  ZapImage image = kZapSmall;
  if (jelly->GetJellySize() == JFGameJellyfish::kMedium) image = kZapMedium;
  if (jelly->GetJellySize() == JFGameJellyfish::kBig) image = kZapLarge;
  Ambient* zap = zaps_[image].get();
  // The sting image is moved onto the jellyfish, one layer above it, whatever its row.
  zap->SetPositionAndZ(jelly->GetX(), jelly->GetY(), jelly->GetZ() + 1);
  zap->PlaySequence(kZapSequence);
}

int RoomJellyfishGame::LeaderStand() const {
  return leaderPos_ == 0 ? StandIndex(leader_, 0) : queue_[static_cast<size_t>(leaderPos_ - 1)];
}

// Retraces the queue one hop per landing. With A, B, C queued and the sting on C, leaderPos_ goes
// from 3 to 0 and the hops are C to B, B to A and A to the start. leaderPos_ must be above 0 on
// entry.
void RoomJellyfishGame::StepBack() {
  const int from = LeaderStand();
  --leaderPos_;
  Hop(leader_, from, LeaderStand());
}

// Resets the leader's direction through Idle: sequence 1 for Belvan becomes idle 7 on the rest
// jellyfish, and 2 for Lusa becomes 8. The queue can now be emptied, as the way back is done. The
// follower then swims in from 160 left of and 180 above its start.
void RoomJellyfishGame::EndWalkBack() {
  Leader()->PlaySequence(leader_ + 1);
  Idle(leader_, LeaderStand());
  queueCount_ = 0;
  state_ = kFollowerSwimsBack;
  const int follower = GetFollower();
  const int start = StandIndex(follower, 0);
  const float x = JFGameField::X(start);
  const float y = JFGameField::Y(start);
  Clickable* body = GetFish(follower);
  body->SetVelocity(0.0f, 0.0f);
  body->SetPosition(x - kSwimBackFromX, y - kSwimBackFromY);
  // The sequence and the position must be set before HopSpeed, which reads both to make the swim
  // end together with its animation.
  body->PlaySequence(kSwimBackSequence);
  body->MoveTo(x, y, HopSpeed(follower, x, y));
}

// A first win in the story skips the last scroll and goes to kAllDone directly. In the other cases
// the scroll starts and OnArrived sets the next state. NextScreen runs right away, so the new
// screen's jellyfish are there while it scrolls into view.
void RoomJellyfishGame::ScreenDone() {
  state_ = kScrolling;
  const float x = scroll_->GetX();
  if (screen_ == JFGameField::kScreens - 1) {
    if (GetProgressState().jellyfishGameWon != 0 || IsReplayMode()) {
      scroll_->MoveTo(x + kLastScroll, 0.0f, kScrollSpeed);
    } else {
      state_ = kAllDone;
    }
  } else {
    scroll_->MoveTo(x + JFGameField::kScreenWidth, 0.0f, kScrollSpeed);
  }
  NextScreen();
}

// A stop at 797 gives 797 / 200 = 3.985, rounded to 4 and set to 800, so small errors do not add
// up over the screens. The screen left behind is removed only now, once it has scrolled away.
void RoomJellyfishGame::OnArrived(GenericObject* object) {
  if (object && object == scroll_.get()) {
    // The scroll stops within a step of its goal: the screens lie on whole
    // multiples of the last scroll's width.
    const float x = std::round(scroll_->GetX() / kLastScroll) * kLastScroll;
    scroll_->SetVelocity(0.0f, 0.0f);
    scroll_->SetPosition(x, 0.0f);
    PlaceScrolledView(static_cast<int>(x));
    if (screen_ >= JFGameField::kScreens) {
      state_ = kAllDone;
    } else {
      state_ = kAboutToShow;
      RemoveJellyfish(JFGameField::FirstOfScreen(screen_ - 1), JFGameField::kPerScreen);
    }
  }
  MiniGameRoom::OnArrived(object);
}

// Moves the background, buttons and level display along with the view, so they seem to stand
// still. At a scroll of 200 the buttons lie at x = 210 and the display at 900.
void RoomJellyfishGame::PlaceScrolledView(int scrollX) {
  SetScrollOffset(scrollX, 0);
  if (background_) background_->SetPosition(static_cast<float>(scrollX), background_->GetY());
  for (GenericObject* button : {GetExitButton(), GetReplayButton()}) {
    if (button) button->SetPosition(static_cast<float>(scrollX + kButtonX), kButtonY);
  }
  if (levelDisplay_)
    levelDisplay_->SetPosition(static_cast<float>(scrollX + kLevelDisplayX), kLevelDisplayY, kLevelDisplayDepth);
}

// Swaps the roles and clears both positions and the queue. Past the last screen it raises the
// level and draws a variant for the next game; screen_ then stays at kScreens until NewGame.
void RoomJellyfishGame::NextScreen() {
  queueCount_ = 0;
  leader_ = GetFollower();
  leaderPos_ = 0;
  followerPos_ = 0;
  ++screen_;
  if (screen_ >= JFGameField::kScreens) {
    level_ = JFGameRouteTable::NextLevel(level_);
    DrawVariant();
    return;
  }
  route_ = routes_.Get(level_, variant_, screen_);
  AddJellyfish(JFGameField::FirstClickable(screen_), JFGameField::kPerScreen, JellyfishClicks::kDisabled);
}

void RoomJellyfishGame::NewGame() {
  RemoveJellyfish(0, JFGameField::kCount);
  AddJellyfish(0, JFGameField::kRows, JellyfishClicks::kDisabled);
  // NextScreen raises this to 0 and swaps the roles once more. Together with the four swaps of the
  // game before, that makes the other fish lead the new game's first screen.
  screen_ = -1;
  NextScreen();
  PutOn(kLusa, 0);
  PutOn(kBelvan, 1);
  scroll_->SetVelocity(0.0f, 0.0f);
  scroll_->SetPosition(0.0f, 0.0f);
  PlaceScrolledView(0);
  if (IsReplayMode()) {
    state_ = kReplayPause;
    restartTimer_->Start(kRestartMs);
    if (levelDisplay_) levelDisplay_->SetValue(levelDisplay_->GetValue() + 1);
  } else {
    state_ = kAboutToShow;
  }
}

void RoomJellyfishGame::OnGameClicked(GenericObject* object) {
  if (state_ != kPlayerTurn || !object) return;
  if (object == Leader()) {
    Speak(kLeaderClickedLine);
    return;
  }
  for (int i = 0; i < JFGameField::kCount; ++i) {
    if (object == jellyfish_[static_cast<size_t>(i)].get()) {
      OnJellyfishClicked(i);
      return;
    }
  }
}

// Measures the reach from the last queued jellyfish, or from the leader if none is queued, so
// clicks can run ahead of the hops. Clicking the same jellyfish twice gives distance 0 and is
// ignored. A wrong jellyfish within reach is accepted and lit; the mistake shows when the leader
// lands.
void RoomJellyfishGame::OnJellyfishClicked(int index) {
  if (!JFGameField::IsClickableOf(index, screen_)) return;
  // No more clicks are taken than the level has hops, nor more than queue_ can hold.
  if (queueCount_ >= JFGameRouteTable::HopsAt(level_) || queueCount_ >= kQueueSize) return;
  float fromX = Leader()->GetX();
  float fromY = Leader()->GetY();
  if (queueCount_ > 0) {
    const int last = queue_[static_cast<size_t>(queueCount_ - 1)];
    fromX = JFGameField::X(last);
    fromY = JFGameField::Y(last);
  }
  const float dx = JFGameField::X(index) - fromX;
  const float dy = JFGameField::Y(index) - fromY;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d <= 0.0f) return;
  if (d >= JFGameField::kReach) {
    Speak(kTooFarLine);
    return;
  }
  Light(index);
  queue_[static_cast<size_t>(queueCount_++)] = index;
}

// A rest entry of 0 gives 0 for Lusa and 1 for Belvan, so both fit on a rest column side by side.
// On clickable jellyfish both use the route's own index.
int RoomJellyfishGame::StandIndex(int fish, int routePosition) const {
  const int at = route_[static_cast<size_t>(std::clamp(routePosition, 0, JFGameRouteTable::kEntries - 1))];
  return fish == kBelvan && JFGameField::IsRest(at) ? at + 1 : at;
}

// Each pair of sizes has a block of six sequences, one per direction; y grows downward. A hop from
// a medium to a big jellyfish with dx = 80 and dy = -60 gives 18 + 1 = 19. A level hop, with dy =
// 0, counts as upward.
int RoomJellyfishGame::HopSequence(bool fromBig, bool toBig, float dx, float dy) {
  constexpr int kBothBig = 24;
  constexpr int kNeitherBig = 30;
  constexpr int kOntoBig = 18;
  constexpr int kOffBig = 12;
  int base = kNeitherBig;
  if (fromBig && toBig) {
    base = kBothBig;
  } else if (toBig) {
    base = kOntoBig;
  } else if (fromBig) {
    base = kOffBig;
  }
  enum Direction { kUp = 0, kRightUp = 1, kRightDown = 2, kDown = 3, kLeftDown = 4, kLeftUp = 5 };
  Direction direction = kUp;
  if (dx > 0.0f) {
    direction = dy > 0.0f ? kRightDown : kRightUp;
  } else if (dx < 0.0f) {
    direction = dy > 0.0f ? kLeftDown : kLeftUp;
  } else {
    direction = dy > 0.0f ? kDown : kUp;
  }
  return base + direction;
}

// Every block of hop sequences starts at a multiple of 6, so the remainder is the direction and
// the fish keeps facing the way it hopped. After hop 33 it idles in 3 on a big jellyfish and in 9
// on others.
int RoomJellyfishGame::IdleSequence(int current, bool onBig) {
  constexpr int kDirections = 6;
  return onBig ? current % kDirections : current % kDirections + kDirections;
}

// Picks the speed at which the fish arrives just as its sequence ends, so the sequence must
// already be playing. For 100 pixels and 10 frames it is 100 * 15 / 10 = 150 a second, and the hop
// takes two thirds of a second. A sequence without frames would divide by zero and stops the game
// instead.
float RoomJellyfishGame::HopSpeed(int fish, float x, float y) const {
  const Clickable* body = GetFish(fish);
  const int frames = body->GetFrameCount();
  if (frames <= 0) {
    FatalError::Throw("Room %s: the sprite of '%s' has no frames in sequence %d", kName, body->GetName().c_str(),
                      body->GetSequence());
  }
  const float dx = static_cast<float>(static_cast<int>(x) - static_cast<int>(body->GetX()));
  const float dy = static_cast<float>(static_cast<int>(y) - static_cast<int>(body->GetY()));
  return std::sqrt(dx * dx + dy * dy) * static_cast<float>(kHopFramesPerSecond) / static_cast<float>(frames);
}

// The from index just supplies the size for the sequence; the path itself starts where the fish
// is.
void RoomJellyfishGame::Hop(int fish, int from, int to) {
  Clickable* body = GetFish(fish);
  const float x = JFGameField::X(to);
  const float y = JFGameField::Y(to);
  const float dx = static_cast<float>(static_cast<int>(x) - static_cast<int>(body->GetX()));
  const float dy = static_cast<float>(static_cast<int>(y) - static_cast<int>(body->GetY()));
  body->PlaySequence(HopSequence(GetJellyfish(from)->IsBig(), GetJellyfish(to)->IsBig(), dx, dy));
  body->MoveTo(x, y, HopSpeed(fish, x, y));
}

void RoomJellyfishGame::PutOn(int fish, int index) {
  Clickable* body = GetFish(fish);
  body->SetVelocity(0.0f, 0.0f);
  body->SetPosition(JFGameField::X(index), JFGameField::Y(index));
}

void RoomJellyfishGame::Idle(int fish, int index) {
  PutOn(fish, index);
  Clickable* body = GetFish(fish);
  // A negative sequence is raised to 0, as its remainder could be negative and give no valid idle
  // sequence.
  body->PlaySequence(IdleSequence(std::max(0, body->GetSequence()), GetJellyfish(index)->IsBig()));
}

void RoomJellyfishGame::Light(int index) { GetJellyfish(index)->Light(GameTimeNow()); }

// While the follower shows the way its position picks the jellyfish whose size decides the sound;
// in the other states the leader's does. The clamp keeps the index inside the route.
void RoomJellyfishGame::LandingSound() {
  const bool showing = state_ == kAboutToShow || state_ == kShowing;
  const int position = std::clamp(showing ? followerPos_ : leaderPos_, 0, JFGameRouteTable::kEntries - 1);
  const int at = route_[static_cast<size_t>(position)];
  GameSound* sound = landSounds_[static_cast<size_t>(GetJellyfish(at)->GetJellySize())];
  if (sound) sound->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

// Covers the clickable columns and leaves out the far rest column, whose jellyfish stay disabled.
void RoomJellyfishGame::EnableScreen(bool enabled) {
  const int screen = std::clamp(screen_, 0, JFGameField::kScreens - 1);
  const int first = JFGameField::FirstClickable(screen);
  for (int i = first; i < first + JFGameField::kPerScreen - JFGameField::kRows; ++i) {
    JFGameJellyfish* jelly = GetJellyfish(i);
    if (enabled) {
      jelly->Enable();
    } else {
      jelly->Disable();
    }
  }
}

// Disables where asked but does not enable, so jellyfish added as disabled wait for EnableScreen.
// inNode_ keeps one that is already in the node from being added twice, as the ranges of
// successive calls may overlap.
void RoomJellyfishGame::AddJellyfish(int first, int count, JellyfishClicks clicks) {
  for (int i = first; i < first + count && i < JFGameField::kCount; ++i) {
    JFGameJellyfish* jelly = GetJellyfish(i);
    if (!jelly) continue;
    if (clicks == JellyfishClicks::kDisabled || JFGameField::IsRest(i)) jelly->Disable();
    if (!inNode_[static_cast<size_t>(i)]) AddObject(jelly);
    inNode_[static_cast<size_t>(i)] = true;
  }
}

// Takes jellyfish out of the node but does not destroy them, so NewGame can add the same ones
// again. Places not in the node are skipped, which lets callers pass the whole field.
void RoomJellyfishGame::RemoveJellyfish(int first, int count) {
  for (int i = std::max(0, first); i < first + count && i < JFGameField::kCount; ++i) {
    if (!inNode_[static_cast<size_t>(i)]) continue;
    RemoveObject(jellyfish_[static_cast<size_t>(i)].get());
    inNode_[static_cast<size_t>(i)] = false;
  }
}

// The intro is spoken on level 0 alone; on higher levels asking for it moves the game straight to
// kAboutToShow.
void RoomJellyfishGame::Speak(int kind) {
  if (kind >= kIntroFirst && kind <= kIntroLast && level_ != 0) {
    state_ = kAboutToShow;
    return;
  }
  Say(SpeechCue(kind));
}

int RoomJellyfishGame::SpeechCue(int kind) {
  const size_t lead = leader_ == kBelvan ? 0 : 1;
  switch (kind) {
    case kBelvanShowsWay:
      return Pick(kBelvanShows);
    case kLusaShowsWay:
      return Pick(kLusaShows);
    case kLeaderClickedLine:
      return Pick(kLeaderClicked[lead]);
    case kTooFarLine:
      return Pick(kTooFar[lead]);
    case kStungLine:
      return Pick(kStungLines[lead]);
    case kCheerLine:
      return lead == 0 ? Pick(kBelvanCheers) : Pick(kLusaCheers);
    default:
      break;
  }
  // Intro kinds 1 to 4 become line indexes 0 to 3. The first visit has its own set, and later ones
  // depend on whether the story's game was won.
  const size_t line = static_cast<size_t>(std::clamp<int>(kind, kIntroFirst, kIntroLast) - kIntroFirst);
  if (firstVisit_) return kFirstVisitIntro[line];
  return GetProgressState().jellyfishGameWon != 0 ? kWonIntro[line] : kNotWonIntro[line];
}

// The old line is stopped first, so the room speaks one line at a time. The name is recorded for
// OnSoundFinished to compare with.
void RoomJellyfishGame::Say(int cue) {
  StopSpeech();
  CCSound* speech = CreateSpeech(cue);
  if (!speech) return;
  speech->Play(SoundLoop::kOnce, SoundStart::kRestart);
  speechName_ = speech->GetName();
  speechCue_ = cue;
}

// The sound is looked up by name rather than through a kept pointer, so a line that no longer
// exists is simply not found.
void RoomJellyfishGame::StopSpeech() {
  if (!speechName_.empty()) {
    if (GameSound* speech = GetSounds().FindByName(speechName_)) {
      if (speech->IsPlaying() || speech->IsPaused()) speech->Stop();
    }
  }
  // A stopped line is not waited for.
  speechName_.clear();
  speechCue_ = 0;
}
