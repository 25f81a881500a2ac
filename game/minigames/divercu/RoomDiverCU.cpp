/*
 * Plays a sliding puzzle on the grid kept in gRoomDiverCUData, where each cell holds a tile number
 * or kEmpty. A click leads from the object to its tile number, to its cell and then to TryMove,
 * which changes the grid but moves no object. Layout afterwards brings positions, gear animations
 * and row sounds in line with the grid, and IsSolved reads its answer off those animations, so
 * Layout must run between a change and that test. In the story a solved puzzle sets winTime_ and
 * Update ends the room once it has passed; in replay mode it only brings a cheer.
 */
#include "game/minigames/divercu/RoomDiverCU.h"
#include "game/framework/story/NodeIds.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "QelSDK/src/foundation/Random.h"
#include "base/DataLimits.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/story/ProgressState.h"
#include "game/framework/story/ReplayProgress.h"
#include "game/minigames/divercu/RoomDiverCUData.h"

namespace {

constexpr int kTileDepth = 5;
constexpr int kHighlightCursor = 1;

constexpr const char* kGroupImages[RoomDiverCU::kGroupCount] = {"diver_redgear", "diver_bluegear", "diver_greengear",
                                                                "diver_purplegear", "diver_yellowgear"};

// Listed row by row like the grid. All five have gears 20 to 23 in the bottom row, so the last
// group is complete and turning from the start.
constexpr RoomDiverCU::Grid kLayouts[RoomDiverCU::kFixedLayouts] = {
    {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, -1, 6, 14, 7, 8, 15, 16, 17, 9, 18, 20, 21, 22, 23, 19},
    {0, 1, 2, 3, 4, 5, 6, 7, 10, 9, 14, 15, 8, 11, 18, 16, 12, 13, 17, -1, 20, 21, 22, 23, 19},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 9, 15, 13, -1, 16, 12, 17, 14, 18, 20, 21, 22, 23, 19},
    {0, 1, 2, 3, 4, 5, 10, 6, 11, 12, -1, 15, 13, 7, 8, 9, 16, 14, 17, 18, 20, 21, 22, 23, 19},
    {0, 6, 1, 7, 3, 5, 10, 2, 11, 4, 15, 12, 13, 17, 8, -1, 16, 14, 9, 18, 20, 21, 22, 23, 19},
};

// Voice cues: the greetings (one at random), the scramble button's hint and
// the cheers of a puzzle solved in replay mode (one at random).
constexpr int kGreetings[] = {27180, 27170};
constexpr int kScrambleHint = 27190;
constexpr int kReplayCheers[] = {27200, 27210, 27220};

}  // namespace

RoomDiverCU::RoomDiverCU()
    : MiniGameRoom({ReplayProgress::kDiverPuzzle, &ProgressState::diverPuzzleSolved, ProgressState::kTankThread,
                    Node::kScuvell}) {}

// Defined here because the header only forward-declares Clickable, and deleting the unique_ptrs in
// tiles_ needs the full type.
RoomDiverCU::~RoomDiverCU() = default;

// An index out of range gives the nearest fixed layout: -1 gives 0 and 7 gives 4.
const RoomDiverCU::Grid& RoomDiverCU::FixedLayout(int index) {
  return kLayouts[std::clamp(index, 0, kFixedLayouts - 1)];
}

void RoomDiverCU::Enter() {
  firstUpdate_ = true;
  winTime_ = 0;
  voice_ = nullptr;
  voiceCue_ = 0;
  EnterMiniGame("DiverCU", "DiverCU");
  ReadTuning();
  // A tile's place in tiles_ is its number, which GetTile and OnGameClicked count on. Leave must
  // have emptied the list, or the new tiles would land behind the old ones.
  for (int tile = 0; tile < kTileCount; ++tile) {
    const std::string name = "diverTile" + std::to_string(tile);
    auto made = std::make_unique<Clickable>(name.c_str(), kGroupImages[GroupOf(tile)], SpriteObject::kGameClock);
    made->SetZ(kTileDepth);
    made->SetRolloverCursor(kHighlightCursor);
    made->PlaySequence(kStill);
    // The raw pointer stays good when tiles_ grows, as only the unique_ptrs move, not the tiles.
    AddObject(made.get());
    tiles_.push_back(std::move(made));
  }
  scrambleButton_ = Require("scramble");
  layoutIndex_ = 0;
  DealLayout(layoutIndex_);
  if (IsReplayMode()) {
    scrambleButton_->Show();
  } else {
    scrambleButton_->Hide();
    SetEscapeTarget(Node::kScuvell);
  }
  moveSound_ = GetSound("moveSound", "puzzle_gear_01");
  badMoveSound_ = GetSound("badmovesound", "badMove");
  for (size_t group = 0; group < rowSounds_.size(); ++group) {
    // One sample under five names, so that each group has its own entry for Layout to start and
    // stop.
    rowSounds_[group] = GetSound("working" + std::to_string(group), "gears_working");
  }
  GetMusicManager().Queue("DiverPuzzle_music_22k", MusicQueue::kClearFirst);
  GetMusicManager().Play(MusicChange::kFade);
  // Comes last because it needs the tiles, the dealt grid, the tuning values and the row sounds.
  Layout();
}

