/*
 * Binds a game object to a loaded sprite, which serves both as its drawable and as the source of
 * its animation messages. LoadSprite fetches the sprite through the shared cache, starts sequence
 * 0 and registers the object as observer. Sequence ends and loops then arrive in OnNotify, which
 * offers them to a virtual handler before posting an event. The frame queries read the first track
 * of the current animation and fall back to neutral values when there is none.
 */
#include "game/framework/objects/SpriteObject.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/ObserverMessages.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/sprite/FrameTrack.h"
#include "QelSDK/src/sprite/SpriteLoader.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "base/SaturatingMath.h"
#include "game/framework/objects/INodeSwitch.h"
#include "game/framework/objects/MissingFileText.h"
#include "game/framework/objects/SpriteLoaderInstance.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/ApplicationClock.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/textdata/ValueTokenizer.h"

namespace {

Qel::TimeSource* ClockOfKind(int kind) {
  if (kind == SpriteObject::kApplicationClock) return GetApplicationClock();
  return GetGameClock();
}

const Qel::FrameTrack* CurrentFrameTrack(const Qel::Sprite* sprite) {
  if (!sprite) return nullptr;
  const Qel::Animation* animation = sprite->GetCurrentAnimation();
  if (!animation) return nullptr;
  // The cast gives null when the first track is of another kind, and the callers treat that like
  // having no frames.
  return dynamic_cast<const Qel::FrameTrack*>(animation->GetFirstTrack());
}

}  // namespace

SpriteObject::SpriteObject(const std::string& objectName, const std::string& spriteName, int clockKind) {
  // Loading comes first because it creates the drawable that the name is set on.
  LoadSprite(spriteName, clockKind);
  drawable_->SetName(objectName);
}

SpriteObject::~SpriteObject() {
  if (sprite_) {
    // The observer leaves before the stop, so no message from stopping reaches an object that is
    // being destroyed.
    sprite_->RemoveObserver(this);
    sprite_->Stop();
  }
}

// Loads the new sprite before touching the old one, so a failed load throws with the object
// unchanged.
void SpriteObject::LoadSprite(const std::string& spriteName, int clockKind) {
  Qel::DisplayDevice* display = GetApp() ? GetApp()->GetDisplay() : nullptr;
  Qel::SpriteLoader* loader = GetSpriteLoader();
  Qel::SpritePtr sprite = loader->Load(Qel::HashName(spriteName), display, 0, ClockOfKind(clockKind), 1, true);
  if (!sprite) {
    // A line on what is wrong with which file, then the game's own message.
    std::string detail = loader->GetLastFailure();
    // The loader's own account of the failure comes first; the database search is described only
    // when it has none.
    if (detail.empty()) detail = MissingFileText::Describe(CurrentNode(), "the sprite file " + spriteName + ".qela");
    throw FatalError(detail + "\n" + Qel::SpriteLoader::FailureText(spriteName));
  }
  spriteName_ = spriteName;
  if (sprite_) {
    sprite_->RemoveObserver(this);
    sprite_->Stop();
  }
  // Name and parent are read now because drawable_ is about to be replaced, and the object's name
  // lives only in the drawable.
  const std::string name = drawable_ ? drawable_->GetName() : std::string();
  Qel::SceneObjectGroup* parent = drawable_ ? drawable_->GetParent() : nullptr;
  if (parent) parent->RemoveChild(name);
  sprite_ = sprite;
  drawable_ = sprite;
  if (!name.empty()) drawable_->SetName(name);
  // Playing starts before the observer is added, so messages sent by this first Play do not reach
  // the object.
  sprite_->Play(0, 0);
  sprite_->AddObserver(this);
  // The new drawable knows nothing of the object's position and depth until they are pushed to it.
  UpdateDrawablePosition();
}

std::string SpriteObject::DescribeSpriteFile() const {
  std::string where = Qel::GetResourceManager()->Locate(Qel::HashName(spriteName_), Qel::SpriteLoader::kResourceType);
  // When the resource cannot be located, the plain file name stands in for its place.
  if (where.empty()) where = spriteName_ + ".qela";
  const int count = sprite_ ? sprite_->GetAnimationCount() : 0;
  return where + ": the sprite file has " + std::to_string(count) + (count == 1 ? " sequence" : " sequences");
}

