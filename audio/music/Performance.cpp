/*
 * Plays segments as voices, mixing MIDI songs from one shared synthesiser with sampled stereo
 * content. Download prepares content, Play adds a voice or leaves it waiting, and Mix advances the
 * voices, drops the finished ones and starts the waiting one. Voices point to their content
 * without owning it, so Unload or Stop must come before the content is destroyed. mutex_ guards
 * the state, and the methods ending in Locked expect it to be held. Messages gather in messages_,
 * and the callback runs after the mutex is released.
 */
#include "audio/music/Performance.h"

#include <algorithm>
#include <cmath>

#include "platform/midi/MidiSynth.h"

namespace Audio {

namespace {

constexpr float kFullScale = 32768.0f;
// The synthesiser's own gain at full volume: its General MIDI level is loud at 1.
constexpr float kSynthGain = 0.5f;

// Turns hundredths of a decibel into an amplitude factor: -600 gives 10 to the power -0.3, about
// 0.5. From -10000 down it is silence, and values above 0 do not amplify.
float DecibelGain(int32_t hundredthsDb) {
  if (hundredthsDb <= -10000) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

}  // namespace

Performance::Performance(uint32_t rate, bool reverb, bool notifies, std::string soundFont)
    : rate_(rate), reverb_(reverb), notifies_(notifies), soundFont_(std::move(soundFont)) {}

Performance::~Performance() = default;

void Performance::SetMessageCallback(std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  callback_ = std::move(callback);
}

std::deque<PerformanceMessage> Performance::TakeMessages() {
  std::lock_guard lock(mutex_);
  std::deque<PerformanceMessage> taken;
  taken.swap(messages_);
  return taken;
}

void Performance::PostLocked(PerformanceMessage::Type type, uint32_t option) {
  if (!notifies_) return;
  messages_.push_back({type, option});
  posted_ = true;
}

// Makes the synthesiser on first need, then loads the collections recorded before it existed, in
// the order they were added. A collection that fails here is skipped without failing the whole.
bool Performance::EnsureSynthLocked(std::string& error) {
  if (synth_) return true;
  const std::string soundFont = soundFont_.empty() ? Platform::MidiSynth::FindSoundFont() : soundFont_;
  if (soundFont.empty()) {
    error = "no General MIDI SoundFont found (looked at " + Platform::MidiSynth::SoundFontSearchList() + ")";
    return false;
  }
  synth_ = Platform::MidiSynth::Create(soundFont, rate_, reverb_, error);
  if (!synth_) return false;
  synth_->SetGain(gain_ * kSynthGain);
  for (const auto& [id, path] : collections_) {
    std::string ignored;
    const int synthId = synth_->LoadInstruments(path, ignored);
    if (synthId >= 0) synthCollections_.emplace_back(id, synthId);
  }
  return true;
}

bool Performance::Download(SegmentContent& content, std::string& error) {
  std::lock_guard lock(mutex_);
  switch (content.kind) {
    case SegmentContent::Kind::kMidi:
      if (!EnsureSynthLocked(error)) return false;
      content.song = synth_->AddSong(content.midiFile);
      if (content.song < 0) {
        error = "not a Standard MIDI file";
        return false;
      }
      return true;
    case SegmentContent::Kind::kSampled:
      // Nothing resamples later, so the rates have to match.
      if (content.rate != rate_) {
        error = "sampled at another rate than the performance";
        return false;
      }
      return true;
    case SegmentContent::Kind::kNone:
      break;
  }
  error = "nothing to play";
  return false;
}

void Performance::Unload(SegmentContent& content) {
  std::lock_guard lock(mutex_);
  // The voices go first, since cutting them still needs the song that is removed next.
  RemoveLocked(content);
  if (content.kind == SegmentContent::Kind::kMidi && synth_ && content.song >= 0) synth_->RemoveSong(content.song);
  content.song = -1;
}

int Performance::AddCollection(const std::string& path, std::string& error) {
  std::lock_guard lock(mutex_);
  // This id is the performance's own; synthCollections_ pairs it with the synthesiser's id, which
  // exists only once there is a synthesiser.
  const int id = nextCollection_++;
  if (synth_) {
    const int synthId = synth_->LoadInstruments(path, error);
    if (synthId < 0) return -1;
    synthCollections_.emplace_back(id, synthId);
  } else {
    // Checked now with a synthesiser of its own, so that a bad file fails here.
    std::string ignored;
    if (!EnsureSynthLocked(ignored)) {
      // Without a SoundFont no segment can play; the collection is kept for a later synthesiser.
      collections_.emplace_back(id, path);
      return id;
    }
    const int synthId = synth_->LoadInstruments(path, error);
    if (synthId < 0) return -1;
    synthCollections_.emplace_back(id, synthId);
  }
  // Recorded only now, because EnsureSynthLocked above loads whatever is already recorded and
  // would have loaded this file a second time.
  collections_.emplace_back(id, path);
  return id;
}

void Performance::RemoveCollection(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(collections_, [id](const auto& entry) { return entry.first == id; });
  for (auto it = synthCollections_.begin(); it != synthCollections_.end();) {
    if (it->first == id) {
      if (synth_) synth_->UnloadInstruments(it->second);
      it = synthCollections_.erase(it);
    } else {
      ++it;
    }
  }
}

void Performance::CutLocked(const Voice& voice) {
  // A waiting voice has not started its song, and a finishing one may share it with a newer voice
  // that must go on sounding.
  if (voice.content->kind == SegmentContent::Kind::kMidi && synth_ && !voice.finishing && !voice.waiting) {
    synth_->StopSong(voice.content->song, Platform::MidiSynth::Notes::kRelease);
  }
}

void Performance::RemoveLocked(const SegmentContent& content) {
  std::erase_if(voices_, [&](const Voice& voice) {
    if (voice.content != &content) return false;
    CutLocked(voice);
    return true;
  });
}

// Tells whether a new primary segment has to wait. A MIDI song that has played its events and only
// dies away no longer counts.
bool Performance::BusyLocked(const Voice& voice) {
  if (!voice.primary || voice.waiting || voice.finishing) return false;
  if (voice.content->kind == SegmentContent::Kind::kMidi) {
    return synth_ && synth_->GetSongState(voice.content->song) == Platform::MidiSynth::SongState::kPlaying;
  }
  return voice.position < static_cast<int64_t>(voice.content->FrameCount());
}

// voice.position is a song tick for MIDI and a frame for sampled content; a negative start becomes
// 0 in both, and a sampled start past the end is cut to the end.
bool Performance::StartLocked(Voice& voice) {
  voice.waiting = false;
  if (voice.content->kind == SegmentContent::Kind::kMidi) {
    // The song may still be dying away in an older voice: that one only finishes now.
    for (Voice& other : voices_) {
      if (&other != &voice && other.content == voice.content) other.finishing = true;
    }
    return synth_ && synth_->StartSong(voice.content->song, static_cast<int>(std::max<int64_t>(voice.position, 0)));
  }
  voice.position = std::clamp<int64_t>(voice.position, 0, static_cast<int64_t>(voice.content->FrameCount()));
  return true;
}

// Returns an id for Position, or 0 when nothing could start. A primary segment waits while another
// one is busy, with at most one waiting; any other segment starts at once and replaces earlier
// voices of the same content.
uint64_t Performance::Play(SegmentContent& content, int64_t start, bool primary) {
  std::function<void()> callback;
  uint64_t state = 0;
  {
    std::lock_guard lock(mutex_);
    if (content.kind == SegmentContent::Kind::kNone) return 0;
    bool queued = false;
    if (primary) {
      // A newer primary segment takes the place of one already waiting.
      std::erase_if(voices_, [](const Voice& v) { return v.primary && v.waiting; });
      for (Voice& voice : voices_) queued = queued || BusyLocked(voice);
    } else {
      RemoveLocked(content);
    }
    Voice voice;
    voice.content = &content;
    voice.primary = primary;
    voice.position = start;
    voice.state = nextState_++;
    voices_.push_back(voice);
    if (queued) {
      voices_.back().waiting = true;
    } else {
      if (primary) {
        // What sounds of the former primary segment only dies away.
        for (Voice& other : voices_) {
          if (other.primary && other.state != voice.state) {
            other.primary = false;
            other.finishing = true;
          }
        }
      }
      if (!StartLocked(voices_.back())) {
        voices_.pop_back();
        return 0;
      }
      if (primary) PostLocked(PerformanceMessage::Type::kSegment, PerformanceMessage::kSegmentStart);
    }
    state = voice.state;
    if (posted_) {
      posted_ = false;
      callback = callback_;
    }
  }
  // Called without the mutex, because a callback that calls TakeMessages would otherwise lock it a
  // second time.
  if (callback) callback();
  return state;
}

void Performance::Stop(const SegmentContent& content) {
  std::lock_guard lock(mutex_);
  RemoveLocked(content);
}

// A waiting voice counts as playing; one that only dies away does not.
bool Performance::IsPlaying(const SegmentContent& content) {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.content == &content && !v.finishing; });
}

