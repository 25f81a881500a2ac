#pragma once
// The angler chase's controller: it makes the three main fish (Belvan, Lusa
// and the angler with its light), the rocks and patrol fish of a map from the
// lines of the room data and the maps, steps the chase once per frame, scores
// the time Lusa spends in the angler's light, and speaks the commentary.
//
// Progress grows by the progress ratio per millisecond while Lusa is lit and
// not fleeing; after ten seconds out of the light it drains. The angler
// touching Belvan costs all progress; any catch makes the fish flee to a
// random free cell. The game is won when the progress display reaches its
// last segment.

#include <array>
#include <memory>
#include <vector>

#include "QelSDK/src/geometry/Point.h"

class AnglerBelvan;
class AnglerChaseFish;
class AnglerFish;
class AnglerLusa;
class AnglerObstacle;
class AnglerPatrolFish;
class CCSound;
class GameSound;
class RoomNode;

class AnglerGame {
 public:
  // The tuning the room data gives (there are no built-in values).
  struct Tuning {
    int progressRatio = 0;  // progress per millisecond in the light
    int gameLength = 0;     // the win threshold is gameLength * progressRatio
    int lightRadius = 0;
    int belvanRadius = 0;  // the angler chases Belvan within it
    int lusaRadius = 0;    // ... and Lusa within this one
  };

  static constexpr int kTurboLimitMs = 2000;
  static constexpr int kCommentIntervalMs = 10000;
  static constexpr int kSilenceMs = 10000;
  static constexpr int kOutOfLightGraceMs = 10000;
  static constexpr int kFieldWidth = 800;
  static constexpr int kFieldHeight = 600;
  // Belvan's target stays this far inside the field.
  static constexpr int kFieldMargin = 25;
  // Two objects touch when closer than this.
  static constexpr int kTouchDistance = 25;

  explicit AnglerGame(RoomNode& room);
  ~AnglerGame();
  AnglerGame(const AnglerGame&) = delete;
  AnglerGame& operator=(const AnglerGame&) = delete;

  // A positional line of the room data or a map ("belvan", "lusa",
  // "angler", "patrolfish", "obstacle"); false for any other key.
  bool OnTxtLine(const char* key, const char* value);
  void SetTuning(const Tuning& tuning);
  const Tuning& GetTuning() const { return tuning_; }

  // One frame of the chase (nothing once won).
  void Step();
  // A fresh game: the map's rocks and patrol fish gone, the fish reset, the
  // angler's route forgotten (the next map gives it anew), no progress.
  void NewGame();
  // The segment of the progress display (n segments) the progress reaches;
  // the last one wins the game.
  int UpdateProgressDisplay(int segments);
  void OnSoundFinished(GameSound* sound);
  // The mouse button: turbo on (with Belvan's fast-swim sound) or off.
  void SetTurbo(bool on);

  bool IsWon() const { return won_; }
  int GetProgress() const { return progress_; }
  void SetProgress(int progress) { progress_ = progress; }
  int GetWinThreshold() const { return winThreshold_; }
  bool IsTurboOn() const { return turbo_; }
  int GetTurboMeter() const { return turboMeter_; }
  // The milliseconds Lusa has spent out of the light: one count for the whole
  // run, carried from game to game and visit to visit (only the light sets it
  // back to 0).
  static int& OutOfLightMs();
  int GetOutOfLightMs() const { return OutOfLightMs(); }
  int GetCommentCue() const { return comment_ ? commentCue_ : 0; }
  AnglerBelvan* GetBelvan() const { return belvan_.get(); }
  AnglerLusa* GetLusa() const { return lusa_.get(); }
  AnglerChaseFish* GetAngler() const { return angler_.get(); }
  const std::vector<std::unique_ptr<AnglerObstacle>>& GetRocks() const { return rocks_; }
  const std::vector<std::unique_ptr<AnglerPatrolFish>>& GetPatrolFish() const { return patrolFish_; }

  // Whether the two touch: the coordinate differences cut to int, closer
  // than kTouchDistance.
  static bool Touch(const AnglerFish& a, const AnglerFish& b);
  // The cue that follows a finished comment, 0 when the comment ends.
  static int NextCommentCue(int cue);

 private:
  enum Mover { kBelvanMover, kLusaMover, kAnglerMover, kMoverCount };

  bool CommentPlays() const;
  void Say(int cue);
  void StopComment();
  // The caught rule: a comment that is not a caught line stops; then, when
  // none plays, one of the three cues from `first` on is spoken.
  void SayCaught(int first);
  void StopAll();
  void PlaySwimSounds(const std::array<int, kMoverCount>& headings);
  void UpdateDanger();
  void MaybeComment();
  void Flee(AnglerFish& fish);
  static int Rand();

  RoomNode& room_;
  Tuning tuning_;
  int turboMeter_ = 0;
  bool turbo_ = false;
  int winThreshold_ = 0;
  int progress_ = 0;
  int lastTime_ = 0;
  int commentTimer_ = 0;
  int silenceTimer_ = kSilenceMs;
  bool won_ = false;
  int commentCount_ = 0;
  CCSound* comment_ = nullptr;
  int commentCue_ = 0;
  std::array<GameSound*, kMoverCount> moveSound_{};
  GameSound* belvanFastSwim_ = nullptr;
  GameSound* lusaFastSwim_ = nullptr;
  GameSound* danger_ = nullptr;
  std::unique_ptr<AnglerBelvan> belvan_;
  std::unique_ptr<AnglerLusa> lusa_;
  std::unique_ptr<AnglerChaseFish> angler_;
  std::vector<std::unique_ptr<AnglerObstacle>> rocks_;
  std::vector<std::unique_ptr<AnglerPatrolFish>> patrolFish_;
  // Lusa's time out of the light, kept from one game to the next.
};
