/*
 * Holds animations in a map by id and forwards drawing and bounds to the current one. Playing
 * stops the old animation, sets the current pointer and starts the new one. Messages from the
 * animations return through OnNotify, which marks bounds dirty, starts a chained animation and
 * passes the message on. Because observers can call back into the sprite during those messages,
 * the order of steps around Stop and Play matters.
 */
#include "QelSDK/src/sprite/Sprite.h"

#include <memory>

#include "QelSDK/src/foundation/ObserverMessages.h"
#include "QelSDK/src/scene/SceneVisitor.h"

namespace Qel {

Sprite::~Sprite() {
  // Detaching comes first so that the final Stop does not come back through OnNotify of a sprite
  // being destroyed.
  DetachAll();
  if (current_) {
    Animation* current = current_;
    current_ = nullptr;
    current->Stop();
  }
  animations_.clear();
  next_.clear();
}

void Sprite::ComputeContentBounds(Box3& out) {
  if (!current_) {
    out = Box3();
    return;
  }
  const Rect r = current_->GetBounds();
  out = Box3(r.left, r.top, 0, r.right, r.bottom, 0);
}

void Sprite::Accept(SceneVisitor& visitor) { visitor.VisitSprite(*this); }

void Sprite::Draw(DrawingSurface* target, const Box3& clip, const Point& at) {
  if (!current_) return;
  const Point3& origin = GetOrigin();
  current_->Draw(target, clip.GetRect() + Point(origin.x, origin.y), at);
}

int Sprite::AutomaticId(int i) {
  if (i < 0 || i > 9999) return -1;
  // For 12 the digits are "0012", giving 0x32313030: the thousands digit sits in the lowest byte.
  const uint32_t digits = uint32_t('0' + i / 1000) | uint32_t('0' + i / 100 % 10) << 8 |
                          uint32_t('0' + i / 10 % 10) << 16 | uint32_t('0' + i % 10) << 24;
  return static_cast<int>(digits);
}

int Sprite::AddAnimation(const AnimationPtr& animation) {
  if (!animation || GetAnimationId(animation.get()) != -1) return -1;
  // The search starts at the number held, not at 0. With "0001" and "0002" held it tries "0002",
  // finds it taken and gives "0003".
  for (int i = GetAnimationCount(); i <= 9999; ++i) {
    const int id = AutomaticId(i);
    if (animations_.count(id) != 0) continue;
    animations_.emplace(id, animation);
    animation->AddObserver(this);
    return id;
  }
  return -1;
}

bool Sprite::InsertAnimation(int id, const AnimationPtr& animation) {
  // -1 is refused as an id because lookups return it for "none".
  if (id == -1 || !animation || animations_.count(id) != 0 || GetAnimationId(animation.get()) != -1) return false;
  animations_.emplace(id, animation);
  animation->AddObserver(this);
  return true;
}

bool Sprite::RemoveAnimation(Animation* animation) {
  const int id = GetAnimationId(animation);
  return id != -1 && RemoveAnimationId(id);
}

bool Sprite::RemoveAnimationId(int id) {
  auto entry = animations_.find(id);
  if (entry == animations_.end()) return false;
  if (entry->second.get() == current_) Stop();
  // Erased by id, not through the iterator: observers of the stop may have removed the entry
  // already.
  animations_.erase(id);
  return true;
}

void Sprite::RemoveAllAnimations() {
  Stop();
  animations_.clear();
}

int Sprite::GetAnimationId(const Animation* animation) const {
  if (!animation) return -1;
  for (auto& [id, held] : animations_) {
    if (held.get() == animation) return id;
  }
  return -1;
}

Animation* Sprite::GetAnimation(int id) const {
  auto entry = animations_.find(id);
  return entry == animations_.end() ? nullptr : entry->second.get();
}

void Sprite::PlayAnimation(Animation* animation, int startFrame) {
  const int id = GetAnimationId(animation);
  if (id == -1) return;
  AnimationPtr keep = animations_[id];  // stays alive through the messages below
  Stop();
  // Set before Play, so observers of its messages already see the new current animation.
  current_ = animation;
  animation->Play(startFrame);
  SetBoundsDirty(true);
}

void Sprite::Play(int id, int startFrame) {
  if (Animation* animation = GetAnimation(id)) PlayAnimation(animation, startFrame);
}

int Sprite::GetCurrentAnimationId() const { return GetAnimationId(current_); }

void Sprite::Stop() {
  if (!current_) return;
  Animation* current = current_;
  current->Stop();
  // An observer of the "stop" message may have started another animation.
  if (current_ == current) current_ = nullptr;
}

// Neither id has to be held yet; a chain to an id that is missing when the animation ends plays
// nothing.
void Sprite::SetNextAnimation(int id, int nextId) { next_[id] = nextId; }

bool Sprite::ClearNextAnimation(int id) { return next_.erase(id) != 0; }

int Sprite::GetNextAnimation(int id) const {
  auto entry = next_.find(id);
  return entry == next_.end() ? -1 : entry->second;
}

void Sprite::OnNotify(Observable* source, uint32_t category, uint32_t code, std::intptr_t) {
  if (category != ObserverCategory::kAnimation) return;
  auto* animation = dynamic_cast<Animation*>(source);
  if (code == AnimationMessage::kBoundsChanged) SetBoundsDirty(true);
  if (!animation) return;
  int id = GetAnimationId(animation);
  if (code == AnimationMessage::kEnded && id != -1) {
    auto chained = next_.find(id);
    // The chained animation starts before the "ended" message is passed on, so observers get that
    // message with the ended animation's id while the current one may already be the next.
    if (chained != next_.end()) Play(chained->second, 0);
  }
  // The data points to a local, valid only during the call; the id is -1 for an animation not held
  // here.
  Notify(ObserverCategory::kSprite, code, reinterpret_cast<std::intptr_t>(&id));
}

}  // namespace Qel
