/*
 * Moves an object in floating-point coordinates and shows it through its drawable at whole pixels.
 * Text lines and setters fill in position, depth, speed and anchor. Update then turns elapsed game
 * time into a step and, during a MoveTo, steers for the target and posts an event on arrival.
 * Depth changes also go to the lists that hold the object. Without a drawable the motion still
 * runs, while the drawing, bounds and collision calls do nothing or return empty results.
 */
#include "game/framework/objects/GenericObject.h"

#include <cmath>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventData.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/scene/SceneWorld.h"
#include "base/DataLimits.h"
#include "base/SaturatingMath.h"
#include "game/framework/objects/GameObjectList.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/textdata/ValueTokenizer.h"

GenericObject::~GenericObject() {
  // The lists are moved to a local first, so the loop does not walk lists_ while Forget runs.
  const std::vector<GameObjectList*> lists = std::move(lists_);
  for (GameObjectList* list : lists) list->Forget(this);
  if (!drawable_) return;
  if (Qel::SceneObjectGroup* parent = drawable_->GetParent()) {
    const std::shared_ptr<Qel::SceneObject> keep = drawable_;
    parent->RemoveChild(keep->GetName());
  }
  drawable_.reset();
}

const std::string& GenericObject::GetName() const {
  // The result is a reference, so the empty name needs storage that outlives the call.
  static const std::string kNone;
  return drawable_ ? drawable_->GetName() : kNone;
}

void GenericObject::OnTxtLine(const char* key, const char* value) {
  if (!key || !value) return;
  // Positions, anchors and speeds beyond their range are held at its ends,
  // where the object lies (or runs) beyond any screen all the same; a depth
  // only orders objects, so any depth stands.
  constexpr auto kCoordinate = static_cast<float>(Qel::DataLimit::kCoordinate);
  constexpr auto kSpeed = static_cast<float>(Qel::DataLimit::kSpeed);
  // Each key sets one component and passes the other on unchanged, so lines may come in any order.
  // "vx = 30" followed by "vy = 40" ends with speed 50.
  ValueTokenizer tokens(value);
  const auto is = [key](const char* name) { return Qel::EqualsNoCase(key, name); };
  if (is("x")) {
    SetPosition(tokens.NextFloatWithin(-kCoordinate, kCoordinate), y_);
  } else if (is("y")) {
    SetPosition(x_, tokens.NextFloatWithin(-kCoordinate, kCoordinate));
  } else if (is("z")) {
    SetZ(tokens.NextInt());
  } else if (is("vx")) {
    SetVelocity(tokens.NextFloatWithin(-kSpeed, kSpeed), vy_);
  } else if (is("vy")) {
    SetVelocity(vx_, tokens.NextFloatWithin(-kSpeed, kSpeed));
  } else if (is("anchorx") || is("anchory")) {
    if (tokens.TokenCount() == 0 || !drawable_) return;
    // "center" under either key centers both axes at once.
    if (Qel::EqualsNoCase(tokens.NextString(), "center")) {
      CenterAnchor();
      return;
    }
    // The test for "center" has used up the first token, so a second tokenizer reads the value
    // from its start again.
    ValueTokenizer number(value);
    const int anchor = number.NextIntWithin(-Qel::DataLimit::kCoordinate, Qel::DataLimit::kCoordinate);
    const Qel::Point3 origin = drawable_->GetOrigin();
    if (is("anchorx")) {
      SetAnchor(anchor, origin.y);
    } else {
      SetAnchor(origin.x, anchor);
    }
  } else if (is("collision")) {
    const char* token = tokens.NextString();
    // Only "on" has an effect; no other value switches collision off.
    if (token && Qel::EqualsNoCase(token, "on")) EnableCollision();
  }
}

void GenericObject::Update() {
  GameClock* clock = GetGameClock();
  // -1 means the clock has not been read since the object was made or attached. Starting from the
  // present time keeps the time before that out of the first step.
  if (lastUpdate_ == -1) lastUpdate_ = clock->GetTime();
  const int now = clock->GetTime();
  const int dt = Qel::TimeDiff(now, lastUpdate_);
  if (dt <= 0) return;
  lastUpdate_ = now;
  // Speeds are pixels per 1000 clock units: a dt of 20 at vx 100 moves the object 2 pixels.
  MoveBy(static_cast<float>(dt) * vx_ * 0.001f, static_cast<float>(dt) * vy_ * 0.001f);
  if (!moving_) return;
  // Steering comes after the step, so an overshoot made by this step is caught before the arrival
  // test.
  SteerToTarget();
  if (IsWithin(targetX_, targetY_, 2.0f)) {
    moving_ = false;
    // This clears speed_ as well, so nothing is left over from the finished move.
    SetVelocity(0.0f, 0.0f);
    Qel::GetEventManager()->Post(GameEventCategory::kObject, ObjectEvent::kArrived, Qel::ToEventData(this));
  }
}

// Compares the direction to the target with the heading of the previous step. A cosine below zero
// means they differ by more than 90 degrees. With heading 0, target x 100 and the object at x 103
// on the same y, the direction is pi and the cosine -1, so the position becomes the target and
// Update's distance test passes.
void GenericObject::SteerToTarget() {
  const float a = std::atan2(targetY_ - y_, targetX_ - x_);
  if (std::cos(a - heading_) >= 0.0f) {
    vx_ = std::cos(a) * speed_;
    vy_ = std::sin(a) * speed_;
    heading_ = a;
  } else {
    // The target lies behind: the object overshot it.
    heading_ = a;
    x_ = targetX_;
    y_ = targetY_;
  }
}

