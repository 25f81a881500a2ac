#pragma once
// Node 25 "jellyfishgame" (ocean thread): Belvan and Lusa cross a field of
// jellyfish four screens wide. On each screen one fish (the follower) shows
// the way, hopping along a route of jellyfish that light up as it lands;
// then the player makes the other fish (the leader) hop the same route by
// clicking the jellyfish in order. A wrong jellyfish stings: the leader hops
// back to the start and the follower shows the way again. When the leader
// reaches the far rest column the view scrolls on and the fish swap roles.
// After four screens the game is done and the next game is a level harder.
//
// The routes come from the room's data ("route" lines, JFGameRouteTable);
// data on which the game could not be finished ends it with an error naming
// the route. The story's level is kept in ProgressState::jellyfishGameLevel;
// what the room remembers is in gRoomJellyfishGameData.

#include <array>
#include <memory>
#include <string>

#include "game/minigames/MiniGameRoom.h"
#include "game/minigames/jellyfish/JFGameField.h"
#include "game/minigames/jellyfish/JFGameJellyfish.h"
#include "game/minigames/jellyfish/JFGameRouteTable.h"

class Ambient;
class Clickable;
class GameSound;
class GameTimer;
class NumberDisplay;

class RoomJellyfishGame : public MiniGameRoom {
 public:
  static constexpr int kBelvan = 0;
  static constexpr int kLusa = 1;
  static constexpr int kQueueSize = 16;
  static constexpr int kTimerMs = 300;
  static constexpr int kRestartMs = 2000;
  static constexpr int kScrollSpeed = 200;
  // After the last screen the view moves on a little while the closing
  // lines play.
  static constexpr int kLastScroll = 200;

