#pragma once
// Where a game sound's samples come from while it plays: loaded into memory
// when the sound is made, or streamed from disk.

enum class SoundStorage { kMemory, kStreamed };
