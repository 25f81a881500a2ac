#pragma once
// Who has control while a room's dialogue plays: the player goes on clicking,
// or the room runs it as a scripted sequence (wait cursor, no input) until
// the dialogue has ended.

enum class DialogueControl { kPlayer, kScripted };
