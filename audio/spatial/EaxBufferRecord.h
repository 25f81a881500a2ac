/*
 * Holds one sound's EAX values in the layout exchanged with the card.
 */
#pragma once
// The EAX 2.0 buffer record (52 bytes), with the published defaults.

#include <cstdint>
#include <type_traits>

namespace Audio {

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

// Thirteen 4-byte fields give 52 bytes without padding. Swapping two fields would still pass, so
// keep their order.
static_assert(sizeof(EaxBufferRecord) == 52 && std::is_trivially_copyable_v<EaxBufferRecord>);

}  // namespace Audio
