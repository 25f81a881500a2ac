#pragma once
// Observer messages: a category and a code, both four-character codes. The data is
// 0 or a pointer valid only during the call.

#include <cstdint>

#include "QelSDK/src/foundation/FourCC.h"

namespace Qel {

namespace ObserverCategory {
inline constexpr uint32_t kAnimation = FourCC("anim");  // sent by animations
inline constexpr uint32_t kSprite = FourCC("sprt");     // an animation's message passed on by its sprite
inline constexpr uint32_t kFrame = FourCC("fram");      // sent by frame tracks
}  // namespace ObserverCategory

// Codes of "anim", passed on unchanged under "sprt".
namespace AnimationMessage {
inline constexpr uint32_t kBoundsChanged = FourCC("bndc");
inline constexpr uint32_t kEnded = FourCC("ende");
inline constexpr uint32_t kPlay = FourCC("play");
inline constexpr uint32_t kStop = FourCC("stop");
inline constexpr uint32_t kPause = FourCC("paus");
inline constexpr uint32_t kUnpause = FourCC("upau");
inline constexpr uint32_t kDurationChanged = FourCC("durc");  // data: the duration (int ms)
inline constexpr uint32_t kLoop = FourCC("loop");
inline constexpr uint32_t kStalled = FourCC("stal");
}  // namespace AnimationMessage

// Codes of "fram".
namespace FrameMessage {
inline constexpr uint32_t kChanged = FourCC("chng");  // data: the current frame index (int)
}  // namespace FrameMessage

}  // namespace Qel
