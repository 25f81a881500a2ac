/*
 * Counts every save attempt and reports each one as failed.
 */
#include "SaveGameManager.h"

bool SaveGameManager::Save() {
  ++saves_;
  return false;
}

SaveGameManager& GetSaveGameManager() {
  static SaveGameManager manager;
  return manager;
}