void GenericObject::SetPosition(float x, float y) {
  x_ = x;
  y_ = y;
  UpdateDrawablePosition();
}

void GenericObject::SetPositionAndZ(float x, float y, int z) {
  x_ = x;
  y_ = y;
  // The depth changes before the one push to the drawable, which sends position and depth
  // together.
  ChangeDepth(z);
  UpdateDrawablePosition();
}

void GenericObject::SetZ(int z) {
  ChangeDepth(z);
  UpdateDrawablePosition();
}

void GenericObject::ChangeDepth(int z) {
  if (z == z_) return;
  const int old = z_;
  z_ = z;
  // z_ already holds the new depth here, so the old one is passed along for lists that need to
  // know where the object was.
  for (GameObjectList* list : lists_) list->OnDepthChanged(this, old);
}

void GenericObject::MoveBy(float dx, float dy) {
  x_ += dx;
  y_ += dy;
  UpdateDrawablePosition();
}

// Adding a half before the cut gives the nearest pixel for positive values (10.6 becomes 11), but
// negative ones lean toward zero (-1.2 becomes 0).
void GenericObject::UpdateDrawablePosition() {
  if (!drawable_) return;
  // An object sent far off (by a speed kept up for long) stops at the edge of
  // the int range rather than wrapping.
  drawable_->SetWorldPosition(Qel::ClampToInt(x_ + 0.5f), Qel::ClampToInt(y_ + 0.5f), z_);
}

void GenericObject::SetVelocity(float vx, float vy) {
  vx_ = vx;
  vy_ = vy;
  speed_ = std::sqrt(vx * vx + vy * vy);
  // Setting a velocity by hand cancels a MoveTo under way, and no arrival event follows.
  moving_ = false;
}

void GenericObject::SetVelocityPolar(float degrees, float speed) {
  const float a = degrees * 0.017453292f;
  speed_ = speed;
  vx_ = std::cos(a) * speed;
  // Screen y grows downward, hence the minus: 90 degrees at speed 100 gives a vy of about -100,
  // which is up.
  vy_ = -std::sin(a) * speed;
  moving_ = false;
}

void GenericObject::MoveTo(float tx, float ty, float speed) {
  targetX_ = tx;
  targetY_ = ty;
  speed_ = speed;
  moving_ = true;
  // The heading starts out toward the target, so the first steering does not take a target behind
  // the old course for an overshoot. vx_ and vy_ keep their old values until Update steers.
  heading_ = std::atan2(ty - y_, tx - x_);
}

float GenericObject::GetHeadingDegrees() const { return std::atan2(-vy_, vx_) * 57.295776f; }

float GenericObject::DistanceTo(float x, float y) const {
  const float dx = x - x_;
  const float dy = y - y_;
  return std::sqrt(dx * dx + dy * dy);
}

bool GenericObject::IsWithin(float x, float y, float radius) const { return DistanceTo(x, y) < radius; }

void GenericObject::SetAnchor(int ax, int ay) {
  if (drawable_) drawable_->SetOrigin(Qel::Point3(ax, ay, 0));
}

void GenericObject::CenterAnchor() {
  if (!drawable_) return;
  const Qel::Box3 content = drawable_->GetContentBounds();
  drawable_->SetOrigin(Qel::Point3(content.x2 / 2, content.y2 / 2, 0));
}

Qel::Point GenericObject::GetScreenPosition() const {
  if (!drawable_) return Qel::Point();
  Qel::Point3 at = drawable_->GetWorldPosition();
  // The drawable's position is relative to its world; adding the world's own position gives screen
  // coordinates.
  if (Qel::SceneWorld* world = drawable_->GetWorld()) at += world->GetPosition();
  return Qel::Point(at.x, at.y);
}

Qel::Box3 GenericObject::GetLocalBounds() const { return drawable_ ? drawable_->GetWorldBounds() : Qel::Box3(); }

Qel::Box3 GenericObject::GetBounds() const {
  Qel::Box3 bounds = GetLocalBounds();
  if (drawable_) {
    if (Qel::SceneWorld* world = drawable_->GetWorld()) bounds += world->GetPosition();
  }
  return bounds;
}

bool GenericObject::BoundsContain(int x, int y) const {
  const Qel::Box3 b = GetBounds();
  return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2;
}

void GenericObject::EnableCollision() {
  if (!drawable_) return;
  drawable_->EnableHitTest();
  Qel::CollisionBounds bounds;
  // The box is measured from the content at this call; call again if the content changes size.
  bounds.SetBox(drawable_->GetContentBounds());
  drawable_->SetCollisionBounds(bounds);
}

bool GenericObject::CollidesWith(const GenericObject& other) const {
  if (!drawable_ || !other.drawable_) return false;
  Qel::SceneObjectList hits;
  drawable_->QueryCollisions(hits);
  for (Qel::SceneObject* hit : hits) {
    if (hit == other.drawable_.get()) return true;
  }
  return false;
}

void GenericObject::AttachTo(const std::shared_ptr<Qel::SceneObjectGroup>& group) {
  if (group && drawable_) {
    group->AddChild(drawable_);
    UpdateDrawablePosition();
  }
  // Time spent before joining the group must not count as motion, so the next Update starts its
  // clock afresh.
  lastUpdate_ = -1;
}

void GenericObject::Show() {
  if (drawable_) drawable_->Show();
}

void GenericObject::Hide() {
  if (drawable_) drawable_->Hide();
}

bool GenericObject::IsShown() const { return drawable_ && drawable_->IsShown(); }
