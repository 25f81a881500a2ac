#pragma once
// Shows exactly one node at a time. Any code may request another node; the
// switch happens at the start of the next frame: the old node leaves and is
// deleted, the factory builds the new one, and it is entered.
//
// A request for no node (id 0, an unknown node name in data) is refused with a
// warning and the current node stays; so is a switch to a node whose class the
// game does not have yet, while a node is shown.

#include <functional>
#include <memory>

#include "game/NodeIds.h"
#include "game/framework/nodes/GameNode.h"

class NodeManager {
 public:
  NodeManager() = default;
  ~NodeManager();
  NodeManager(const NodeManager&) = delete;
  NodeManager& operator=(const NodeManager&) = delete;

  void RequestNode(int id);
  void SwitchNode();
  // Switches at once to a node made by `make` under `id` (the current node
  // leaves and is deleted before the new one is made, then it is entered).
  // For tests and tools that show a node the factory does not build.
  void AdoptNode(int id, const std::function<std::unique_ptr<GameNode>()>& make);
  void DestroyCurrentNode();
  void Shutdown() { DestroyCurrentNode(); }
  void Update();
  // The current node onto the target.
  void Draw(Qel::DrawingSurface* target);
  const char* GetCurrentNodeName() const;

  int GetCurrentId() const { return currentId_; }
  int GetRequestedId() const { return requestedId_; }
  int GetPreviousId() const { return previousId_; }
  bool IsSwitchPending() const { return switchPending_; }
  GameNode* GetNode() const { return node_.get(); }

 private:
  int currentId_ = 0;
  int requestedId_ = 0;
  int previousId_ = 0;
  bool switchPending_ = false;
  std::unique_ptr<GameNode> node_;
};

NodeManager& GetNodeManager();
// A fresh node manager for the next run of the game in the same process (the
// current node, if any, leaves and is deleted first).
void ResetNodeManager();
