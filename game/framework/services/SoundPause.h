#pragma once
// Whether a game sound pauses with the game or plays on through the pause.

enum class SoundPause { kPlaysOn, kPausable };
