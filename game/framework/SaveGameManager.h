#pragma once
// The player's save games. Rooms save the current slot when the player leaves
// for the sign-in or the replay screen. The save files come with the save-game
// work; until then no slot is chosen and Save writes nothing and reports
// failure, which leaves the node change that follows it alone.

class SaveGameManager {
 public:
  // Saves the current slot; false when there is none or it cannot be written.
  bool Save();
  int GetCurrentSlot() const { return currentSlot_; }
  void SetCurrentSlot(int slot) { currentSlot_ = slot; }
  int GetSaveCount() const { return saves_; }

 private:
  int currentSlot_ = -1;
  int saves_ = 0;
};

SaveGameManager& GetSaveGameManager();
