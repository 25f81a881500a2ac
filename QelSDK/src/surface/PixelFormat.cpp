/*
 * Finds a format's diagnostic name by comparing it with the named RGB constants.
 */
#include "QelSDK/src/surface/PixelFormat.h"

namespace Qel {

std::string_view PixelFormat::Name() const {
  struct Named {
    const PixelFormat* format;
    std::string_view name;
  };
  static const Named kNames[] = {
      {&X1R5G5B5, "X1R5G5B5"}, {&A1R5G5B5, "A1R5G5B5"}, {&R5G6B5, "R5G6B5"},     {&A4R4G4B4, "A4R4G4B4"},
      {&R8G8B8, "R8G8B8"},     {&X8R8G8B8, "X8R8G8B8"}, {&A8R8G8B8, "A8R8G8B8"},
  };
  for (const Named& named : kNames) {
    // Equality includes the bits per pixel, which alone separate R8G8B8 from X8R8G8B8.
    if (*named.format == *this) return named.name;
  }
  return "Unknown";
}

}  // namespace Qel
