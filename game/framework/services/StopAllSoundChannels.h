#pragma once
// Stops the sounds of channels 0 to 62 and lets the sound manager free them at
// once; channel 63, the music channel, keeps playing.

void StopAllSoundChannels();
