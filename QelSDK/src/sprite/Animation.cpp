/*
 * Plays a set of tracks against a clock and reports changes to observers. Play prepares a run and
 * starts the periodical; each Update turns clock time into animation time, hands it to the tracks
 * and handles looping or the end. Stop leaves the periodical running: the next Update finds
 * playing_ false, resets the clock fields and ends the ticking. Observers may change or destroy
 * the animation during a message, so code that goes on afterwards checks Send's result or life_
 * first and walks a copy of tracks_ where events can fire.
 */
#include "QelSDK/src/sprite/Animation.h"

#include <algorithm>
#include <cmath>

#include "QelSDK/src/foundation/ObserverMessages.h"
#include "QelSDK/src/sprite/FrameTrack.h"

namespace Qel {

Animation::Animation(TimeSource* clock, int clockMode) : Temporal(clock, clockMode) {}

Animation::~Animation() {
  if (playing_) Stop();
  RemoveAllTracks();
}

// The weak pointer lives on the stack, so it can be read after the animation is gone. A caller
// that gets false must not touch a member again.
bool Animation::Send(uint32_t code, std::intptr_t data) {
  std::weak_ptr<char> alive = life_;
  Notify(ObserverCategory::kAnimation, code, data);
  return !alive.expired();
}

void Animation::SendDurationChanged() {
  // Observers receive the address of this local, which is valid only during the message.
  int duration = duration_;
  Send(AnimationMessage::kDurationChanged, reinterpret_cast<std::intptr_t>(&duration));
}

void Animation::Play(int startFrame) {
  if (playing_) {
    if (paused_) Pause(false);
    return;
  }
  if (duration_ <= 0) return;
  // Lets Update notice that a frame event stopped the animation and played it again within one
  // tick.
  ++run_;
  playing_ = true;
  paused_ = held_ = false;
  start_ = -1;
  started_ = false;
  lastTick_ = 0;
  pausedTotal_ = 0;
  pendingShift_ = 0;
  // A new run: the bounds are recomputed from the frames it starts on.
  boundsDirty_ = true;
  if (!Send(AnimationMessage::kBoundsChanged)) return;
  // A copy: a track's start may fire events that change the animation.
  const auto tracks = tracks_;
  for (auto& [id, track] : tracks) {
    if (startFrame > 0 && track->GetType() == FrameTrack::kType) {
      auto* frames = static_cast<FrameTrack*>(track.get());
      frames->Reset();
      frames->SeekFrame(startFrame);
    }
    std::weak_ptr<char> alive = life_;
    track->Start();
    // Starting a track may destroy the animation; the copied map keeps the tracks themselves alive
    // until the loop is left.
    if (alive.expired()) return;
  }
  Periodical::Start();
  Send(AnimationMessage::kPlay);
}

void Animation::Stop() {
  if (!playing_) return;
  // The flags are cleared before tracks and observers hear of it, so a nested Stop returns at
  // once.
  playing_ = paused_ = held_ = false;
  for (auto& [id, track] : tracks_) track->Stop();
  Send(AnimationMessage::kStop);
}

void Animation::Pause(bool pause) {
  // A held animation cannot be paused, and asking for the state it already has sends no second
  // message.
  if (!playing_ || held_ || paused_ == pause) return;
  paused_ = pause;
  for (auto& [id, track] : tracks_) track->Pause(pause);
  Send(pause ? AnimationMessage::kPause : AnimationMessage::kUnpause);
}

Rect Animation::GetBounds() {
  if (boundsDirty_) {
    bounds_ = Rect();
    for (auto& [id, track] : tracks_) {
      Rect rect;
      track->GetBounds(rect);
      if (!rect.IsEmpty()) bounds_.Union(rect);
    }
    boundsDirty_ = false;
  }
  return bounds_;
}

void Animation::Draw(DrawingSurface* target, const Rect& clip, const Point& at) {
  if (!playing_) return;
  for (auto& [layer, ids] : layers_) {
    for (int id : ids) {
      if (AnimationTrack* track = FindTrack(id)) track->Draw(target, &clip, at);
    }
  }
}

bool Animation::AddTrack(int id, const AnimationTrackPtr& track, int layer) {
  if (layer < 0) layer = 0;
  // GetTrackId returns -1 for a track it does not find, so that value cannot be an id. A track
  // already held under another id is refused too.
  if (id == -1 || !track || tracks_.count(id) != 0 || HasTrack(track.get())) return false;
  tracks_.emplace(id, track);
  layers_[layer].push_back(id);
  track->SetOwner(this);
  if (track->GetDuration() > duration_) {
    duration_ = track->GetDuration();
    SendDurationChanged();
  }
  // An empty old rectangle makes the track count as newly appeared, so the bounds become dirty if
  // it reaches past them.
  OnTrackBoundsChanged(track.get(), Rect());
  return true;
}

bool Animation::RemoveTrack(int id) {
  auto entry = tracks_.find(id);
  if (entry == tracks_.end()) return false;
  // This reference keeps the track alive past the erase. Its duration and rectangle are read
  // before Detach, while it still belongs to the animation.
  AnimationTrackPtr track = entry->second;
  const int removedDuration = track->GetDuration();
  Rect removedRect;
  track->GetBounds(removedRect);
  track->Detach();
  tracks_.erase(entry);
  for (auto layer = layers_.begin(); layer != layers_.end(); ++layer) {
    auto& ids = layer->second;
    auto position = std::find(ids.begin(), ids.end(), id);
    if (position == ids.end()) continue;
    ids.erase(position);
    if (ids.empty()) layers_.erase(layer);
    break;
  }

  // Only a track that touches an edge can shrink the union. With bounds (0, 0, 100, 100), removing
  // (10, 10, 50, 50) changes nothing, but (0, 10, 50, 50) touches the left edge.
  const bool inside = removedRect.left > bounds_.left && removedRect.top > bounds_.top &&
                      removedRect.right < bounds_.right && removedRect.bottom < bounds_.bottom;
  if (!boundsDirty_ && !inside) {
    boundsDirty_ = true;
    if (!Send(AnimationMessage::kBoundsChanged)) return true;
  }
  // A shorter track cannot have set the total. Removing 500 from tracks of 500 and 300 leaves 300;
  // with a second track of 500 the total stays and no message goes out.
  if (removedDuration >= duration_) {
    int longest = 0;
    for (auto& [otherId, other] : tracks_) longest = std::max(longest, other->GetDuration());
    if (longest < duration_) {
      duration_ = longest;
      SendDurationChanged();
    }
  }
  return true;
}

bool Animation::RemoveTrack(AnimationTrack* track) {
  const int id = GetTrackId(track);
  return id != -1 && RemoveTrack(id);
}

void Animation::RemoveAllTracks() {
  // The map is emptied before tracks are detached and messages sent, so observers already see an
  // animation without tracks.
  auto tracks = std::move(tracks_);
  tracks_.clear();
  layers_.clear();
  for (auto& [id, track] : tracks) track->Detach();
  std::weak_ptr<char> alive = life_;
  if (!bounds_.IsEmpty()) {
    bounds_ = Rect();
    boundsDirty_ = false;
    if (!Send(AnimationMessage::kBoundsChanged)) return;
  }
  if (duration_ != 0) {
    duration_ = 0;
    SendDurationChanged();
  }
}

AnimationTrack* Animation::FindTrack(int id) const {
  auto entry = tracks_.find(id);
  return entry == tracks_.end() ? nullptr : entry->second.get();
}

int Animation::GetTrackId(const AnimationTrack* track) const {
  if (!track) return -1;
  for (auto& [id, held] : tracks_) {
    if (held.get() == track) return id;
  }
  return -1;
}

AnimationTrack* Animation::GetFirstTrack() const { return tracks_.empty() ? nullptr : tracks_.begin()->second.get(); }

void Animation::OnTrackDurationGrown(AnimationTrack* track, int added) {
  if (added > 0 && track && track->GetDuration() > duration_) {
    duration_ = track->GetDuration();
    SendDurationChanged();
  }
}

void Animation::OnTrackBoundsChanged(AnimationTrack* track, const Rect& oldRect) {
  // While the bounds are dirty, observers have been told already; the next message waits until
  // GetBounds has recomputed them.
  if (boundsDirty_ || !track) return;
  Rect now;
  track->GetBounds(now);
  const Rect& b = bounds_;
  // An edge is harmless if it did not move, or if it lay strictly inside the bounds and still does
  // not pass them. With a bounds left of 0, moving from 10 to 5 is fine, but from 0 to 5 may
  // shrink the union.
  const bool left = now.left == oldRect.left || (b.left < oldRect.left && now.left >= b.left);
  const bool top = now.top == oldRect.top || (b.top < oldRect.top && now.top >= b.top);
  const bool right = now.right == oldRect.right || (oldRect.right < b.right && now.right <= b.right);
  const bool bottom = now.bottom == oldRect.bottom || (oldRect.bottom < b.bottom && now.bottom <= b.bottom);
  if (left && top && right && bottom) return;
  boundsDirty_ = true;
  Send(AnimationMessage::kBoundsChanged);
}

int Animation::Update() {
  if (!playing_) {
    start_ = -1;
    started_ = false;
    lastTick_ = 0;
    pausedTotal_ = 0;
    pendingShift_ = 0;
    Periodical::Stop();
    return 0;
  }
  if (held_) return 0;
  const int now = GetTime();
  if (!started_) {
    started_ = true;
    start_ = now;
    // Play set lastTick_ to 0, so this makes it the current time.
    lastTick_ += now;
  }
  start_ += pendingShift_;
  pendingShift_ = 0;
  if (paused_) {
    // Each paused tick adds the time since the tick before, so animation time stands still however
    // long the pause lasts.
    pausedTotal_ += now - lastTick_;
    lastTick_ = now;
    return 0;
  }

  // With now 1500, start 1000, 200 paused and speed 1, the animation time is 300.
  const long double elapsed =
      static_cast<long double>(int64_t{now} - pausedTotal_ - start_) * static_cast<long double>(speed_);
  int64_t t = static_cast<int64_t>(std::trunc(elapsed));
  // An animation whose tracks were all removed while it played has no length
  // to loop over: it ends as in end mode 0.
  const int mode = (endMode_ == kEndLoop && duration_ <= 0) ? kEndStop : endMode_;
  bool ended = false;
  if (t >= duration_) {
    if (mode == kEndLoop) {
      // Whole laps and paused time move into start_, so later ticks count from the current lap.
      // With duration 100, start 1000 and now 1250, t is 250 and laps 2: start_ becomes 1200 and t
      // 50.
      const int64_t laps = t / duration_;
      start_ +=
          static_cast<int>(std::trunc(static_cast<long double>(pausedTotal_ + int64_t{duration_} * laps) / speed_));
      pausedTotal_ = 0;
      if (!Send(AnimationMessage::kLoop)) return 0;
      t %= duration_;
    } else {
      // The tracks are still set to the exact end before the run finishes, even when the tick came
      // late.
      t = duration_;
      ended = true;
    }
  }

  std::weak_ptr<char> alive = life_;
  const unsigned run = run_;
  const auto tracks = tracks_;  // a copy: events may change the animation
  for (auto& [id, track] : tracks) {
    track->SetTime(static_cast<int>(t));
    if (alive.expired()) return 0;
  }
  // A frame event stopped the animation, or stopped and played it again: this
  // tick's end, if it reached one, is no longer the animation's.
  if (!playing_ || run_ != run) return 0;

  if (ended) {
    if (mode == kEndHold) {
      // playing_ stays true, so the last frame is still drawn, while later updates return early on
      // held_.
      held_ = true;
      if (!Send(AnimationMessage::kStalled)) return 0;
    } else {
      Stop();
      // Stop sends its own message, which may destroy the animation, so life is checked before the
      // next Send.
      if (alive.expired() || !Send(AnimationMessage::kBoundsChanged)) return 0;
    }
    if (!Send(AnimationMessage::kEnded)) return 0;
  }
  // The first paused tick measures from here, so the time between the last running tick and that
  // one counts as paused.
  lastTick_ = now;
  return 0;
}

}  // namespace Qel
