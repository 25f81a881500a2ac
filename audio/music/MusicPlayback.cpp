/*
 * Owns the music and the sound performance and drives the change from one music segment to the
 * next. The music performance posts messages, and RunNotifications later takes them out, reads the
 * two segment slots under the state lock and starts the follower. The slots are plain pointers
 * that own nothing, so a segment must be passed to Forget before it is destroyed.
 */
#include "audio/music/MusicPlayback.h"

#include <mutex>

#include "audio/core/AudioContext.h"
#include "audio/core/AudioSettings.h"
#include "audio/music/INotifySink.h"
#include "audio/music/Performance.h"
#include "audio/music/PerformanceMessage.h"
#include "audio/music/Segment.h"
#include "platform/sound/SoundDevice.h"

namespace Audio {

MusicPlayback& MusicPlayback::Instance() {
  static MusicPlayback playback;
  return playback;
}

MusicPlayback::MusicPlayback() = default;

MusicPlayback::~MusicPlayback() = default;

void MusicPlayback::Start(Platform::SoundDevice& device, const AudioSettings& settings,
                          std::function<void()> onMessage) {
  rate_ = device.OutputFormat().samplesPerSec;
  // Only the music performance posts notifications, and only it can have reverb.
  music_ = std::make_unique<Performance>(rate_, settings.musicReverb, true, settings.soundFont);
  sound_ = std::make_unique<Performance>(rate_, false, false, settings.soundFont);
  // Set before the device gets the source, so the first mix already finds the callback.
  music_->SetMessageCallback(std::move(onMessage));
  device.AddSource(music_.get());
  device.AddSource(sound_.get());
}

void MusicPlayback::Stop(Platform::SoundDevice* device) {
  if (device) {
    // The device was given raw pointers to the performances, so they leave its mix before they are
    // destroyed.
    device->RemoveSource(music_.get());
    device->RemoveSource(sound_.get());
  }
  music_.reset();
  sound_.reset();
  rate_ = 0;
}

Performance* MusicPlayback::PerformanceFor(bool music) { return music ? music_.get() : sound_.get(); }

void MusicPlayback::SetSlotsLocked(Segment* current, Segment* queued) {
  current_ = current;
  queued_ = queued;
}

void MusicPlayback::Forget(Segment* segment) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  if (current_ == segment) current_ = nullptr;
  if (queued_ == segment) queued_ = nullptr;
}

void MusicPlayback::RunNotifications(INotifySink* sink) {
  if (!music_) return;
  for (const PerformanceMessage& message : music_->TakeMessages()) {
    if (message.type == PerformanceMessage::Type::kPerformance &&
        message.option == PerformanceMessage::kMusicAlmostEnded) {
      // The slots are read, emptied and the next segment started under one
      // lock, so that a stop or pause on the main thread comes wholly before
      // or wholly after the chaining.
      std::lock_guard state(AudioContext::Instance().StateLock());
      Segment* next = nullptr;
      // A queued segment wins over looping: the current one repeats only while nothing waits.
      if (current_ && current_->IsLooping() && !queued_) {
        next = current_;
      } else if (current_ && queued_) {
        next = queued_;
      }
      if (next) {
        // Emptied before Play, so that next does not find itself or its predecessor still in the
        // slots.
        current_ = queued_ = nullptr;
        next->Play();
      }
    } else if (message.type == PerformanceMessage::Type::kSegment &&
               message.option == PerformanceMessage::kSegmentStart) {
      if (sink) sink->OnSegmentStart();
    }
  }
}

}  // namespace Audio
