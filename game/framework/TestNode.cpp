/*
 * Adds its own database before loading its objects, and removes it again before the screen itself
 * leaves.
 */
#include "TestNode.h"

#include "DatabaseManager.h"

void TestNode::Enter() {
  ScreenNode::Enter();
  SetName("TestNode");
  Qel::GetDatabaseManager()->AddDatabase("TestNode");
  LoadObjects("TestObjs");
}

void TestNode::Leave() {
  Qel::GetDatabaseManager()->RemoveDatabase("TestNode");
  ScreenNode::Leave();
}
