#pragma once
// The player's save games: slots 0-7 are the files "SaveGame0.sav" to
// "SaveGame7.sav" in the working folder (the sign-in screen offers 0-5). The
// manager writes the current slot's file, reads a slot back into the game's
// state, peeks at the node a slot was saved in, deletes slots and resets the
// game to new-game values. The layout is SaveGameLayout's.
//
// Saving never costs the previous save: the file is written beside the old
// one, flushed and renamed over it. A file without the save game's magic is
// refused by Load and counts as no save; the next save into its slot first
// keeps it as "SaveGame<slot>.sav.bad" (then ".bad2" ... ".bad9"). A save is
// never refused for it: with every one of those names taken, or when it
// cannot be moved, the save replaces it and the copies kept before stay. A
// short file loads with zeros for what is missing (SaveGameLayout.h).

#include <string>

#include "game/framework/nodes/IGameSaver.h"

class SaveGameManager : public IGameSaver {
 public:
  static constexpr int kSlotCount = 8;

  // Hands itself to the rooms as their saver (IGameSaver.h) while it exists.
  SaveGameManager();
  ~SaveGameManager() override;

  // "SaveGame<slot>.sav"; "" for a slot outside 0-7.
  static std::string GetFileName(int slot);

  // Writes the current slot with what the game holds and the current node;
  // false (and a line in the debug log) when there is no current slot or the
  // file cannot be written.
  bool Save() override;
  // Reads the slot into the progress, inventory and room records; false when
  // the file is missing or has no magic, leaving the state as it was. What the
  // load met that the game would not write goes to the debug log. The current
  // slot does not change.
  bool Load(int slot);
  // New-game values: progress, inventory, then every room record.
  void ResetGame();
  // The node the slot was saved in (Node::kNone when it names no room); -1
  // when the slot holds no save the game would load.
  int PeekNodeId(int slot) const;
  // The slot's file opens for reading (whatever it holds).
  bool Exists(int slot) const;
  void Delete(int slot);

  int GetCurrentSlot() const { return currentSlot_; }
  void SetCurrentSlot(int slot) { currentSlot_ = slot; }

 private:
  // A file at `fileName` that Load refuses is kept aside under a ".bad" name
  // (SaveFileWriter::KeepAside), with a line in the debug log; when it cannot
  // be, the log says that the save replaces it.
  static void KeepAsideUnloadable(const std::string& fileName);

  int currentSlot_ = -1;
};

SaveGameManager& GetSaveGameManager();
// A fresh start of the program in this process: no slot chosen and the game's
// state at its new-game values.
void ResetSaveGameManager();
