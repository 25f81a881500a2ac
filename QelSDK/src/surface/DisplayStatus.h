#pragma once
// The status codes that every display and surface operation returns.

namespace Qel {

struct DisplayStatus {
  // Done.
  static constexpr int Ok = 0;
  // Bad state or bad argument (already open, missing options, unknown kind,
  // unsupported surface pair), or a platform call failed.
  static constexpr int Failed = 1;
  // Out of memory or out of video memory.
  static constexpr int OutOfMemory = 2;
  // The display mode is not available.
  static constexpr int ModeUnavailable = 101;
  // No device, no surface or no scene.
  static constexpr int NoDevice = 102;
  // Anything else (a platform call succeeded without its result).
  static constexpr int Unexpected = -1;
};

}  // namespace Qel
