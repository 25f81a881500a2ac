#pragma once
// The base of every object of the angler chase: a sprite on the game clock,
// added to the node at construction and removed from it with the object, and
// kept in one list of all angler objects from which the obstacle grid is
// built. The chase calls Steer once per frame on every fish.

#include <string>
#include <vector>

#include "game/framework/objects/SpriteObject.h"

class GameNode;

class AnglerBaseObject : public SpriteObject {
 public:
  static constexpr int kDepth = 10;

  AnglerBaseObject(const std::string& name, const std::string& sprite, GameNode& node, int depth = kDepth);
  ~AnglerBaseObject() override;

  virtual void Steer() {}
  virtual bool IsObstacle() const { return false; }
  virtual void Reset() {}

  // Every angler object alive, in the order they were made.
  static const std::vector<AnglerBaseObject*>& All();
  // Recomputes the obstacle grid from the rocks among all angler objects.
  static void BuildGrid();

 protected:
  GameNode& GetNode() const { return node_; }

 private:
  GameNode& node_;
};