// Gives ticks for a started MIDI song and frames for sampled content. A waiting voice reports its
// start position, and -1 means the voice is gone.
int64_t Performance::Position(uint64_t state) {
  std::lock_guard lock(mutex_);
  for (const Voice& voice : voices_) {
    if (voice.state != state) continue;
    if (voice.content->kind == SegmentContent::Kind::kMidi && !voice.waiting) {
      return synth_ ? synth_->SongTick(voice.content->song) : 0;
    }
    return voice.position;
  }
  return -1;
}

void Performance::SetMasterVolume(int32_t hundredthsDb) {
  std::lock_guard lock(mutex_);
  // Kept even without a synthesiser: EnsureSynthLocked applies it later, and MixSampled reads it
  // for each block.
  gain_ = DecibelGain(hundredthsDb);
  // The synthesiser's own gain: its General MIDI level is loud at 1.
  if (synth_) synth_->SetGain(gain_ * kSynthGain);
}

int64_t Performance::MixSampled(Voice& voice, float* mix, uint32_t frames) {
  const auto& samples = voice.content->frames;
  const int64_t total = static_cast<int64_t>(voice.content->FrameCount());
  // With 1000 frames in all, position 900 and a block of 512, n is 100: the 200 floats from index
  // 1800 are added and position becomes 1000.
  const int64_t n = std::clamp<int64_t>(total - voice.position, 0, frames);
  const float scale = gain_ * kFullScale;
  const size_t first = static_cast<size_t>(2 * voice.position);
  for (size_t i = 0; i < static_cast<size_t>(2 * n); ++i) mix[i] += samples[first + i] * scale;
  voice.position += n;
  return n;
}

