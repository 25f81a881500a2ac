/*
 * Keeps tile sources in tiles_, by row and then column, and their rendered copies in slots_; Draw
 * brings the two together. It grows slots_ to the number of tiles the view can touch, walks the
 * tiles present there, gets a slot for each from ChooseSlot, renders if that slot holds another
 * tile and blits the visible part. A slot's row and column name the tile on its surface, -1
 * marking a free slot.
 */
#include "QelSDK/src/scene/BackgroundTileCache.h"

#include <algorithm>
#include <limits>

#include "QelSDK/src/surface/DisplayDevice.h"
#include "QelSDK/src/surface/SurfaceKind.h"

namespace Qel {
namespace {

// ceil(a / b) for b > 0, any sign of a.
int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

}  // namespace

void BackgroundTileCache::SetDevice(DisplayDevice* device) {
  device_ = device;
  slots_.clear();
}

void BackgroundTileCache::SetTileSize(int width, int height) {
  tileWidth_ = width;
  tileHeight_ = height;
  slots_.clear();
}

void BackgroundTileCache::SetTile(int row, int column, std::shared_ptr<const TileMapImage> source) {
  if (source) {
    tiles_[row][column] = std::move(source);
    return;
  }
  const auto found = tiles_.find(row);
  if (found == tiles_.end()) return;
  found->second.erase(column);
  // Rows left without tiles are removed, so tiles_ holds no empty inner maps.
  if (found->second.empty()) tiles_.erase(found);
  // A slot showing the removed tile must not be taken for it again.
  for (Slot& slot : slots_) {
    if (slot.row == row && slot.column == column) slot.row = slot.column = -1;
  }
}

void BackgroundTileCache::ClearTiles() {
  tiles_.clear();
  for (Slot& slot : slots_) slot.row = slot.column = -1;
}

// A slot already holding the tile wins, then a free one, then the first whose tile is out of view.
// The scan continues after finding a candidate because a match may come later. Null means that all
// slots hold other tiles in view.
BackgroundTileCache::Slot* BackgroundTileCache::ChooseSlot(int row, int column, int rowFirst, int rowEnd,
                                                           int columnFirst, int columnEnd) {
  Slot* candidate = nullptr;
  for (Slot& slot : slots_) {
    if (slot.row == row && slot.column == column) return &slot;
    if (slot.row == -1 || slot.column == -1) {
      candidate = &slot;
    } else if (!candidate) {
      const bool inView =
          slot.row >= rowFirst && slot.row < rowEnd && slot.column >= columnFirst && slot.column < columnEnd;
      if (!inView) candidate = &slot;
    }
  }
  return candidate;
}

int BackgroundTileCache::Draw(DrawingSurface* target, const Rect& view, const Point& at) {
  if (tileWidth_ < 1 || tileHeight_ < 1) return 1;

  const int64_t viewWidth = std::max<int64_t>(0, int64_t{view.right} - view.left);
  const int64_t viewHeight = std::max<int64_t>(0, int64_t{view.bottom} - view.top);
  // The extra row and column cover a view that is not aligned to the tiles. An 800-wide view of
  // 256-wide tiles spans 4 columns from x = 0 but 5 from x = 255; with a height of 600 this gives
  // (3 + 1) x (4 + 1) = 20 slots.
  const int64_t needed = (CeilDiv(viewHeight, tileHeight_) + 1) * (CeilDiv(viewWidth, tileWidth_) + 1);
  if (needed > kMaxSlots) return 0;
  while (static_cast<int64_t>(slots_.size()) < needed) {
    Slot slot;
    if (device_) slot.surface = device_->CreateSurface(tileWidth_, tileHeight_, SurfaceKind::Default);
    slots_.push_back(std::move(slot));
  }

  // The ranges are half-open: top 300 and bottom 900 with 256-high tiles give rows 1 to 3.
  // Clamping at 0 excludes negative indices, so -1 cannot clash with a drawn tile.
  const auto rowFirst = static_cast<int>(std::max(view.top, 0) / tileHeight_);
  const auto rowEnd = static_cast<int>(CeilDiv(view.bottom, tileHeight_));
  const auto columnFirst = static_cast<int>(std::max(view.left, 0) / tileWidth_);
  const auto columnEnd = static_cast<int>(CeilDiv(view.right, tileWidth_));

  int result = 1;
  for (auto rowIt = tiles_.lower_bound(rowFirst); rowIt != tiles_.end() && rowIt->first < rowEnd; ++rowIt) {
    const int row = rowIt->first;
    const auto& columns = rowIt->second;
    for (auto it = columns.lower_bound(columnFirst); it != columns.end() && it->first < columnEnd; ++it) {
      const int column = it->first;
      const TileMapImage& source = *it->second;
      const int64_t originX = int64_t{column} * tileWidth_;
      const int64_t originY = int64_t{row} * tileHeight_;
      // An index below the range's end keeps the tile's origin below the view's far edge, so the
      // origin fits 32 bits; only the tile's own far edges need the clamp.
      const Rect tile(
          static_cast<int32_t>(originX), static_cast<int32_t>(originY),
          static_cast<int32_t>(std::min<int64_t>(originX + tileWidth_, std::numeric_limits<int32_t>::max())),
          static_cast<int32_t>(std::min<int64_t>(originY + tileHeight_, std::numeric_limits<int32_t>::max())));
      const Rect visible = tile & view;
      if (visible.Width() <= 0 || visible.Height() <= 0) continue;

      Slot* slot = ChooseSlot(row, column, rowFirst, rowEnd, columnFirst, columnEnd);
      if (!slot || !slot->surface) {
        result = 0;
        continue;
      }
      // What the source fills of a tile.
      const Rect filled(0, 0, std::min(source.GetWidth(), tileWidth_), std::min(source.GetHeight(), tileHeight_));
      if (slot->row != row || slot->column != column) {
        slot->row = row;
        slot->column = column;
        ++renders_;
        if (!source.Render(slot->surface.get(), filled)) {
          // Freeing the slot makes the next Draw render the tile again instead of copying a failed
          // surface.
          slot->row = slot->column = -1;
          result = 0;
          continue;
        }
      }
      // The visible part in tile space, inside what the source filled.
      const Rect part =
          Rect(visible.left - tile.left, visible.top - tile.top, visible.right - tile.left, visible.bottom - tile.top) &
          filled;
      if (part.Width() <= 0 || part.Height() <= 0) continue;
      // With at.x 10, view.left 300 and a tile starting at 256, part.left is 44 and the copy lands
      // at 10 + (256 - 300) + 44 = 10.
      const Point to(at.x + (tile.left - view.left) + part.left, at.y + (tile.top - view.top) + part.top);
      if (slot->surface->Blit(target, &part, to) != 0) result = 0;
    }
  }
  return result;
}

}  // namespace Qel
