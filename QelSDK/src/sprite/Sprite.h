#pragma once
// The drawable that shows one of several animations held under integer ids:
// it plays, stops and chains them (the animation chained to an id plays from
// its first frame when the animation of that id ends), and passes every
// message of its animations on to its own observers under the category
// "sprt", with a pointer to the animation's id as data.
//
// Refusals are silent (-1, false, null, nothing). Main thread only.

#include <map>
#include <memory>

#include "QelSDK/src/foundation/Observable.h"
#include "QelSDK/src/foundation/Observer.h"
#include "QelSDK/src/scene/SceneDrawable.h"
#include "QelSDK/src/sprite/Animation.h"

namespace Qel {

class Sprite : public SceneDrawable, public Observer, public Observable {
 public:
  Sprite() = default;
  // Detaches from its animations, stops the current one and releases them all.
  ~Sprite() override;

  // The current animation's rect as a flat box; empty without one.
  void ComputeContentBounds(Box3& out) override;
  void Accept(SceneVisitor& visitor) override;
  // The current animation, the clip moved from anchored into its own space.
  void Draw(DrawingSurface* target, const Box3& clip, const Point& at) override;

  // Under the first free automatic id ("0000", "0001", ... as four ASCII
  // digits, lowest byte first); -1 for a null or held animation or when none is free.
  virtual int AddAnimation(const AnimationPtr& animation);
  virtual bool InsertAnimation(int id, const AnimationPtr& animation);
  virtual bool RemoveAnimation(Animation* animation);
  virtual bool RemoveAnimationId(int id);
  // Stops, then drops every animation (the chain entries stay).
  virtual void RemoveAllAnimations();
  virtual int GetAnimationId(const Animation* animation) const;
  virtual Animation* GetAnimation(int id) const;
  // Stops the current animation and plays this one (again) from startFrame.
  virtual void PlayAnimation(Animation* animation, int startFrame = 0);
  virtual void Play(int id, int startFrame = 0);
  virtual Animation* GetCurrentAnimation() const { return current_; }
  virtual int GetCurrentAnimationId() const;
  virtual void Stop();
  virtual int GetAnimationCount() const { return static_cast<int>(animations_.size()); }
  virtual void SetNextAnimation(int id, int nextId);
  virtual bool ClearNextAnimation(int id);
  // The id chained to `id`, -1 when none.
  int GetNextAnimation(int id) const;

  void OnNotify(Observable* source, uint32_t category, uint32_t code, std::intptr_t data) override;

  // The automatic id for the number i (0 to 9999).
  static int AutomaticId(int i);

 private:
  Animation* current_ = nullptr;  // held in animations_
  std::map<int, AnimationPtr> animations_;
  std::map<int, int> next_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace Qel
