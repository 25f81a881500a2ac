/*
 * Moves saves between the numbered slot files and the game's state, leaving the byte format to
 * SaveGameLayout. Save works on the current slot, while Load, PeekNodeId, Exists and Delete take a
 * slot as argument. Load does not make its slot current, so a caller that wants later saves to go
 * there also calls SetCurrentSlot. The rooms reach the manager through the saver interface, other
 * code through GetSaveGameManager.
 */
#include "game/saves/SaveGameManager.h"

#include <vector>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/IFile.h"
#include "QelSDK/src/streams/IFileSpec.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/SaveFileReader.h"
#include "game/saves/SaveGameLayout.h"

SaveGameManager::SaveGameManager() { SetGameSaver(this); }

// Takes back the pointer the constructor handed out, which would otherwise outlive the manager.
SaveGameManager::~SaveGameManager() { SetGameSaver(nullptr); }

std::string SaveGameManager::GetFileName(int slot) {
  if (slot < 0 || slot >= kSlotCount) return {};
  return "SaveGame" + std::to_string(slot) + ".sav";
}

bool SaveGameManager::Save() {
  if (currentSlot_ == -1) return false;
  const std::string fileName = GetFileName(currentSlot_);
  const int32_t nodeId = GetNodeManager().GetCurrentId();
  const SaveFileWriter writer = SaveGameLayout::WriteGameState(nodeId);
  // Has to run before Commit, which puts the new file in the old one's place.
  KeepAsideUnloadable(fileName);
  if (!writer.Commit(fileName)) {
    Qel::DebugLog("Unable to save game\n");
    return false;
  }
  return true;
}

void SaveGameManager::KeepAsideUnloadable(const std::string& fileName) {
  // Nothing there, or a folder, which the save cannot replace anyway.
  if (!SaveFileWriter::IsFile(fileName)) return;
  // The magic alone decides, so its four bytes are enough. A short file that begins with it is not
  // kept aside, because Load would accept it.
  const auto bytes = SaveFileReader::ReadFile(fileName, SaveGameLayout::kMagicSize);
  // Stands as the reason when there are no bytes to test; otherwise HasMagic replaces it with its
  // own.
  std::string why = "it cannot be read";
  if (bytes && SaveGameLayout::HasMagic(*bytes, &why)) return;
  const std::string keptName = SaveFileWriter::KeepAside(fileName);
  if (keptName.empty()) {
    // The player's progress goes before one more unreadable file: the copies
    // kept before stay as they are.
    Qel::DebugLog(
        "WARN: %s is no save game (%s) and cannot be kept aside (%s.bad to .bad%d are taken, or it cannot "
        "be renamed): the save replaces it\n",
        fileName.c_str(), why.c_str(), fileName.c_str(), SaveFileWriter::kKeptAsideCopies);
    return;
  }
  Qel::DebugLog("WARN: %s is no save game (%s): kept as %s before saving\n", fileName.c_str(), why.c_str(),
                keptName.c_str());
}

bool SaveGameManager::Load(int slot) {
  const std::string fileName = GetFileName(slot);
  const auto bytes = SaveFileReader::ReadFile(fileName, SaveGameLayout::kSize);
  if (!bytes) return false;
  std::string why;
  std::vector<std::string> notes;
  if (!SaveGameLayout::Apply(*bytes, &why, &notes)) {
    Qel::DebugLog("WARN: save game %s refused: %s\n", fileName.c_str(), why.c_str());
    Qel::DebugLog("Unable to load game\n");
    return false;
  }
  // Notes do not fail the load: by now the state has been replaced.
  for (const std::string& note : notes) Qel::DebugLog("WARN: save game %s: %s\n", fileName.c_str(), note.c_str());
  return true;
}

void SaveGameManager::ResetGame() { SaveGameLayout::ResetGameState(); }

int SaveGameManager::PeekNodeId(int slot) const {
  const auto bytes = SaveFileReader::ReadFile(GetFileName(slot), SaveGameLayout::kSize);
  if (!bytes) return -1;
  // Parse reads into copies, so peeking at a slot leaves the running game untouched.
  const auto contents = SaveGameLayout::Parse(*bytes);
  return contents ? SaveGameLayout::ShownNode(contents->nodeId) : -1;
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
  // Built on the first call, which is also when it registers itself as the game's saver.
  static SaveGameManager manager;
  return manager;
}

void ResetSaveGameManager() {
  SaveGameManager& manager = GetSaveGameManager();
  // With no slot chosen, Save returns false until a new one is set.
  manager.SetCurrentSlot(-1);
  manager.ResetGame();
}
