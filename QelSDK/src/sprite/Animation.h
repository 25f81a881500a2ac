#pragma once
// One sequence of a sprite: tracks played together on a clock. Once started,
// the animation is ticked every frame (as a periodical), advances its tracks
// to the elapsed time and tells its observers (category "anim") when it plays,
// stops, pauses, resumes, loops, holds, ends, and when its bounds or duration
// change.
//
// End modes: 0 stops at the end, 1 holds the last frame, 2 loops. Refusals
// are silent; nothing throws. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "QelSDK/src/foundation/Observable.h"
#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/foundation/Temporal.h"
#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/geometry/Rect.h"
#include "QelSDK/src/sprite/AnimationTrack.h"

namespace Qel {

class DrawingSurface;

class Animation : public Observable, public Periodical, public Temporal {
 public:
  static constexpr int kEndStop = 0;
  static constexpr int kEndHold = 1;
  static constexpr int kEndLoop = 2;

  // clock: null = the system clock; clockMode 0 reads it live, others per frame.
  explicit Animation(TimeSource* clock = nullptr, int clockMode = 0);
  // Stops a playing animation (with its message), then removes every track.
  ~Animation() override;
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // From startFrame (frame tracks seek there when it is > 0). A paused
  // animation resumes instead; one already playing, or one without duration,
  // is left as it is. A new run starts clean: a time shift still pending from
  // an earlier run is dropped, and its first tick starts its clock whatever
  // the clock reads (also before the start frame's time, as on a clock that
  // began at 0).
  void Play(int startFrame = 0);
  void Stop();
  void Pause(bool pause);
  void AddPausedTime(int ms) { pausedTotal_ += ms; }
  // Applied at the next tick.
  void ShiftStartTime(int ms) { pendingShift_ += ms; }

  bool IsPlaying() const { return playing_; }
  bool IsPaused() const { return playing_ && paused_; }
  bool IsStalled() const { return playing_ && held_; }

  void SetLoopMode(int endMode) { endMode_ = endMode; }
  int GetLoopMode() const { return endMode_; }
  int GetDuration() const { return duration_; }
  float GetSpeed() const { return speed_; }

  // The union of the tracks' current rects (recomputed when dirty).
  Rect GetBounds();
  // Nothing unless playing; layers in ascending order, tracks in the order added.
  void Draw(DrawingSurface* target, const Rect& clip, const Point& at);

  bool AddTrack(int id, const AnimationTrackPtr& track, int layer = 0);
  bool RemoveTrack(int id);
  bool RemoveTrack(AnimationTrack* track);
  void RemoveAllTracks();
  AnimationTrack* FindTrack(int id) const;
  int GetTrackId(const AnimationTrack* track) const;
  bool HasTrack(const AnimationTrack* track) const { return GetTrackId(track) != -1; }
  AnimationTrack* GetFirstTrack() const;
  int GetTrackCount() const { return static_cast<int>(tracks_.size()); }

  // Called by the tracks.
  void OnTrackDurationGrown(AnimationTrack* track, int added);
  void OnTrackBoundsChanged(AnimationTrack* track, const Rect& oldRect);

  // The tick. A frame event that stops the animation (or stops and plays it
  // again) during the tick that reaches its end takes the end over: no end
  // message follows for the run it stopped.
  int Update() override;

 private:
  // Sends an "anim" message; false when an observer destroyed the animation.
  bool Send(uint32_t code, std::intptr_t data = 0);
  void SendDurationChanged();

  std::map<int, AnimationTrackPtr> tracks_;
  std::map<int, std::vector<int>> layers_;
  Rect bounds_;
  bool boundsDirty_ = false;
  int duration_ = 0;
  float speed_ = 1.0f;
  int start_ = -1;
  bool started_ = false;  // start_ holds this run's start time (which may be negative)
  unsigned run_ = 0;      // counts the runs Play has begun
  int lastTick_ = 0;
  int pausedTotal_ = 0;
  int pendingShift_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool held_ = false;
  int endMode_ = kEndStop;
  // Expires with the animation, so that a tick can tell that an observer
  // destroyed it during a message.
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

using AnimationPtr = std::shared_ptr<Animation>;

}  // namespace Qel
