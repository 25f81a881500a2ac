#include "game/screens/TestNode.h"

#include "QelSDK/src/resources/DatabaseManager.h"
#include "game/framework/story/ProgressState.h"
#include "game/saves/SaveGameManager.h"

void TestNode::Enter() {
  ScreenNode::Enter();
  SetName("TestNode");
  Qel::GetDatabaseManager()->AddDatabase("TestNode");
  LoadObjects("TestObjs");
  SaveGameManager& saves = GetSaveGameManager();
  if (saves.GetCurrentSlot() == -1) saves.SetCurrentSlot(0);
  GetProgressState().Reset();
}

void TestNode::Leave() {
  Qel::GetDatabaseManager()->RemoveDatabase("TestNode");
  ScreenNode::Leave();
}
