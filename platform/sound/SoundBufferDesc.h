#pragma once
// What a sound buffer is asked to be: its capability flags, its size and format.

#include <cstdint>

#include "platform/sound/WaveFormat.h"

namespace Platform {

// Buffer capability flags (the values DirectSound programs use).
inline constexpr uint32_t kBufferPrimary = 0x00000001;
inline constexpr uint32_t kBufferStatic = 0x00000002;
inline constexpr uint32_t kBufferLocHardware = 0x00000004;
inline constexpr uint32_t kBufferLocSoftware = 0x00000008;
inline constexpr uint32_t kBufferCtrl3D = 0x00000010;
inline constexpr uint32_t kBufferCtrlFrequency = 0x00000020;
inline constexpr uint32_t kBufferCtrlPan = 0x00000040;
inline constexpr uint32_t kBufferCtrlVolume = 0x00000080;
inline constexpr uint32_t kBufferCtrlPositionNotify = 0x00000100;
inline constexpr uint32_t kBufferGlobalFocus = 0x00008000;
inline constexpr uint32_t kBufferGetCurrentPosition2 = 0x00010000;
inline constexpr uint32_t kBufferMute3DAtMaxDistance = 0x00020000;

// Limits of a secondary buffer's size in bytes.
inline constexpr uint32_t kBufferSizeMin = 4;
inline constexpr uint32_t kBufferSizeMax = 0x0FFFFFFF;

struct SoundBufferDesc {
  uint32_t flags = 0;
  uint32_t bufferBytes = 0;  // 0 for the primary buffer
  WaveFormat format;         // unused for the primary buffer

  bool operator==(const SoundBufferDesc&) const = default;
};

}  // namespace Platform
