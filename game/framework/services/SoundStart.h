#pragma once
// What playing a game sound that already plays does: leaves it playing where
// it is (and reports that it did not start), or starts it again from the
// beginning.

enum class SoundStart { kUnlessPlaying, kRestart };
