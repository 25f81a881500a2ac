#pragma once
// The game's own event categories and codes, posted through the engine's event
// manager beside the engine's categories (EventCodes.h). Post and test against
// these names, never the numbers.

namespace GameEventCategory {
inline constexpr int kMoviePlayer = 100;  // the game's movie player
inline constexpr int kObject = 101;       // game objects
inline constexpr int kGame = 102;         // characters and dialogues
}  // namespace GameEventCategory

// Category kMoviePlayer; data points to the movie's name (zero-terminated text).
namespace MoviePlayerEvent {
inline constexpr int kStarted = 10200;
inline constexpr int kEnded = 10201;
}  // namespace MoviePlayerEvent

// Category kObject; data is the object (for kTimerFired, the timer).
namespace ObjectEvent {
inline constexpr int kClicked = 10100;
inline constexpr int kArrived = 10101;         // reached its move target
inline constexpr int kSequenceEnded = 10102;   // its sprite sequence ended
inline constexpr int kSequenceLooped = 10103;  // its sprite sequence looped
inline constexpr int kTimerFired = 10104;
}  // namespace ObjectEvent

// Category kGame; data is the character's body object (0 for kDialogueFinished).
namespace GameEvent {
inline constexpr int kCharacterArrived = 1000;
inline constexpr int kSpecialSequenceEnded = 1001;
inline constexpr int kSpecialSequenceLooped = 1002;
inline constexpr int kDialogueFinished = 1003;
}  // namespace GameEvent
