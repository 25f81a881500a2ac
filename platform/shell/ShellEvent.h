#pragma once
// One event of the host's window as the game sees it. Keys carry the host's key
// symbol numbers (SDL 1.2: letters and ASCII keys as their unshifted
// characters, 256 keypad 0, 273 Up, 282 F1, ...) and, when pressed, the
// character they type with the keyboard's layout and the modifiers held;
// mouse buttons are 1 left, 2 middle, 3 right.

namespace Platform {

// The host's key symbols that are not characters.
namespace HostKey {
inline constexpr int kDelete = 127;
inline constexpr int kKeypad0 = 256;
inline constexpr int kKeypad9 = 265;
inline constexpr int kKeypadPeriod = 266;
inline constexpr int kUp = 273;
inline constexpr int kDown = 274;
inline constexpr int kRight = 275;
inline constexpr int kLeft = 276;
inline constexpr int kInsert = 277;
inline constexpr int kHome = 278;
inline constexpr int kEnd = 279;
inline constexpr int kF1 = 282;
inline constexpr int kF15 = 296;
}  // namespace HostKey

struct ShellEvent {
  enum class Type {
    kNone,
    kActivate,  // the window gained (gain) or lost the input focus
    kKeyDown,
    kKeyUp,
    kMouseDown,
    kMouseUp,
    kMouseMotion,
    kQuit,    // the window's close button
    kResize,  // the window's drawing area took a new size (x, y: width, height)
    kExpose,  // the window's contents were uncovered or restored and must be drawn again
    kOther,
  };
  Type type = Type::kNone;
  bool gain = false;     // kActivate
  int key = 0;           // kKeyDown, kKeyUp: the key symbol
  int character = 0;     // kKeyDown: the character typed (a Unicode code point), 0 for none
  bool alt = false;      // an Alt key was held
  bool numLock = false;  // Num Lock was on
  int button = 0;        // kMouseDown, kMouseUp
  int x = 0;             // mouse events: the position; kResize: the new width
  int y = 0;             // mouse events: the position; kResize: the new height
};

}  // namespace Platform
