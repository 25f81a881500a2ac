/*
 * Writes the game's state to numbered save files and restores it from them. Saving and loading
 * both pass through SaveGameLayout, which turns the state into bytes and checks bytes before they
 * count as a state. Save uses the slot chosen beforehand with SetCurrentSlot, while the other file
 * operations take their slot as an argument.
 */
#include "game/framework/nodes/SaveGameManager.h"

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/IFile.h"
#include "QelSDK/src/streams/IFileSpec.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/SaveFileReader.h"
#include "game/framework/story/SaveGameLayout.h"

std::string SaveGameManager::GetFileName(int slot) {
  // A slot out of range gives an empty name, which Exists and Delete test for; slot 0 gives
  // "SaveGame0.sav".
  if (slot < 0 || slot >= kSlotCount) return {};
  return "SaveGame" + std::to_string(slot) + ".sav";
}

bool SaveGameManager::Save() {
  // -1 means no slot is chosen, the state ResetSaveGameManager leaves behind.
  if (currentSlot_ == -1) return false;
  const std::string fileName = GetFileName(currentSlot_);
  const int32_t nodeId = GetNodeManager().GetCurrentId();
  const SaveFileWriter writer = SaveGameLayout::WriteGameState(nodeId);
  // A state the game could not load again is not written over a good save.
  std::string why;
  const bool loadable = SaveGameLayout::Parse(writer.GetBytes(), &why).has_value();
  if (!loadable) Qel::DebugLog("WARN: the game's state cannot be saved: %s\n", why.c_str());
  // Commit runs only for a loadable state, because || stops at the first true operand.
  if (!loadable || !writer.Commit(fileName)) {
    Qel::DebugLog("Unable to save game\n");
    return false;
  }
  return true;
}

// Leaves currentSlot_ alone, so a later Save goes to this slot only if the caller also selects it.
bool SaveGameManager::Load(int slot) {
  const std::string fileName = GetFileName(slot);
  const auto bytes = SaveFileReader::ReadFile(fileName, SaveGameLayout::kSize);
  if (!bytes) return false;
  std::string why;
  if (!SaveGameLayout::Apply(*bytes, &why)) {
    Qel::DebugLog("WARN: save game %s refused: %s\n", fileName.c_str(), why.c_str());
    Qel::DebugLog("Unable to load game\n");
    return false;
  }
  return true;
}

void SaveGameManager::ResetGame() { SaveGameLayout::ResetGameState(); }

int SaveGameManager::PeekNodeId(int slot) const {
  const auto bytes = SaveFileReader::ReadFile(GetFileName(slot), SaveGameLayout::kSize);
  if (!bytes) return -1;
  // Parse only reads the contents, where Load would apply them to the running game.
  const auto contents = SaveGameLayout::Parse(*bytes);
  return contents ? contents->nodeId : -1;
}

bool SaveGameManager::Exists(int slot) const {
  const std::string fileName = GetFileName(slot);
  if (fileName.empty()) return false;
  return Qel::OpenFile(Qel::CreateFileSpec(fileName), Qel::kFileRead | Qel::kFileOpenExisting) != nullptr;
}

void SaveGameManager::Delete(int slot) {
  const std::string fileName = GetFileName(slot);
  if (fileName.empty()) return;
  Qel::FileSpecPtr spec = Qel::CreateFileSpec();
  spec->SetPath(fileName);
  Qel::DeleteFile(spec);
}

SaveGameManager& GetSaveGameManager() {
  static SaveGameManager manager;
  return manager;
}

void ResetSaveGameManager() {
  SaveGameManager& manager = GetSaveGameManager();
  manager.SetCurrentSlot(-1);
  manager.ResetGame();
}
