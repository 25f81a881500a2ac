#pragma once
// Saving the game into the player's slot from a room (the quit and replay
// questions, the credits). The save games (game/saves/SaveGameManager.h) hold
// every room's record, so they sit above the rooms; they hand themselves over
// when they are made and take themselves back when they go.

class IGameSaver {
 public:
  virtual ~IGameSaver() = default;

  // Writes the current slot with what the game holds and the current node;
  // false when there is no current slot or the file cannot be written.
  virtual bool Save() = 0;
};

// Hands the save games over (null: they are gone).
void SetGameSaver(IGameSaver* saver);
// Saves the current slot; false without save games (then no slot was chosen
// either) or when the save fails.
bool SaveCurrentGame();
