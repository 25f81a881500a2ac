/*
 * Holds the listener's EAX environment; a default-constructed record is what attaching sends, so
 * these defaults are audible.
 */
#pragma once
// The EAX 2.0 listener record (56 bytes), with the generic environment's values.

#include <cstdint>
#include <type_traits>

namespace Audio {

struct EaxListenerRecord {
  // In hundredths of a decibel: -1000 is -10 dB.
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

// Fourteen 4-byte fields make 56 bytes, with no padding.
static_assert(sizeof(EaxListenerRecord) == 56 && std::is_trivially_copyable_v<EaxListenerRecord>);

}  // namespace Audio
