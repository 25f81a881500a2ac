/*
 * Owns the current node and carries out the change from one node to the next. RequestNode only
 * records the wanted id; SwitchNode later removes the old node, asks the factory for the new one
 * and enters it. The manager lives in a static slot and is made on first use, while the factory is
 * kept apart from it and so survives ResetNodeManager.
 */
#include "game/framework/nodes/NodeManager.h"

#include "QelSDK/src/foundation/DebugLog.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/shell/IGameApp.h"

namespace {

std::unique_ptr<NodeManager>& ManagerSlot() {
  static std::unique_ptr<NodeManager> manager;
  return manager;
}

NodeManager::Factory& TheFactory() {
  static NodeManager::Factory factory = nullptr;
  return factory;
}

// The factory handed over at start-up; a program that switches nodes without
// one cannot show anything.
NodeManager::Factory HandedFactory() {
  const NodeManager::Factory factory = TheFactory();
  if (!factory) throw FatalError("NodeManager: no node factory was handed over");
  return factory;
}

}  // namespace

void NodeManager::SetFactory(Factory factory) { TheFactory() = factory; }

NodeManager& GetNodeManager() {
  auto& slot = ManagerSlot();
  if (!slot) slot = std::make_unique<NodeManager>();
  return *slot;
}

void ResetNodeManager() {
  // The node leaves while the slot is still filled; a GetNodeManager() call during its Leave would
  // otherwise make a second manager.
  if (ManagerSlot()) ManagerSlot()->Shutdown();
  ManagerSlot().reset();
}

NodeManager::NodeManager() { SetNodeSwitch(this); }

NodeManager::~NodeManager() {
  // Clears the switch only if it is still this manager, so a later one stays registered.
  if (&GetNodeSwitch() == this) SetNodeSwitch(nullptr);
}

void NodeManager::RequestNode(int id) {
  if (id == currentId_) return;
  if (id == 0) {
    Qel::DebugLog("WARN: NodeManager: request for no node (id 0) ignored; node %d stays\n", currentId_);
    return;
  }
  // The last request before the switch wins: 5 followed by 7 goes to 7.
  requestedId_ = id;
  switchPending_ = true;
  GetMouseCursor().Hide();
}

void NodeManager::SwitchNode() {
  previousId_ = currentId_;
  DestroyCurrentNode();
  // Recorded before the build, so that a failing build leaves no stale id.
  currentId_ = requestedId_;
  // Cleared before the build, so a request made while the new node is built or entered stays
  // pending.
  switchPending_ = false;
  node_ = HandedFactory()(requestedId_);
  if (node_) node_->Enter();
}

void NodeManager::AdoptNode(int id, const std::function<std::unique_ptr<GameNode>()>& make) {
  previousId_ = currentId_;
  DestroyCurrentNode();
  currentId_ = id;
  requestedId_ = id;
  switchPending_ = false;
  node_ = make();
  if (node_) node_->Enter();
}

void NodeManager::DestroyCurrentNode() {
  if (!node_) return;
  node_->Leave();
  node_.reset();
}

void NodeManager::Update() {
  if (!node_) return;
  // A pause skips the node's Update but not its AfterUpdate.
  if (!(GetApp() && GetApp()->IsPaused())) node_->Update();
  node_->AfterUpdate();
}

void NodeManager::Draw(Qel::DrawingSurface* target) {
  if (node_) node_->Draw(target);
}

const char* NodeManager::GetCurrentNodeName() const { return node_ ? node_->GetName().c_str() : "No cur node"; }
