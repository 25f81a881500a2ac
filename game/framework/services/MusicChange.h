#pragma once
// How the music manager moves to its queued cue: fades the current cue out
// first, or changes at once.

enum class MusicChange { kFade, kImmediate };
