#pragma once
// What stopping a dialogue tells the room: nothing, or the game event
// DialogueFinished as if the last line had ended.

enum class DialogueEnd { kSilent, kPosted };
