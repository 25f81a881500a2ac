#pragma once
// The report of the sound device's capabilities that the audio manager's
// start-up writes into the message log, one line each.

#include "platform/sound/SoundDevice.h"

namespace Audio {

void ReportCaps(const Platform::SoundDevice::Caps& caps);

}  // namespace Audio