  enum State {
    kLeaving = 0,
    kPlayerTurn = 2,
    kShowing = 3,
    kAboutToShow = 4,
    kAllDone = 5,
    kClosing1 = 7,
    kClosing2 = 8,
    kClosing3 = 9,
    kClosing4 = 10,
    kLeaderToFarRest = 13,
    kScrolling = 14,
    kWalkingBack = 15,
    kStung = 16,
    kFollowerSwimsBack = 17,
    kIntro = 18,
    kReplayPause = 19,
  };
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"leaving", kLeaving},     {"playerTurn", kPlayerTurn},
                                              {"showing", kShowing},     {"aboutToShow", kAboutToShow},
                                              {"allDone", kAllDone},     {"closing1", kClosing1},
                                              {"closing2", kClosing2},   {"closing3", kClosing3},
                                              {"closing4", kClosing4},   {"leaderToFarRest", kLeaderToFarRest},
                                              {"scrolling", kScrolling}, {"walkingBack", kWalkingBack},
                                              {"stung", kStung},         {"followerSwimsBack", kFollowerSwimsBack},
                                              {"intro", kIntro},         {"replayPause", kReplayPause}};

  RoomJellyfishGame();
  ~RoomJellyfishGame() override;

  void OnTxtLine(const char* key, const char* value) override;
  void Enter() override;
  void Leave() override;
  void Update() override;
  void OnChar(int keyCode) override;
  void OnSoundFinished(GameSound* sound) override;
  void OnTimer(GameTimer* timer) override;
  void OnSequenceLoop(GenericObject* object) override;
  void OnSequenceEnd(GenericObject* object) override;
  void OnArrived(GenericObject* object) override;

  int GetState() const { return state_; }
  int GetGameState() const override { return state_; }
  std::span<const StateName> GetStateNames() const override { return kStateNames; }
  int GetLevel() const { return level_; }
  int GetScreen() const { return screen_; }
  int GetVariant() const { return variant_; }
  int GetLeader() const { return leader_; }
  int GetFollower() const { return 1 - leader_; }
  int GetLeaderPosition() const { return leaderPos_; }
  int GetFollowerPosition() const { return followerPos_; }
  int GetQueueCount() const { return queueCount_; }
  int GetQueued(int i) const { return queue_[static_cast<size_t>(i)]; }
  bool IsFirstVisit() const { return firstVisit_; }
  const JFGameRouteTable::Route& GetRoute() const { return route_; }
  const JFGameRouteTable& GetRoutes() const { return routes_; }
  Clickable* GetFish(int fish) const { return fish_[static_cast<size_t>(fish)].get(); }
  JFGameJellyfish* GetJellyfish(int index) const;
  // The cue of the line being spoken, or 0.
  int GetSpeechCue() const { return speechCue_; }
  NumberDisplay* GetLevelDisplay() const { return levelDisplay_; }
  // The jellyfish a fish stands on at a route position: Belvan always takes
  // the rest jellyfish one row below the route's.
  int StandIndex(int fish, int routePosition) const;
  // The hop's sequence from one jellyfish to another: by which of them are
  // big, plus the direction.
  static int HopSequence(bool fromBig, bool toBig, float dx, float dy);
  // The idle sequence after a hop onto a jellyfish.
  static int IdleSequence(int current, bool onBig);

 protected:
  void OnGameClicked(GenericObject* object) override;

 private:
  static constexpr const char* kMusic = "jfb_music_22k";
  static constexpr int kFishDepth = 15;

  void BuildField();
  void CheckArt() const;
  void DrawVariant();
  void Speak(int kind);
  int SpeechCue(int kind);
  // One of a cue table's lines, drawn at random.
  template <size_t N>
  static int Pick(const int (&cues)[N]) {
    return cues[static_cast<size_t>(Rand()) % N];
  }
  void Say(int cue);
  void StopSpeech();
  float HopSpeed(int fish, float x, float y) const;
  // Starts a hop of a fish from one jellyfish to another.
  void Hop(int fish, int from, int to);
  // Puts a fish exactly on a jellyfish.
  void PutOn(int fish, int index);
  void Idle(int fish, int index);
  void Light(int index);
  void LandingSound();
  void EnableScreen(bool enabled);
  // Whether AddJellyfish leaves the jellyfish clickable (the rest columns'
  // never are).
  enum class JellyfishClicks { kEnabled, kDisabled };
  void AddJellyfish(int first, int count, JellyfishClicks clicks);
  void RemoveJellyfish(int first, int count);
  void PlaceScrolledView(int scrollX);
  void NextScreen();
  void NewGame();
  void Finish();
  void EndClosing();
  void OnFollowerHopEnded();
  void OnLeaderHopEnded();
  void OnJellyfishClicked(int index);
  void Sting(int index);
  // The jellyfish the leader stands on at its position.
  int LeaderStand() const;
  void StepBack();
  void EndWalkBack();
  void ScreenDone();
  void UnlightScreen();
  bool IsFish(const GenericObject* object, int fish) const;
  Clickable* Leader() const { return GetFish(leader_); }

  JFGameRouteTable routes_;
  std::string routeError_;
  std::array<std::unique_ptr<Clickable>, 2> fish_;
  std::unique_ptr<Ambient> scroll_;
  // "zaplarge", "zapmed", "zapsmall".
  std::array<std::unique_ptr<Ambient>, 3> zaps_;
  std::array<std::unique_ptr<JFGameJellyfish>, JFGameField::kCount> jellyfish_;
  std::array<bool, JFGameField::kCount> inNode_{};
  std::array<GameSound*, 4> landSounds_{};
  GameSound* zapSound_ = nullptr;
  GenericObject* background_ = nullptr;
  GameTimer* gameTimer_ = nullptr;
  GameTimer* restartTimer_ = nullptr;
  NumberDisplay* levelDisplay_ = nullptr;
  std::string speechName_;
  int speechCue_ = 0;
  JFGameRouteTable::Route route_{};
  std::array<int, kQueueSize> queue_{};
  int queueCount_ = 0;
  int screen_ = 0;
  int leaderPos_ = 0;
  int followerPos_ = 0;
  int leader_ = kBelvan;
  int level_ = 0;
  int state_ = 0;
  int introLine_ = 0;
  int variant_ = 0;
  bool firstVisit_ = false;
  bool firstFrame_ = true;
};
