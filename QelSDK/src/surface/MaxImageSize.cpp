/*
 * Holds one program-wide size limit, with the largest int standing for unlimited so that a plain
 * comparison works without a special case.
 */
#include "QelSDK/src/surface/MaxImageSize.h"

#include <limits>

namespace Qel {
namespace {

constexpr int kUnlimited = std::numeric_limits<int>::max();
int gMaxWidth = kUnlimited;
int gMaxHeight = kUnlimited;

}  // namespace

void SetMaxImageSize(int width, int height) {
  gMaxWidth = width <= 0 ? kUnlimited : width;
  gMaxHeight = height <= 0 ? kUnlimited : height;
}

void GetMaxImageSize(int& width, int& height) {
  width = gMaxWidth;
  height = gMaxHeight;
}

}  // namespace Qel
