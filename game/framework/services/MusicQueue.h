#pragma once
// Where the music manager puts a cue: after the ones already queued, or alone
// in a queue emptied first.

enum class MusicQueue { kAppend, kClearFirst };
