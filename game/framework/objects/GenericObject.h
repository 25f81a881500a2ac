#pragma once
// The base of every game object: a position in floating-point world pixels with
// a depth, a velocity and an optional move target, bound to one drawable of the
// scene graph whose name is the object's name. Objects take input through the
// handlers below (true = taken) and move once per node update.

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/geometry/Box3.h"
#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/scene/SceneObject.h"
#include "QelSDK/src/scene/SceneObjectGroup.h"
#include "game/framework/shell/MouseInputRecord.h"

class GameObjectList;

class GenericObject {
 public:
  GenericObject() = default;
  // Leaves the lists that hold it and the drawable's parent group, then
  // releases the drawable.
  virtual ~GenericObject();
  GenericObject(const GenericObject&) = delete;
  GenericObject& operator=(const GenericObject&) = delete;

  // The keys every object knows (x, y, z, vx, vy, anchorx, anchory,
  // collision); every override calls it first.
  virtual void OnTxtLine(const char* key, const char* value) = 0;
  virtual bool IsHotspot() { return false; }
  virtual bool HitTest(int /*x*/, int /*y*/) { return false; }
  virtual bool OnMouseDown(const MouseInputRecord& /*record*/) { return false; }
  virtual bool OnMouseUp(const MouseInputRecord& /*record*/) { return false; }
  virtual bool OnRightMouseDown(const MouseInputRecord& /*record*/) { return false; }
  virtual bool OnRightMouseUp(const MouseInputRecord& /*record*/) { return false; }
  virtual bool OnChar(int /*keyCode*/) { return false; }
  virtual bool OnKeyUp(int /*keyCode*/) { return false; }
  virtual bool OnKeyDown(int /*keyCode*/) { return false; }
  // The motion step.
  virtual void Update();

  const std::string& GetName() const;
  const std::shared_ptr<Qel::SceneObject>& GetDrawable() const { return drawable_; }

  void SetPosition(float x, float y);
  void SetPositionAndZ(float x, float y, int z);
  void SetZ(int z);
  void MoveBy(float dx, float dy);
  float GetX() const { return x_; }
  float GetY() const { return y_; }
  int GetZ() const { return z_; }

  void SetVelocity(float vx, float vy);
  // 0 degrees is to the right, 90 degrees up.
  void SetVelocityPolar(float degrees, float speed);
  float GetVX() const { return vx_; }
  float GetVY() const { return vy_; }
  float GetSpeed() const { return speed_; }
  void MoveTo(float tx, float ty, float speed);
  bool IsMoving() const { return moving_; }
  float GetHeadingDegrees() const;
  float DistanceTo(float x, float y) const;
  bool IsWithin(float x, float y, float radius) const;

  void SetAnchor(int ax, int ay);
  void CenterAnchor();
  Qel::Point GetScreenPosition() const;
  Qel::Box3 GetLocalBounds() const;
  Qel::Box3 GetBounds() const;
  void EnableCollision();
  bool CollidesWith(const GenericObject& other) const;
  void AttachTo(const std::shared_ptr<Qel::SceneObjectGroup>& group);

  // Show or hide the drawable; a hidden object fails every hit test.
  void Show();
  void Hide();
  bool IsShown() const;

 protected:
  // Pushes the position to the drawable: (x + 0.5, y + 0.5) cut toward zero.
  void UpdateDrawablePosition();
  void SteerToTarget();
  // Whether (x, y) lies in the bounds, edges included.
  bool BoundsContain(int x, int y) const;

  std::shared_ptr<Qel::SceneObject> drawable_;

 private:
  friend class GameObjectList;
  void ChangeDepth(int z);

  float vx_ = 0.0f;
  float vy_ = 0.0f;
  float speed_ = 0.0f;
  float heading_ = 0.0f;
  float targetX_ = 0.0f;
  float targetY_ = 0.0f;
  bool moving_ = false;
  int lastUpdate_ = -1;
  float x_ = 0.0f;
  float y_ = 0.0f;
  int z_ = 0;
  // The lists that hold the object, told of its depth changes.
  std::vector<GameObjectList*> lists_;
};
