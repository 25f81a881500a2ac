/*
 * Maps pairs of surface type names to pixel-moving functions, in one table for copies and one for
 * blits. Registration writes the exact pair; resolving starts from two surfaces and falls back
 * from their own type names to those of their bases until a pair is found. Blit results are
 * remembered in the source surface, together with the destination's serial and a generation
 * number. Both tables raise that shared number when they change, which is what makes a remembered
 * result stale.
 */
#include "QelSDK/src/surface/SurfacePairRegistry.h"

#include <vector>

namespace Qel {
namespace {

// One counter serves both registries, so a change to the copy registry also makes cached blits
// resolve again.
uint64_t gGeneration = 1;

// The first hit wins, so among several bases the order given by GetBaseTypeNames decides. For a
// source S with base B and a destination D with base E the keys tried are S|D, S|E, then B|D if
// sourceBaseWithDestination is set, then B|E. Both surfaces must be non-null; the callers check
// that.
SurfaceBlitFunction Resolve(const SurfacePairRegistry& registry, const DrawingSurface* source,
                            const DrawingSurface* destination, bool sourceBaseWithDestination) {
  const char* sourceName = source->GetTypeName();
  const char* destinationName = destination->GetTypeName();
  if (SurfaceBlitFunction f = registry.Find(sourceName, destinationName)) return f;

  std::vector<std::string> destinationBases;
  destination->GetBaseTypeNames(destinationBases);
  for (const std::string& base : destinationBases) {
    if (SurfaceBlitFunction f = registry.Find(sourceName, base)) return f;
  }

  std::vector<std::string> sourceBases;
  source->GetBaseTypeNames(sourceBases);
  if (sourceBaseWithDestination) {
    for (const std::string& base : sourceBases) {
      if (SurfaceBlitFunction f = registry.Find(base, destinationName)) return f;
    }
  }
  for (const std::string& sourceBase : sourceBases) {
    for (const std::string& destinationBase : destinationBases) {
      if (SurfaceBlitFunction f = registry.Find(sourceBase, destinationBase)) return f;
    }
  }
  return nullptr;
}

}  // namespace

uint64_t SurfacePairRegistry::Generation() { return gGeneration; }

void SurfacePairRegistry::Register(std::string_view sourceType, std::string_view destinationType,
                                   SurfaceBlitFunction function) {
  if (!function) {
    Unregister(sourceType, destinationType);
    return;
  }
  functions_.insert_or_assign(MakeSurfacePairKey(sourceType, destinationType), function);
  // Also raised when a pair is replaced, since a surface may have cached the old function.
  ++gGeneration;
}

void SurfacePairRegistry::Unregister(std::string_view sourceType, std::string_view destinationType) {
  auto it = functions_.find(MakeSurfacePairKey(sourceType, destinationType));
  // Nothing changed, so the generation stays and cached results remain usable.
  if (it == functions_.end()) return;
  functions_.erase(it);
  ++gGeneration;
}

SurfaceBlitFunction SurfacePairRegistry::Find(std::string_view sourceType, std::string_view destinationType) const {
  return Find(MakeSurfacePairKey(sourceType, destinationType));
}

SurfaceBlitFunction SurfacePairRegistry::Find(const std::string& key) const {
  auto it = functions_.find(key);
  return it == functions_.end() ? nullptr : it->second;
}

SurfacePairRegistry& GetCopyRegistry() {
  // Built on the first call, so code that registers during static initialisation finds it ready.
  static SurfacePairRegistry registry;
  return registry;
}

SurfacePairRegistry& GetBlitRegistry() {
  static SurfacePairRegistry registry;
  return registry;
}

// The separator keeps different pairs apart: "AB" with "C" gives "AB|C", while "A" with "BC" gives
// "A|BC".
std::string MakeSurfacePairKey(std::string_view sourceType, std::string_view destinationType) {
  std::string key;
  key.reserve(sourceType.size() + destinationType.size() + 1);
  key.append(sourceType).append(1, '|').append(destinationType);
  return key;
}

void RegisterCopyFunction(std::string_view sourceType, std::string_view destinationType, SurfaceBlitFunction function) {
  GetCopyRegistry().Register(sourceType, destinationType, function);
}

void UnregisterCopyFunction(std::string_view sourceType, std::string_view destinationType) {
  GetCopyRegistry().Unregister(sourceType, destinationType);
}

SurfaceBlitFunction FindCopyFunction(std::string_view sourceType, std::string_view destinationType) {
  return GetCopyRegistry().Find(sourceType, destinationType);
}

SurfaceBlitFunction ResolveCopyFunction(const DrawingSurface* source, const DrawingSurface* destination) {
  if (!source || !destination) return nullptr;
  // With false, a base of the source is never tried against the destination's own type name.
  // Nothing is cached here, so each call searches again.
  return Resolve(GetCopyRegistry(), source, destination, false);
}

void RegisterBlitFunction(std::string_view sourceType, std::string_view destinationType, SurfaceBlitFunction function) {
  GetBlitRegistry().Register(sourceType, destinationType, function);
}

void UnregisterBlitFunction(std::string_view sourceType, std::string_view destinationType) {
  GetBlitRegistry().Unregister(sourceType, destinationType);
}

SurfaceBlitFunction FindBlitFunction(std::string_view sourceType, std::string_view destinationType) {
  return GetBlitRegistry().Find(sourceType, destinationType);
}

SurfaceBlitFunction ResolveBlitFunction(DrawingSurface* source, DrawingSurface* destination) {
  if (!source || !destination) return nullptr;
  // The cache is keyed by the destination's serial, not its address, so a new
  // surface that takes a destroyed one's place never inherits its function.
  if (source->cachedBlit_ && source->cachedBlitDestination_ == destination->GetSerial() &&
      source->cachedBlitGeneration_ == gGeneration) {
    return source->cachedBlit_;
  }
  SurfaceBlitFunction function = Resolve(GetBlitRegistry(), source, destination, true);
  // The source has a single slot: drawing it onto two destinations in turn replaces the entry each
  // time and resolves anew. The three fields belong together and must be written together.
  source->cachedBlit_ = function;
  source->cachedBlitDestination_ = destination->GetSerial();
  source->cachedBlitGeneration_ = gGeneration;
  return function;
}

}  // namespace Qel