void RoomDiverCU::Leave() {
  // Taken out of the room before clear() deletes them, since AddObject was given raw pointers.
  for (auto& tile : tiles_) RemoveObject(tile.get());
  tiles_.clear();
  scrambleButton_ = nullptr;
  moveSound_ = nullptr;
  badMoveSound_ = nullptr;
  rowSounds_.fill(nullptr);
  voice_ = nullptr;
  LeaveMiniGame();
}

void RoomDiverCU::ReadTuning() {
  using Qel::DataLimit::kCoordinate;
  const Qel::Point grid = TuningPoint("gridpos", Qel::Point(0, 0), -kCoordinate, kCoordinate);
  gridX_ = grid.x;
  gridY_ = grid.y;
  // Tiles of no size could not be told apart. A gap below zero lays them
  // over each other's edges.
  tileSize_ = TuningInt("tilesize", 50, 1, kCoordinate);
  tileGap_ = TuningInt("tilegap", 1, -kCoordinate, kCoordinate);
}

void RoomDiverCU::DealLayout(int index) {
  Grid& grid = gRoomDiverCUData.grid;
  if (index != kRandomLayout) {
    grid = FixedLayout(index);
    return;
  }
  // Each tile draws cells until it hits a free one. With 24 tiles for 25 cells there is always one
  // to find, and exactly one cell stays empty. Any such deal can be solved: the order of the gears
  // within a row does not matter, so the parity that splits sliding puzzles in two halves is no
  // obstacle.
  grid.fill(kEmpty);
  for (int tile = 0; tile < kTileCount; ++tile) {
    for (;;) {
      const int column = Rand() % kColumns;
      const int row = Rand() % kRows;
      int32_t& cell = grid[static_cast<size_t>(row * kColumns + column)];
      if (cell != kEmpty) continue;
      cell = tile;
      break;
    }
  }
}

// Gives null for kEmpty and for numbers without a tile, which Layout uses to skip the empty cell.
Clickable* RoomDiverCU::GetTile(int tile) const {
  return tile >= 0 && tile < static_cast<int>(tiles_.size()) ? tiles_[static_cast<size_t>(tile)].get() : nullptr;
}

// Remembers the row of the first gear found; a gear of the group in another row ends the test. The
// empty cell may lie between the gears.
bool RoomDiverCU::IsGroupComplete(int group) const {
  const Grid& grid = gRoomDiverCUData.grid;
  int row = -1;
  int found = 0;
  for (int cell = 0; cell < kCells; ++cell) {
    const int tile = grid[static_cast<size_t>(cell)];
    if (tile < 0 || tile >= kTileCount || GroupOf(tile) != group) continue;
    if (row >= 0 && cell / kColumns != row) return false;
    row = cell / kColumns;
    ++found;
  }
  // Groups 0 to 3 have five gears; for group 4 this is min(5, 24 - 20) = 4.
  const int size = std::min(kTilesPerGroup, kTileCount - group * kTilesPerGroup);
  return found == size;
}

void RoomDiverCU::Layout() {
  const Grid& grid = gRoomDiverCUData.grid;
  // With the defaults 50 and 1 the pitch is 51, so cell 7 (column 2, row 1) lies at gridX_ + 102,
  // gridY_ + 51.
  const int pitch = tileSize_ + tileGap_;
  for (int cell = 0; cell < kCells; ++cell) {
    Clickable* tile = GetTile(grid[static_cast<size_t>(cell)]);
    if (!tile) continue;
    tile->SetPosition(static_cast<float>(gridX_ + (cell % kColumns) * pitch),
                      static_cast<float>(gridY_ + (cell / kColumns) * pitch));
  }
  for (int group = 0; group < kGroupCount; ++group) {
    const bool complete = IsGroupComplete(group);
    for (int tile = group * kTilesPerGroup; tile < std::min(kTileCount, (group + 1) * kTilesPerGroup); ++tile) {
      // Not tested for null: Layout may only run while all 24 tiles exist.
      Clickable* gear = GetTile(tile);
      if (complete) {
        // Only a still gear is started, so a row that stays complete is not restarted by every
        // move. The row sound below is handled the same way.
        if (gear->GetSequence() == kStill) gear->PlaySequence(kTurning);
      } else {
        gear->PlaySequence(kStill);
      }
    }
    GameSound* sound = rowSounds_[static_cast<size_t>(group)];
    if (!sound) continue;
    if (complete) {
      if (!sound->IsPlaying()) sound->Play(SoundLoop::kLoop, SoundStart::kRestart);
    } else if (sound->IsPlaying()) {
      sound->Stop();
    }
  }
}

