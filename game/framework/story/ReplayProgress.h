#pragma once
// What the replay screen offers, kept for the installation (all player slots
// share it) in "replay.sav" beside the save games: which mini-games are
// unlocked, which story movies were seen, and the best bubble-catch score.
// The new-game reset does not touch it. Every setter writes the whole file.
//
// "replay.sav": 25 bytes, little-endian, no header: unlocked[7] (one byte
// each), movieSeen[14] (one byte each), bubbleCatchHighScore (i32). A short
// file gives what it holds and zeros for the rest; a missing one gives zeros.

#include <array>
#include <cstdint>

class ReplayProgress {
 public:
  static constexpr int kGameCount = 7;
  static constexpr int kMovieCount = 14;
  static constexpr int kFileSize = 25;
  static constexpr const char* kFileName = "replay.sav";
  // Game indices of UnlockGame.
  static constexpr int kDiverPuzzle = 0;
  static constexpr int kBubbleCatch = 1;
  static constexpr int kTikiPattern = 2;
  static constexpr int kAnglerChase = 3;
  static constexpr int kJellyfishHopping = 4;
  static constexpr int kRideTheCurrent = 5;
  static constexpr int kTurnfish = 6;

  // The movie resource of a story-movie index ("StartGame" ... "Finale");
  // "" for an index outside the table.
  static const char* MovieName(int index);

  // Each stores the value, then Save; an index outside its table changes
  // nothing and writes nothing.
  void UnlockGame(int index);
  void MarkMovieSeen(int index);
  // Stores the score given (the caller decides whether it is a new best).
  void SetBubbleCatchHighScore(int score);

  bool IsGameUnlocked(int index) const;
  bool IsMovieSeen(int index) const;
  int GetBubbleCatchHighScore() const { return bubbleCatchHighScore; }

  // Writes "replay.sav" safely (beside it, then renamed over it); false, with
  // "Unable to save replay data" in the debug log, when it cannot.
  bool Save() const;
  // Reads "replay.sav" over the zeros of a fresh record.
  void Load();

  std::array<uint8_t, kGameCount> unlocked{};
  std::array<uint8_t, kMovieCount> movieSeen{};
  int32_t bubbleCatchHighScore = 0;
};

// The record of the run, read from "replay.sav" at first use.
ReplayProgress& GetReplayProgress();
// Forgets the record, so the next GetReplayProgress reads the file again (a
// fresh start of the program in this process).
void ResetReplayProgress();
