#pragma once
// Whether a game sound plays once or loops until it is stopped.

enum class SoundLoop { kOnce, kLoop };
