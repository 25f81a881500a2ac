#pragma once
// Shows exactly one node at a time. Any code may request another node; the
// switch happens at the start of the next frame: the old node leaves and is
// deleted, the factory builds the new one, and it is entered.
//
// A request for no node (id 0, an unknown node name in data) is refused with a
// warning and the current node stays.
//
// The factory knows every room, so it sits at the top of the game: the program
// hands it over at start-up (SetFactory). The manager hands itself to the parts
// below the nodes as their node switch (INodeSwitch.h) while it exists.

#include <functional>
#include <memory>

#include "game/framework/nodes/GameNode.h"
#include "game/framework/objects/INodeSwitch.h"
#include "game/framework/story/NodeIds.h"

class NodeManager : public INodeSwitch {
 public:
  // How a switch builds its node: the node of an id (null for id 0; it throws
  // for an id of no node).
  using Factory = std::unique_ptr<GameNode> (*)(int id);
  // The factory of every switch from now on, also of later node managers.
  static void SetFactory(Factory factory);

  NodeManager();
  ~NodeManager() override;
  NodeManager(const NodeManager&) = delete;
  NodeManager& operator=(const NodeManager&) = delete;

  void RequestNode(int id) override;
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

  int GetCurrentId() const override { return currentId_; }
  int GetRequestedId() const { return requestedId_; }
  int GetPreviousId() const { return previousId_; }
  bool IsSwitchPending() const { return switchPending_; }
  GameNode* GetNode() const override { return node_.get(); }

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
