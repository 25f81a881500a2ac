#pragma once
// Whether closed captions are shown: set from the option "ccon" at start-up and
// by the sign-in screen's toggle; screens restore it when they are left.

bool CaptionsEnabled();
void SetCaptionsEnabled(bool enabled);