bool RoomDiverCU::TryMove(int tile, int column, int row) {
  Grid& grid = gRoomDiverCUData.grid;
  // Does no range check, so each test below has to rule out the grid's edge first.
  auto empty = [&](int c, int r) { return grid[static_cast<size_t>(r * kColumns + c)] == kEmpty; };
  int toColumn = column;
  int toRow = row;
  // In layout 0 the empty cell is column 0, row 2: tile 6 to its right moves left into it, and
  // tile 5 above it fails the first three tests and moves down.
  if (column > 0 && empty(column - 1, row)) {
    toColumn = column - 1;
  } else if (column < kColumns - 1 && empty(column + 1, row)) {
    toColumn = column + 1;
  } else if (row > 0 && empty(column, row - 1)) {
    toRow = row - 1;
  } else if (row < kRows - 1 && empty(column, row + 1)) {
    toRow = row + 1;
  } else {
    if (badMoveSound_) badMoveSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
    return false;
  }
  grid[static_cast<size_t>(toRow * kColumns + toColumn)] = tile;
  grid[static_cast<size_t>(row * kColumns + column)] = kEmpty;
  if (moveSound_) moveSound_->Play(SoundLoop::kOnce, SoundStart::kRestart);
  return true;
}

// Also true for an empty list, so the answer means something only while the tiles exist.
bool RoomDiverCU::IsSolved() const {
  return std::all_of(tiles_.begin(), tiles_.end(), [](const auto& tile) { return tile->GetSequence() != kStill; });
}

// If no speech is created the room just stays silent, and IsVoicePlaying reports false.
void RoomDiverCU::PlayVoice(int cue) {
  voice_ = CreateSpeech(cue);
  if (voice_) voice_->Play(SoundLoop::kOnce, SoundStart::kRestart);
}

bool RoomDiverCU::IsVoicePlaying() const { return voice_ && voice_->IsPlaying(); }

void RoomDiverCU::OnGameClicked(GenericObject* object) {
  if (!object) return;
  if (object == scrambleButton_) {
    // Steps through 0 to 5 and around: after the random layout 5, (5 + 1) % 6 deals layout 0
    // again.
    layoutIndex_ = (layoutIndex_ + 1) % (kRandomLayout + 1);
    DealLayout(layoutIndex_);
    Layout();
    return;
  }
  const auto found = std::find_if(tiles_.begin(), tiles_.end(), [&](const auto& tile) { return tile.get() == object; });
  if (found == tiles_.end()) return;
  const int tile = static_cast<int>(found - tiles_.begin());
  const Grid& grid = gRoomDiverCUData.grid;
  const auto cell = std::find(grid.begin(), grid.end(), tile);
  if (cell == grid.end()) return;
  const int index = static_cast<int>(cell - grid.begin());
  TryMove(tile, index % kColumns, index / kColumns);
  Layout();
  if (!IsSolved()) return;
  if (IsReplayMode()) {
    PlayVoice(kReplayCheers[Rand() % static_cast<int>(std::size(kReplayCheers))]);
  } else {
    BeginScriptedSequence();
    // A puzzle solved at 10000 gives 13000, and the first Update later than that ends the room.
    // Zero means that no win is pending.
    winTime_ = GameTimeNow() + kWinDelayMs;
  }
}

void RoomDiverCU::Update() {
  if (firstUpdate_) {
    firstUpdate_ = false;
    if (GameSound* ambient = GetSound("ambientSound", "tankAmbient"))
      ambient->Play(SoundLoop::kLoop, SoundStart::kRestart);
    voiceCue_ = kGreetings[Rand() % static_cast<int>(std::size(kGreetings))];
    PlayVoice(voiceCue_);
  }
  const Qel::Point mouse = GetMouseCursor().GetPosition();
  if (scrambleButton_ && scrambleButton_->HitTest(mouse.x, mouse.y)) {
    // voiceCue_ lets the hint play once for each time the mouse comes onto the button, as moving
    // off clears it. A voice still playing delays the hint and is not cut off.
    if (voiceCue_ != kScrambleHint && !IsVoicePlaying()) {
      PlayVoice(kScrambleHint);
      voiceCue_ = kScrambleHint;
    }
  } else {
    voiceCue_ = 0;
  }
  if (winTime_ != 0 && GameTimeNow() > winTime_) Finish(true);
  MiniGameRoom::Update();
}

void RoomDiverCU::Finish(bool won) {
  // Cleared first, so that a further Update cannot finish the room a second time.
  winTime_ = 0;
  if (won) WinInStory();
  ReturnToStory();
}
