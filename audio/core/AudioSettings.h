#pragma once
// How the audio manager starts (copied by Initialize).

#include <cstdint>
#include <string>

#include "platform/sound/SoundDevice.h"

namespace Audio {

class IAudioStreamFactory;
class INotifySink;

struct AudioSettings {
  const void* window = nullptr;  // not needed on this platform
  bool globalFocus = true;       // buffers keep sounding while another window is active
  bool asyncLoading = true;      // Load queues the work for the loader thread
  bool forceSoftware = false;    // every buffer mixed in software
  bool musicReverb = true;
  bool eax = true;
  bool zoomFx = true;
  bool autoStreaming = false;  // sounds of a second or more are streamed; small files preloaded
  bool bufferReuse = false;    // released buffers kept for reuse; short one-shots get a second
  uint32_t minHardware2DVoices = 8;
  uint32_t minHardware3DVoices = 8;
  uint32_t maxHardware2DSounds = 256;
  uint32_t maxHardware3DSounds = 256;
  uint32_t maxSoftware2DSounds = 256;
  uint32_t maxSoftware3DSounds = 256;
  uint32_t maxSegments = 256;
  uint32_t primaryBitsPerSample = 16;
  uint32_t primarySampleRate = 44100;
  std::string basePath;                          // relative file names are retried against it
  IAudioStreamFactory* streamFactory = nullptr;  // not owned; null: the library's file streams
  INotifySink* notifySink = nullptr;             // not owned
  // Where the mix goes: the speakers, or only where the owner renders it.
  Platform::SoundOutput output = Platform::SoundOutput::kSpeakers;
  // The update and notification threads are not started: the owner runs their
  // steps (AudioManager::RunUpdateTick, RunNotifications) when it wants them.
  bool manualSteps = false;
  // The General MIDI SoundFont of MIDI segments; empty: the system's own.
  std::string soundFont;
};

}  // namespace Audio
