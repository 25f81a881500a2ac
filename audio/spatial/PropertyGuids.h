#pragma once
// The property sets a sound card may offer, with the records they exchange.

#include <cstdint>
#include <type_traits>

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

// Listener record (56 bytes), with the generic environment's values.
struct EaxListenerRecord {
  int32_t room = -1000;
  int32_t roomHF = -100;
  float roomRolloffFactor = 0.0f;
  float decayTime = 1.49f;
  float decayHFRatio = 0.83f;
  int32_t reflections = -2602;
  float reflectionsDelay = 0.007f;
  int32_t reverb = 200;
  float reverbDelay = 0.011f;
  uint32_t environment = 0;
  float environmentSize = 7.5f;
  float environmentDiffusion = 1.0f;
  float airAbsorptionHF = -5.0f;
  uint32_t flags = 0x3F;
};

// Buffer record (52 bytes), with the published defaults.
struct EaxBufferRecord {
  int32_t direct = 0;
  int32_t directHF = 0;
  int32_t room = 0;
  int32_t roomHF = 0;
  float roomRolloffFactor = 0.0f;
  int32_t obstruction = 0;
  float obstructionLFRatio = 0.0f;
  int32_t occlusion = 0;
  float occlusionLFRatio = 0.25f;
  float occlusionRoomRatio = 0.5f;
  int32_t outsideVolumeHF = 0;
  float airAbsorptionFactor = 1.0f;
  uint32_t flags = 7;
};

struct ZoomFxBox {
  float min[3] = {0.0f, 0.0f, 0.0f};
  float max[3] = {0.0f, 0.0f, 0.0f};
};

struct ZoomFxOrientation {
  float front[3] = {0.0f, 0.0f, 1.0f};
  float top[3] = {0.0f, 1.0f, 0.0f};
};

// ZoomFX buffer record (52 bytes).
struct ZoomFxRecord {
  ZoomFxBox box;
  ZoomFxOrientation orientation;
  uint32_t macroFx = 100;
};

static_assert(sizeof(EaxListenerRecord) == 56 && std::is_trivially_copyable_v<EaxListenerRecord>);
static_assert(sizeof(EaxBufferRecord) == 52 && std::is_trivially_copyable_v<EaxBufferRecord>);
static_assert(sizeof(ZoomFxBox) == 24 && sizeof(ZoomFxOrientation) == 24);
static_assert(sizeof(ZoomFxRecord) == 52 && std::is_trivially_copyable_v<ZoomFxRecord>);

}  // namespace Audio