void SpriteObject::OnTxtLine(const char* key, const char* value) {
  GenericObject::OnTxtLine(key, value);
  if (!key || !value) return;
  ValueTokenizer tokens(value);
  // Any hotspot size stands: the hit test adds it to the bounds without
  // overflowing, and a size below zero enlarges nothing.
  if (Qel::EqualsNoCase(key, "hotspotwidth")) {
    hotspotWidth_ = tokens.NextInt();
  } else if (Qel::EqualsNoCase(key, "hotspotheight")) {
    hotspotHeight_ = tokens.NextInt();
  } else if (Qel::EqualsNoCase(key, "seq")) {
    PlaySequence(tokens.NextInt(), 0);
  }
}

bool SpriteObject::HitTest(int x, int y) {
  // A drawable that is not visible, or disabled mouse input, fails the test before any geometry is
  // looked at.
  if (!drawable_ || !drawable_->IsVisible() || !GetMouseCursor().IsInputEnabled()) return false;
  if (BoundsContain(x, y)) return true;
  const Qel::Box3 b = GetBounds();
  // The hotspot starts at the top left corner of the bounds and can only add to them. With x1 10,
  // x2 30 and a hotspot width of 50, hits reach to x 60 within the hotspot's height.
  return x >= b.x1 && x <= Qel::SatAdd(b.x1, hotspotWidth_) && y >= b.y1 && y <= Qel::SatAdd(b.y1, hotspotHeight_);
}

void SpriteObject::OnNotify(Qel::Observable*, uint32_t category, uint32_t code, std::intptr_t) {
  if (category != Qel::ObserverCategory::kSprite) return;
  if (code == Qel::AnimationMessage::kEnded) {
    // A handler that returns true has dealt with the end itself, and no event is posted.
    if (!OnSequenceEnd()) {
      // The cast settles which base address goes into the event data, so receivers can read a
      // GenericObject pointer, as with the arrival event.
      Qel::GetEventManager()->Post(GameEventCategory::kObject, ObjectEvent::kSequenceEnded,
                                   Qel::ToEventData(static_cast<GenericObject*>(this)));
    }
  } else if (code == Qel::AnimationMessage::kLoop) {
    if (!OnSequenceLoop()) {
      Qel::GetEventManager()->Post(GameEventCategory::kObject, ObjectEvent::kSequenceLooped,
                                   Qel::ToEventData(static_cast<GenericObject*>(this)));
    }
  }
}

void SpriteObject::PlaySequence(int sequence, int startFrame) {
  if (sprite_) sprite_->Play(sequence, startFrame);
}

void SpriteObject::SetFrame(int frame) {
  // Plays the current sequence again from the given frame, so it also starts a sequence that had
  // ended.
  if (sprite_) sprite_->Play(sprite_->GetCurrentAnimationId(), frame);
}

// Without a sprite the result is -1, which callers that divide it or test its parity must allow
// for.
int SpriteObject::GetSequence() const { return sprite_ ? sprite_->GetCurrentAnimationId() : -1; }

int SpriteObject::GetFrameCount() const {
  const Qel::FrameTrack* track = CurrentFrameTrack(sprite_.get());
  return track ? track->GetFrameCount() : 0;
}

int SpriteObject::GetCurrentFrame() const {
  const Qel::FrameTrack* track = CurrentFrameTrack(sprite_.get());
  // -1 marks a missing track, since 0 is a real frame.
  return track ? track->GetCurrentFrame() : -1;
}

Qel::Rect SpriteObject::GetCurrentFrameRect() const {
  const Qel::FrameTrack* track = CurrentFrameTrack(sprite_.get());
  return track ? track->GetFrameBounds() : Qel::Rect();
}

bool SpriteObject::IsSequencePlaying() const {
  const Qel::Animation* animation = sprite_ ? sprite_->GetCurrentAnimation() : nullptr;
  // A stalled or paused animation does not count as playing, even while its playing flag is set.
  return animation && animation->IsPlaying() && !animation->IsStalled() && !animation->IsPaused();
}

Qel::Point SpriteObject::GetSize() const {
  if (!sprite_) return Qel::Point();
  const Qel::Box3 content = sprite_->GetContentBounds();
  return Qel::Point(content.x2 - content.x1, content.y2 - content.y1);
}

// Takes any size unchecked; HitTest copes with large and negative ones.
void SpriteObject::SetHotspotSize(int width, int height) {
  hotspotWidth_ = width;
  hotspotHeight_ = height;
}
