#pragma once
// The library's music performance: it plays segments (MIDI files through a
// General MIDI synthesiser, sampled sound directly) into the sound device's
// mix, like every other sound. One primary segment plays at a time: a primary
// segment played while another still sounds is queued behind it and starts
// where it ends; secondary segments play over it. The music performance posts
// notifications: the segment start, the music-almost-ended point (the primary
// segment's last event has played, or its samples are about to run out) and
// the segment end.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/music/PerformanceMessage.h"
#include "audio/music/SegmentContent.h"
#include "platform/sound/SoundSource.h"

namespace Platform {
class MidiSynth;
class SoundDevice;
}  // namespace Platform

namespace Audio {

class Performance final : public Platform::SoundSource {
 public:
  // Time a MIDI segment's notes are given to die away after its last event.
  static constexpr uint32_t kTailMilliseconds = 500;
  // Sampled segments announce their end this long before it.
  static constexpr uint32_t kAlmostEndMilliseconds = 50;

  // `soundFont`: the General MIDI SoundFont, or empty for the system's own.
  Performance(uint32_t rate, bool reverb, bool notifies, std::string soundFont);
  ~Performance() override;
  Performance(const Performance&) = delete;
  Performance& operator=(const Performance&) = delete;

  // Called (from the mixing thread, without the performance's lock) after a
  // notification was posted.
  void SetMessageCallback(std::function<void()> callback);
  std::deque<PerformanceMessage> TakeMessages();

  // Prepares the content to be played: a MIDI file becomes a song of the
  // synthesiser, made at the first MIDI download. False with `error`.
  bool Download(SegmentContent& content, std::string& error);
  void Unload(SegmentContent& content);
  // Instruments for the synthesiser (kept for one made later); the id, or -1.
  int AddCollection(const std::string& path, std::string& error);
  void RemoveCollection(int id);

  // Plays the content from `start` (MIDI ticks or frames). A primary play
  // replaces the primary segment playing. The play's state id, 0 on failure.
  uint64_t Play(SegmentContent& content, int64_t start, bool primary);
  void Stop(const SegmentContent& content);
  bool IsPlaying(const SegmentContent& content);
  // Where a play is now (MIDI ticks or frames); -1 once it ended.
  int64_t Position(uint64_t state);
  void SetMasterVolume(int32_t hundredthsDb);

  void Mix(float* mix, uint32_t frames, uint32_t rate) override;

 private:
  struct Voice {
    SegmentContent* content = nullptr;
    uint64_t state = 0;
    bool primary = false;
    bool waiting = false;    // a primary segment queued behind the one sounding
    bool finishing = false;  // MIDI notes dying away after another took over the song
    int64_t position = 0;    // frames of sampled content; the start of a waiting one
    bool almostEndPosted = false;
    uint32_t tailFrames = 0;  // MIDI: frames rendered after the last event
  };
  void PostLocked(PerformanceMessage::Type type, uint32_t option);
  // Stops the song of a MIDI voice, releasing its notes.
  void CutLocked(const Voice& voice);
  // Removes every voice of the content (cut).
  void RemoveLocked(const SegmentContent& content);
  // Whether the voice is the primary segment still sounding its events.
  bool BusyLocked(const Voice& voice);
  // Starts a voice now: its song at its position, or its samples from it.
  bool StartLocked(Voice& voice);
  // Mixes sampled frames of the voice into `mix`; returns how many.
  int64_t MixSampled(Voice& voice, float* mix, uint32_t frames);
  bool EnsureSynthLocked(std::string& error);

  const uint32_t rate_;
  const bool reverb_;
  const bool notifies_;
  const std::string soundFont_;
  std::mutex mutex_;
  std::unique_ptr<Platform::MidiSynth> synth_;
  std::vector<std::pair<int, std::string>> collections_;  // our id, path
  std::vector<std::pair<int, int>> synthCollections_;     // our id, the synthesiser's id
  int nextCollection_ = 1;
  std::vector<Voice> voices_;
  uint64_t nextState_ = 1;
  float gain_ = 1.0f;
  std::vector<float> left_;
  std::vector<float> right_;
  std::deque<PerformanceMessage> messages_;
  bool posted_ = false;
  std::function<void()> callback_;
};

}  // namespace Audio
