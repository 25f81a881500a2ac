#pragma once
// The codes the game's nodes receive for keys (the window system's virtual-key
// numbers: characters as their upper-case letters and ASCII codes, special
// keys as their own numbers), and the window's mouse-button messages the shell
// turns into the engine's mouse events.

namespace Key {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kF1 = 112;
inline constexpr int kF8 = 119;  // the last function key the game takes
}  // namespace Key

namespace WindowMessage {
inline constexpr int kLeftButtonDown = 513;
inline constexpr int kLeftButtonUp = 514;
inline constexpr int kLeftButtonDoubleClick = 515;
inline constexpr int kRightButtonDown = 516;
inline constexpr int kRightButtonUp = 517;
inline constexpr int kRightButtonDoubleClick = 518;
}  // namespace WindowMessage
