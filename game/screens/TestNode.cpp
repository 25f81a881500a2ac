/*
 * Sets up a development screen with fresh story progress and a save slot chosen, taking slot 0 if
 * there was none.
 */
#include "game/screens/TestNode.h"

#include "game/framework/story/ProgressState.h"
#include "game/saves/SaveGameManager.h"

void TestNode::Enter() {
  ScreenNode::Enter();
  SetName("TestNode");
  MountDatabase("TestNode");
  LoadObjects("TestObjs");
  SaveGameManager& saves = GetSaveGameManager();
  if (saves.GetCurrentSlot() == -1) saves.SetCurrentSlot(0);
  GetProgressState().Reset();
}

void TestNode::Leave() {
  UnmountDatabase("TestNode");
  ScreenNode::Leave();
}
