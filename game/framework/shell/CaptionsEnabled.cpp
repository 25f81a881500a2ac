/*
 * Holds one caption switch for the whole process, off until set.
 */
#include "game/framework/shell/CaptionsEnabled.h"

namespace {
bool gCaptionsEnabled = false;
}

bool CaptionsEnabled() { return gCaptionsEnabled; }
void SetCaptionsEnabled(bool enabled) { gCaptionsEnabled = enabled; }
