#pragma once
// What a new timing does to the turn fish: they go on from where they are, or
// start over (absent, arriving again from a given moment).

enum class FishTiming { kGoOn, kStartOver };