void Performance::Mix(float* mix, uint32_t frames, uint32_t rate) {
  std::function<void()> callback;
  {
    std::lock_guard lock(mutex_);
    if (voices_.empty() || rate != rate_) return;
    const uint32_t tailLimit = rate_ * kTailMilliseconds / 1000;
    const int64_t almostEnd = static_cast<int64_t>(rate_) * kAlmostEndMilliseconds / 1000;
    const bool anyMidi = std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) {
      return v.content->kind == SegmentContent::Kind::kMidi && !v.waiting;
    });
    if (anyMidi && synth_) {
      left_.assign(frames, 0.0f);
      right_.assign(frames, 0.0f);
      // One render covers the songs of all MIDI voices, so it runs once per block and before the
      // voices are examined.
      synth_->Render(left_.data(), right_.data(), frames);
      for (uint32_t i = 0; i < frames; ++i) {
        mix[2 * i] += left_[i] * kFullScale;
        mix[2 * i + 1] += right_[i] * kFullScale;
      }
    }
    int64_t primaryEndedAt = -1;  // the frame of this block where the primary segment's events ended
    for (auto it = voices_.begin(); it != voices_.end();) {
      Voice& voice = *it;
      if (voice.waiting) {
        ++it;
        continue;
      }
      bool ended = false;
      if (voice.content->kind == SegmentContent::Kind::kMidi) {
        // A finishing voice does not ask the synthesiser, because its song may have been started
        // again for a newer voice.
        const auto songState = voice.finishing || !synth_ ? Platform::MidiSynth::SongState::kEnding
                                                          : synth_->GetSongState(voice.content->song);
        if (songState != Platform::MidiSynth::SongState::kPlaying) {
          if (voice.primary && !voice.almostEndPosted) {
            PostLocked(PerformanceMessage::Type::kPerformance, PerformanceMessage::kMusicAlmostEnded);
            // The block is already rendered, so the follower of a MIDI song starts at the block's
            // end.
            primaryEndedAt = frames;
          }
          voice.almostEndPosted = true;
          voice.tailFrames += frames;
          // The voice stays while its notes die away, until the song has stopped or the tail limit
          // is reached.
          ended = songState == Platform::MidiSynth::SongState::kStopped || voice.tailFrames >= tailLimit;
        }
      } else {
        const int64_t mixed = MixSampled(voice, mix, frames);
        const int64_t left = static_cast<int64_t>(voice.content->FrameCount()) - voice.position;
        // Posted ahead of the real end, which leaves time to play the next segment into the
        // waiting place.
        if (voice.primary && !voice.almostEndPosted && left <= almostEnd) {
          PostLocked(PerformanceMessage::Type::kPerformance, PerformanceMessage::kMusicAlmostEnded);
          voice.almostEndPosted = true;
        }
        ended = left <= 0;
        // With 100 frames left in a block of 512, mixed is 100 and a waiting sampled segment fills
        // the other 412.
        if (ended && voice.primary) primaryEndedAt = mixed;
      }
      if (ended) {
        if (voice.primary) PostLocked(PerformanceMessage::Type::kSegment, PerformanceMessage::kSegmentEnd);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
    // A primary segment waiting behind the one that ended starts where it ended.
    if (primaryEndedAt >= 0) {
      auto waiting = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.waiting; });
      if (waiting != voices_.end()) {
        for (Voice& other : voices_) {
          if (other.primary && !other.waiting) {
            other.primary = false;
            other.finishing = true;
          }
        }
        Voice& next = *waiting;
        if (StartLocked(next)) {
          PostLocked(PerformanceMessage::Type::kSegment, PerformanceMessage::kSegmentStart);
          const int64_t offset = std::min<int64_t>(primaryEndedAt, frames);
          // A MIDI follower needs no step here; it sounds from the next render on.
          if (next.content->kind == SegmentContent::Kind::kSampled) {
            MixSampled(next, mix + 2 * offset, static_cast<uint32_t>(frames - offset));
          }
        } else {
          voices_.erase(waiting);
        }
      }
    }
    if (posted_) {
      posted_ = false;
      callback = callback_;
    }
  }
  if (callback) callback();
}

}  // namespace Audio
