/*
 * Compares two frames band by band and lists the differences as rectangles, which Copy can then
 * use to bring another buffer up to date. Find flags the differing tiles of a band, joins runs of
 * flagged tiles, and lets AddArea merge each run with what the earlier bands left in the list.
 * Nothing is kept between calls; the list belongs to the caller.
 */
#include "QelSDK/src/surface/ChangedAreas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace Qel {
namespace {

const uint8_t* RowOf(const ChangedAreas::Frame& frame, int y) {
  // The row number is widened before it is multiplied, so a large frame does not overflow int and
  // a negative pitch steps backwards through memory.
  return frame.pixels + static_cast<ptrdiff_t>(y) * frame.pitch;
}

// Adds the band's changed columns [left, right) as a rectangle, growing the
// rectangle of the band above when it spans the same columns.
void AddArea(std::vector<Rect>& out, size_t bandStart, int left, int top, int right, int bottom) {
  // Starting below bandStart skips the current band's own rectangles. Growing in place keeps the
  // list ordered by top edge: columns 64-128 of rows 0-16 followed by the same columns of rows
  // 16-32 leave one entry with bottom 32.
  for (size_t i = bandStart; i-- > 0;) {
    Rect& above = out[i];
    if (above.left == left && above.right == right && above.bottom == top) {
      above.bottom = bottom;
      return;
    }
  }
  out.emplace_back(left, top, right, bottom);
}

}  // namespace

void ChangedAreas::Find(const Frame& current, const Frame& previous, int width, int height, int bytesPerPixel,
                        std::vector<Rect>& out) {
  out.clear();
  if (width <= 0 || height <= 0 || bytesPerPixel <= 0 || !current.pixels || !previous.pixels) return;
  // Rounds up so a partial tile counts: width 130 gives 3 columns, the last one 2 pixels wide.
  const int columns = (width + kTileWidth - 1) / kTileWidth;
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel);
  const size_t tileBytes = static_cast<size_t>(kTileWidth) * static_cast<size_t>(bytesPerPixel);
  std::vector<bool> changed(static_cast<size_t>(columns));
  for (int top = 0; top < height; top += kTileHeight) {
    const int bottom = std::min(height, top + kTileHeight);
    std::fill(changed.begin(), changed.end(), false);
    int changedCount = 0;
    // Once all tiles of the band are flagged, its remaining rows cannot add anything.
    for (int y = top; y < bottom && changedCount < columns; ++y) {
      const uint8_t* now = RowOf(current, y);
      const uint8_t* before = RowOf(previous, y);
      // One comparison settles an unchanged row before any tile is looked at.
      if (std::memcmp(now, before, rowBytes) == 0) continue;
      for (int column = 0; column < columns; ++column) {
        if (changed[static_cast<size_t>(column)]) continue;
        const size_t offset = static_cast<size_t>(column) * tileBytes;
        // Keeps the last tile out of the row's padding: at width 130 and 4 bytes per pixel it
        // starts at byte 512 of 520, so 8 bytes are compared, not 256.
        const size_t bytes = std::min(tileBytes, rowBytes - offset);
        if (std::memcmp(now + offset, before + offset, bytes) != 0) {
          changed[static_cast<size_t>(column)] = true;
          ++changedCount;
        }
      }
    }
    // The rectangles of the bands above end before this index.
    const size_t bandStart = out.size();
    for (int column = 0; column < columns;) {
      if (!changed[static_cast<size_t>(column)]) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < columns && changed[static_cast<size_t>(column)]) ++column;
      AddArea(out, bandStart, first * kTileWidth, top, std::min(width, column * kTileWidth), bottom);
    }
  }
}

void ChangedAreas::Copy(const Frame& from, uint8_t* toPixels, int toPitch, const std::vector<Rect>& areas,
                        int bytesPerPixel) {
  if (!from.pixels || !toPixels || bytesPerPixel <= 0) return;
  // The rectangles are not clipped here, so they must lie inside both buffers, and memcpy requires
  // that the two do not overlap.
  for (const Rect& area : areas) {
    const size_t offset = static_cast<size_t>(area.left) * static_cast<size_t>(bytesPerPixel);
    const size_t bytes = static_cast<size_t>(area.Width()) * static_cast<size_t>(bytesPerPixel);
    for (int y = area.top; y < area.bottom; ++y) {
      std::memcpy(toPixels + static_cast<ptrdiff_t>(y) * toPitch + offset, RowOf(from, y) + offset, bytes);
    }
  }
}

}  // namespace Qel
