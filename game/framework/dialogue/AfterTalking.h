#pragma once
// What a character does when its line is cut off: goes idle, or turns to
// listen to the others.

enum class AfterTalking { kIdle, kListen };
