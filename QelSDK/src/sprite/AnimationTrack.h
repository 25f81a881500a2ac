#pragma once
// One timeline of an animation. The animation that holds a track is its owner;
// the track tells it when its duration grows or its rect changes.

#include <cstdint>
#include <memory>

#include "QelSDK/src/foundation/FourCC.h"
#include "QelSDK/src/foundation/Observable.h"
#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/geometry/Rect.h"

namespace Qel {

class Animation;
class DrawingSurface;

class AnimationTrack : public Observable {
 public:
  explicit AnimationTrack(uint32_t type) : type_(type) {}
  ~AnimationTrack() override = default;
  AnimationTrack(const AnimationTrack&) = delete;
  AnimationTrack& operator=(const AnimationTrack&) = delete;

  virtual void OnAttach(Animation*) {}
  virtual void OnDetach() {}
  virtual void Start() {}
  virtual void Pause(bool) {}
  virtual void Stop() {}
  // Advances to t ms from the animation's start; the result is not used.
  virtual int SetTime(int) { return -1; }
  // clip: in the animation's space, or null for the whole track.
  virtual void Draw(DrawingSurface*, const Rect*, const Point&) {}
  // Moves the owner's start time (applied at its next tick).
  virtual void ShiftTime(int ms);
  virtual int GetDuration() const = 0;
  virtual void GetBounds(Rect& out) const { out = Rect(); }

  // Removes the track from its old owner first; nothing when unchanged.
  void SetOwner(Animation* owner);
  // OnDetach, and no owner.
  void Detach();
  Animation* GetOwner() const { return owner_; }
  uint32_t GetType() const { return type_; }

 private:
  uint32_t type_;
  Animation* owner_ = nullptr;  // not owned
};

using AnimationTrackPtr = std::shared_ptr<AnimationTrack>;

}  // namespace Qel
