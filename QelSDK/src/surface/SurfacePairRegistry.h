#pragma once
// The copy registry and the blit registry: process-wide maps from a pair of
// surface type names ("Source|Destination") to the function that moves pixels
// between such surfaces. Filled at start-up before anything is drawn, emptied
// at shutdown; main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "QelSDK/src/surface/DrawingSurface.h"

namespace Qel {

class SurfacePairRegistry {
 public:
  // Stores the function under the pair, replacing one stored there; a null
  // function removes the pair instead.
  void Register(std::string_view sourceType, std::string_view destinationType, SurfaceBlitFunction function);
  // Removes the pair if present.
  void Unregister(std::string_view sourceType, std::string_view destinationType);
  // Exact lookup; null when the pair is not registered.
  SurfaceBlitFunction Find(std::string_view sourceType, std::string_view destinationType) const;
  SurfaceBlitFunction Find(const std::string& key) const;
  size_t Size() const { return functions_.size(); }

  // Rises with every change of either registry, so that cached resolutions
  // can tell that they are stale.
  static uint64_t Generation();

 private:
  std::map<std::string, SurfaceBlitFunction, std::less<>> functions_;
};

SurfacePairRegistry& GetCopyRegistry();
SurfacePairRegistry& GetBlitRegistry();

// sourceType + "|" + destinationType.
std::string MakeSurfacePairKey(std::string_view sourceType, std::string_view destinationType);

void RegisterCopyFunction(std::string_view sourceType, std::string_view destinationType, SurfaceBlitFunction function);
void UnregisterCopyFunction(std::string_view sourceType, std::string_view destinationType);
SurfaceBlitFunction FindCopyFunction(std::string_view sourceType, std::string_view destinationType);
// The exact pair; then the source with each base of the destination; then
// every base of the source with every base of the destination.
SurfaceBlitFunction ResolveCopyFunction(const DrawingSurface* source, const DrawingSurface* destination);

void RegisterBlitFunction(std::string_view sourceType, std::string_view destinationType, SurfaceBlitFunction function);
void UnregisterBlitFunction(std::string_view sourceType, std::string_view destinationType);
SurfaceBlitFunction FindBlitFunction(std::string_view sourceType, std::string_view destinationType);
// The copy order with one more step before the last (each base of the source
// with the destination itself); the result, also a null one, is cached in the
// source for this destination.
SurfaceBlitFunction ResolveBlitFunction(DrawingSurface* source, DrawingSurface* destination);

}  // namespace Qel
