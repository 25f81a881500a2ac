#pragma once
// Node 36 "divercu" (tank thread): the diver close-up, a sliding-tile puzzle.
// 24 gear tiles in five colour groups lie in a 5 by 5 grid with one empty
// cell; a tile next to the empty cell slides into it. A group is complete
// when all its gears lie in one row (any row, any order): its gears turn and
// its row sound runs. With every group complete the puzzle is solved: in the
// story the diver is freed three seconds later and Tuli is back in
// Scuvell's room (node 35); in replay mode the player may go on, and the
// "scramble" button deals the next starting layout.
//
// The grid lives in RoomDiverCUData and is dealt again (layout 0) on every
// entry. Room data "DiverCUData": "gridpos" x y (the grid's top left),
// "tilesize" and "tilegap" in pixels.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/minigames/MiniGameRoom.h"

class CCSound;
class Clickable;
class GameSound;

class RoomDiverCU : public MiniGameRoom {
 public:
  static constexpr int kColumns = 5;
  static constexpr int kRows = 5;
  static constexpr int kCells = kColumns * kRows;
  static constexpr int kTileCount = 24;
  static constexpr int kGroupCount = 5;
  static constexpr int kTilesPerGroup = 5;
  static constexpr int kEmpty = -1;
  // The dealt layouts: 0-4 fixed, 5 random.
  static constexpr int kFixedLayouts = 5;
  static constexpr int kRandomLayout = 5;
  static constexpr int kStill = 0;
  static constexpr int kTurning = 1;
  static constexpr int kWinDelayMs = 3000;

  using Grid = std::array<int32_t, kCells>;

  RoomDiverCU();
  ~RoomDiverCU() override;

  void Enter() override;
  void Leave() override;
  void Update() override;

  static const Grid& FixedLayout(int index);
  static int GroupOf(int tile) { return tile / kTilesPerGroup; }

  // The game's steps, public for the tests.
  // Places the tiles by the grid, then turns the gears and runs the row
  // sounds of the complete groups and stops the others.
  void Layout();
  // Slides the tile at (column, row) into a neighbouring empty cell (left,
  // right, up, down: the first that is empty); false, with the bad-move
  // sound, when none is.
  bool TryMove(int tile, int column, int row);
  // Every gear turns.
  bool IsSolved() const;
  // Puts a layout into the grid (kRandomLayout: a random one).
  void DealLayout(int index);
  bool IsGroupComplete(int group) const;

  Clickable* GetTile(int tile) const;
  GameSound* GetRowSound(int group) const { return rowSounds_[static_cast<size_t>(group)]; }
  int GetLayoutIndex() const { return layoutIndex_; }
  int GetWinTime() const { return winTime_; }

 protected:
  void OnGameClicked(GenericObject* object) override;

 private:
  void Finish(bool won);
  void ReadTuning();
  void PlayVoice(int cue);
  bool IsVoicePlaying() const;

  bool firstUpdate_ = true;
  std::vector<std::unique_ptr<Clickable>> tiles_;
  int gridX_ = 0;
  int gridY_ = 0;
  int tileSize_ = 50;
  int tileGap_ = 1;
  GameSound* moveSound_ = nullptr;
  GameSound* badMoveSound_ = nullptr;
  std::array<GameSound*, kGroupCount> rowSounds_{};
  GenericObject* scrambleButton_ = nullptr;
  int winTime_ = 0;
  int layoutIndex_ = 0;
  CCSound* voice_ = nullptr;
  int voiceCue_ = 0;
};
