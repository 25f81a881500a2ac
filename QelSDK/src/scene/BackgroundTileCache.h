#pragma once
// Draws a large background cut into tiles: only the tiles under the view are
// rendered, into a small set of reusable tile surfaces (slots), and a tile is
// rendered again only when its slot has held another tile in between, so
// scrolling renders only the tiles that come into view.
//
// A scene owns one and lets it draw before its objects. Until it is given a
// tile size (and tiles) it draws nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/geometry/Rect.h"
#include "QelSDK/src/surface/DrawingSurface.h"
#include "QelSDK/src/surface/TileMapImage.h"

namespace Qel {

class DisplayDevice;

class BackgroundTileCache {
 public:
  // More slots than this are never made (the view would be absurdly large).
  static constexpr int64_t kMaxSlots = 4096;

  BackgroundTileCache() = default;
  BackgroundTileCache(const BackgroundTileCache&) = delete;
  BackgroundTileCache& operator=(const BackgroundTileCache&) = delete;

  // The device that makes the slot surfaces (not owned); the slots made
  // before are dropped.
  void SetDevice(DisplayDevice* device);
  // The tile size; the slots made before are dropped.
  void SetTileSize(int width, int height);
  // The source of tile (row, column), whose top-left lies at (column x tile
  // width, row x tile height); null removes it.
  void SetTile(int row, int column, std::shared_ptr<const TileMapImage> source);
  void ClearTiles();

  // Draws the tiles under the view (background coordinates) onto the target,
  // the view's top-left at `at`, colour-keyed. 1 when everything was drawn
  // (also when there is nothing to draw), 0 when a tile could not be rendered
  // or copied.
  int Draw(DrawingSurface* target, const Rect& view, const Point& at);

  int GetTileWidth() const { return tileWidth_; }
  int GetTileHeight() const { return tileHeight_; }
  size_t GetSlotCount() const { return slots_.size(); }
  // How many times a tile was rendered into a slot.
  uint64_t GetRenderCount() const { return renders_; }

 private:
  struct Slot {
    int row = -1;
    int column = -1;
    DrawingSurfacePtr surface;
  };

  Slot* ChooseSlot(int row, int column, int rowFirst, int rowEnd, int columnFirst, int columnEnd);

  DisplayDevice* device_ = nullptr;
  int tileWidth_ = 0;
  int tileHeight_ = 0;
  std::map<int, std::map<int, std::shared_ptr<const TileMapImage>>> tiles_;
  std::vector<Slot> slots_;
  uint64_t renders_ = 0;
};

}  // namespace Qel
