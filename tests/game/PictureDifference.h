#pragma once
// Where two screen pictures (800 by 600 RGB, as the game driver reads its
// back buffer) differ by more than the soft edges of alpha art and the
// rounding of 16-bit colour make them differ: the same screen drawn with and
// without alpha blending must show the same panels.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace QelTest {

struct PictureDifference {
  static constexpr int kTile = 16;
  // The most the colours of a tile may differ on average (over its pixels and
  // their three channels, 0 to 255).
  static constexpr int kMostTileDifference = 24;

  int differingTiles = 0;
  int worst = 0;      // the largest average difference of a tile
  std::string where;  // the top-left corners of the first differing tiles
};

inline PictureDifference ComparePictures(const std::vector<uint8_t>& one, const std::vector<uint8_t>& other, int width,
                                         int height) {
  PictureDifference result;
  if (one.size() != other.size() || one.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    result.differingTiles = -1;
    result.where = "pictures of other sizes";
    return result;
  }
  constexpr int kTile = PictureDifference::kTile;
  for (int top = 0; top + kTile <= height; top += kTile) {
    for (int left = 0; left + kTile <= width; left += kTile) {
      long sum = 0;
      for (int y = top; y < top + kTile; ++y) {
        for (int x = left; x < left + kTile; ++x) {
          const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
          for (size_t c = 0; c < 3; ++c)
            sum += std::abs(static_cast<int>(one[at + c]) - static_cast<int>(other[at + c]));
        }
      }
      const int mean = static_cast<int>(sum / (kTile * kTile * 3));
      result.worst = std::max(result.worst, mean);
      if (mean > PictureDifference::kMostTileDifference) {
        if (++result.differingTiles <= 12) result.where += " " + std::to_string(left) + "," + std::to_string(top);
      }
    }
  }
  return result;
}

}  // namespace QelTest
