#pragma once
// What stopping a running game timer does besides stopping it: nothing, or it
// fires at once.

enum class TimerStop { kSilent, kFire };
