#pragma once
// The two performances segments play on, music and sound, mixed by the sound
// device at its rate, and the current and queued music segment: a music
// segment played while another plays waits in the queued slot, and the
// notification step starts it when the current one almost ends (or plays a
// looping current one again when nothing is queued).

#include <cstdint>
#include <functional>
#include <memory>

namespace Platform {
class SoundDevice;
}  // namespace Platform

namespace Audio {

class INotifySink;
class Performance;
class Segment;
struct AudioSettings;

class MusicPlayback {
 public:
  static MusicPlayback& Instance();

  // Makes both performances at the device's rate and adds them to its mix.
  // `onMessage` runs (on the mixing thread) after the music performance posted
  // a notification.
  void Start(Platform::SoundDevice& device, const AudioSettings& settings, std::function<void()> onMessage);
  // Takes both performances out of the device's mix (when there is a device) and destroys them.
  void Stop(Platform::SoundDevice* device);

  // The performance segments play on (null before the start), and its rate.
  Performance* PerformanceFor(bool music);
  uint32_t Rate() const { return rate_; }

  // The current and queued music segments: read and written only under the
  // state lock, by callers (play, stop, pause) and by the notification step.
  Segment* CurrentLocked() const { return current_; }
  Segment* QueuedLocked() const { return queued_; }
  void SetSlotsLocked(Segment* current, Segment* queued);
  // Takes a segment that goes away out of both slots.
  void Forget(Segment* segment);

  // Handles every pending notification of the music performance: chains the
  // music when it almost ended, tells `sink` (may be null) of each segment start.
  void RunNotifications(INotifySink* sink);

 private:
  MusicPlayback();
  ~MusicPlayback();

  std::unique_ptr<Performance> music_;
  std::unique_ptr<Performance> sound_;
  uint32_t rate_ = 0;
  Segment* current_ = nullptr;
  Segment* queued_ = nullptr;
};

}  // namespace Audio
