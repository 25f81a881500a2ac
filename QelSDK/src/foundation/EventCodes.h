#pragma once
// The engine's event categories and codes posted through the event manager, with
// what the data of each carries. Post and test against these names, never the
// numbers. A game keeps its own categories beside these, with other numbers.

namespace Qel {

namespace EventCategory {
inline constexpr int kDisplay = -3;      // the display device's frame brackets
inline constexpr int kInput = -1;        // keys and mouse buttons
inline constexpr int kSoundTrigger = 3;  // an animation frame reached a sound trigger
inline constexpr int kSound = 4;         // engine sound objects
inline constexpr int kMovieObject = 5;   // the movie object
}  // namespace EventCategory

// Category kDisplay; data 0.
namespace DisplayEvent {
inline constexpr int kFrameBegin = 0;
inline constexpr int kFrameEnd = 1;
}  // namespace DisplayEvent

// Category kInput. Keys: data points to the key input record; mouse buttons: data
// points to the mouse input record (x, y, button 1 left or 2 right).
namespace InputEvent {
inline constexpr int kKeyDown = 2;
inline constexpr int kKeyUp = 3;
inline constexpr int kChar = 4;
inline constexpr int kMouseDown = 6;
inline constexpr int kMouseUp = 7;
inline constexpr int kDoubleClick = 8;
}  // namespace InputEvent

// Category kSoundTrigger; data points to the trigger's name (a string).
namespace SoundTriggerEvent {
inline constexpr int kReached = 0;
}  // namespace SoundTriggerEvent

// Category kSound; data points to the sound's name (a std::string).
namespace SoundEvent {
inline constexpr int kLoaded = 0;
inline constexpr int kStarted = 1;
inline constexpr int kLooped = 2;
inline constexpr int kFinished = 3;
}  // namespace SoundEvent

// Category kMovieObject; data points to a record: movie name, current frame number.
namespace MovieObjectEvent {
inline constexpr int kOpened = 0;
inline constexpr int kPlaying = 1;
inline constexpr int kStopped = 2;
inline constexpr int kFrameShown = 3;
}  // namespace MovieObjectEvent

}  // namespace Qel
