#pragma once
// The node manager as the parts below the nodes see it (objects, the dialogue,
// the HUDs): asking for another node, the current node's id, and the current
// node itself. The node manager (game/framework/nodes/NodeManager.h) hands
// itself over when it is made and takes itself back when it goes.

#include "game/framework/objects/IObjectHost.h"

class INodeSwitch {
 public:
  virtual ~INodeSwitch() = default;

  // The switch happens at the start of the next frame.
  virtual void RequestNode(int id) = 0;
  virtual int GetCurrentId() const = 0;
  // The current node; null before the first switch and after shutdown. Parts
  // that need more of it ask it for their own door (a room's dialogue door).
  virtual IObjectHost* GetNode() const = 0;
};

// The node manager; while none exists, a switch that shows no node (id 0, no
// node) and lets requests go.
INodeSwitch& GetNodeSwitch();
// Hands the node manager over (null: it is gone).
void SetNodeSwitch(INodeSwitch* nodes);
// The current node; null without a node manager or a node.
IObjectHost* CurrentNode();
