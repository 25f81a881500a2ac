#pragma once
// The pixels of a locked area: its first pixel and the bytes between rows.

namespace Platform {

// Lock flags.
inline constexpr unsigned D3DLOCK_READONLY = 0x00000010;

struct D3DLockedRect {
  int pitch = 0;
  void* bits = nullptr;
};

}  // namespace Platform
