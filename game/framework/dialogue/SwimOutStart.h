#pragma once
// When a character sent out through an exit starts to swim: at once, or once
// the body sequence it is playing has ended.

enum class SwimOutStart { kAtOnce, kAfterSequence };
