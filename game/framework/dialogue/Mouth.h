#pragma once
// Which mouth shapes a talking character shows: its usual ones, or the
// alternative set that follows them in its head sprite (the usual ones where
// the head has no such set).

enum class Mouth { kNormal, kAlt };
