#pragma once
// The property sets a sound card may offer and their property ids.

#include <cstdint>

#include "platform/sound/SoundGuid.h"

namespace Audio {

using Guid = Platform::SoundGuid;

// Environmental reverb, version 2.0.
inline constexpr Guid kEaxListenerProperties{
    0x0306A6A8, 0xB224, 0x11D2, {0x99, 0xE5, 0x00, 0x00, 0xE8, 0xD8, 0xC7, 0x22}};
inline constexpr Guid kEaxBufferProperties{
    0x0306A6A7, 0xB224, 0x11D2, {0x99, 0xE5, 0x00, 0x00, 0xE8, 0xD8, 0xC7, 0x22}};
// Extended 3D placement (sound sources with a size and an orientation).
inline constexpr Guid kZoomFxBufferProperties{
    0xCD5368E0, 0x3450, 0x11D3, {0x8B, 0x6E, 0x00, 0x10, 0x5A, 0x9B, 0x7B, 0xBC}};

// The support answer that means: can be read and written.
inline constexpr uint32_t kSupportGetAndSet = 3;

enum EaxListenerProperty : uint32_t {
  kEaxListenerAll = 1,
  kEaxListenerRoom,
  kEaxListenerRoomHF,
  kEaxListenerRoomRolloffFactor,
  kEaxListenerDecayTime,
  kEaxListenerDecayHFRatio,
  kEaxListenerReflections,
  kEaxListenerReflectionsDelay,
  kEaxListenerReverb,
  kEaxListenerReverbDelay,
  kEaxListenerEnvironment,
  kEaxListenerEnvironmentSize,
  kEaxListenerEnvironmentDiffusion,
  kEaxListenerAirAbsorptionHF,
  kEaxListenerFlags,
};

enum EaxBufferProperty : uint32_t {
  kEaxBufferAll = 1,
  kEaxBufferDirect,
  kEaxBufferDirectHF,
  kEaxBufferRoom,
  kEaxBufferRoomHF,
  kEaxBufferRoomRolloffFactor,
  kEaxBufferObstruction,
  kEaxBufferObstructionLFRatio,
  kEaxBufferOcclusion,
  kEaxBufferOcclusionLFRatio,
  kEaxBufferOcclusionRoomRatio,
  kEaxBufferOutsideVolumeHF,
  kEaxBufferAirAbsorptionFactor,
  kEaxBufferFlags,
};

enum ZoomFxProperty : uint32_t {
  kZoomFxAll = 0,
  kZoomFxBox,
  kZoomFxOrientation,
  kZoomFxMacroFx,
};

}  // namespace Audio
