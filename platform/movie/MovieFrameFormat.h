#pragma once
// The pixel layouts a decoded movie frame can be copied into (little-endian
// memory order as the engine's surfaces use it; 24-bit pixels sit in 4-byte
// cells).

namespace Platform {

enum class MovieFrameFormat {
  kX1R5G5B5,
  kR5G6B5,
  kA4R4G4B4,
  kR8G8B8,
  kX8R8G8B8,
  kA8R8G8B8,
};

}  // namespace Platform
