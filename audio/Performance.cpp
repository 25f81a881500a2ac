/*
 * Plays MIDI and sampled segments as voices and adds their sound to an interleaved stereo float
 * mix. Download readies a segment's content, Play turns it into a voice, and Mix advances the
 * voices and erases those that have ended. One synthesiser, created on first need, sounds the MIDI
 * voices, while sampled frames are added directly. Messages gather in a queue under mutex_, and
 * Play and Mix run the callback only after unlocking, so that it can call TakeMessages.
 */
#include "audio/Performance.h"

#include <algorithm>
#include <cmath>

#include "platform/midi/MidiSynth.h"

namespace Audio {

namespace {

constexpr float kFullScale = 32768.0f;

// Turns hundredths of a decibel into an amplitude factor held to 0..1: -600 gives 10^-0.3, about
// 0.5, while -10000 or less is silence.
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

// Needs mutex_ held by the caller. It only queues and raises posted_; Play and Mix lower the flag
// and run the callback once for however many messages were queued.
void Performance::PostLocked(PerformanceMessage::Type type, uint32_t option) {
  if (!notifies_) return;
  messages_.push_back({type, option});
  posted_ = true;
}

// Needs mutex_ held. A new synthesiser knows no collections, so those recorded so far are loaded
// into it; one that fails to load is skipped without failing the call.
bool Performance::EnsureSynthLocked(std::string& error) {
  if (synth_) return true;
  const std::string soundFont = soundFont_.empty() ? Platform::MidiSynth::FindSoundFont() : soundFont_;
  if (soundFont.empty()) {
    error = "no General MIDI SoundFont found (looked at " + Platform::MidiSynth::SoundFontSearchList() + ")";
    return false;
  }
  synth_ = Platform::MidiSynth::Create(soundFont, rate_, reverb_, error);
  if (!synth_) return false;
  synth_->SetGain(gain_ * 0.5f);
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
      // Mix adds sampled frames one for one without resampling, so another rate would change pitch
      // and speed.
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

// Voices point at the content, so they are erased here, and the song stops before it is removed.
// Setting song to -1 makes a second call skip RemoveSong.
void Performance::Unload(SegmentContent& content) {
  std::lock_guard lock(mutex_);
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->content == &content) {
      StopVoiceLocked(*it, Ending::kCut);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  if (content.kind == SegmentContent::Kind::kMidi && synth_ && content.song >= 0) synth_->RemoveSong(content.song);
  content.song = -1;
}

int Performance::AddCollection(const std::string& path, std::string& error) {
  std::lock_guard lock(mutex_);
  const int id = nextCollection_++;
  if (synth_) {
    const int synthId = synth_->LoadInstruments(path, error);
    if (synthId < 0) return -1;
    synthCollections_.emplace_back(id, synthId);
  } else {
    // Checked now with a synthesiser of its own, so that a bad file fails here.
    std::string ignored;
    // Loads the collections recorded earlier; the new one is not in collections_ yet, so it is
    // loaded only once, by the call below.
    if (!EnsureSynthLocked(ignored)) {
      // Without a SoundFont no segment can play; the collection is kept for a later synthesiser.
      collections_.emplace_back(id, path);
      return id;
    }
    const int synthId = synth_->LoadInstruments(path, error);
    if (synthId < 0) return -1;
    synthCollections_.emplace_back(id, synthId);
  }
  collections_.emplace_back(id, path);
  return id;
}

// Callers hold this class's id, not the synthesiser's, so synthCollections_ maps one to the other.
// Erasing from collections_ too keeps a synthesiser created later from loading the file.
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

// Sampled voices need no stopping here, as they fall silent once erased from voices_. A cut
// releases the notes, a natural end lets them ring.
void Performance::StopVoiceLocked(const Voice& voice, Ending ending) {
  if (voice.content->kind != SegmentContent::Kind::kMidi || !synth_) return;
  synth_->StopSong(voice.content->song,
                   ending == Ending::kCut ? Platform::MidiSynth::Notes::kRelease : Platform::MidiSynth::Notes::kLetRing);
}

uint64_t Performance::Play(SegmentContent& content, int64_t start, bool primary) {
  std::function<void()> callback;
  uint64_t state = 0;
  {
    std::lock_guard lock(mutex_);
    // A primary voice replaces the current primary and any voice of the same content; a secondary
    // one replaces only the latter. Cutting comes before StartSong because a song is stopped by
    // its id, which the new voice shares.
    if (primary) {
      for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->primary || it->content == &content) {
          StopVoiceLocked(*it, Ending::kCut);
          it = voices_.erase(it);
        } else {
          ++it;
        }
      }
    } else {
      std::erase_if(voices_, [&](const Voice& v) {
        if (v.content != &content) return false;
        StopVoiceLocked(v, Ending::kCut);
        return true;
      });
    }
    Voice voice;
    voice.content = &content;
    voice.primary = primary;
    if (content.kind == SegmentContent::Kind::kMidi) {
      if (!synth_ || !synth_->StartSong(content.song, static_cast<int>(std::max<int64_t>(start, 0)))) return 0;
    } else if (content.kind == SegmentContent::Kind::kSampled) {
      // A start at or past the end leaves no frames, so the next block mixed ends the voice.
      voice.position = std::clamp<int64_t>(start, 0, static_cast<int64_t>(content.FrameCount()));
    } else {
      return 0;
    }
    voice.state = state = nextState_++;
    voices_.push_back(voice);
    if (primary) PostLocked(PerformanceMessage::Type::kSegment, PerformanceMessage::kSegmentStart);
    if (posted_) {
      posted_ = false;
      callback = callback_;
    }
  }
  if (callback) callback();
  return state;
}

void Performance::Stop(const SegmentContent& content) {
  std::lock_guard lock(mutex_);
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->content == &content) {
      StopVoiceLocked(*it, Ending::kCut);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Performance::IsPlaying(const SegmentContent& content) {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.content == &content; });
}

// Counts ticks for MIDI and frames for sampled content; -1 means the voice is no longer listed.
int64_t Performance::Position(uint64_t state) {
  std::lock_guard lock(mutex_);
  for (const Voice& voice : voices_) {
    if (voice.state != state) continue;
    if (voice.content->kind == SegmentContent::Kind::kMidi) return synth_ ? synth_->SongTick(voice.content->song) : 0;
    return voice.position;
  }
  return -1;
}

void Performance::SetMasterVolume(int32_t hundredthsDb) {
  std::lock_guard lock(mutex_);
  gain_ = DecibelGain(hundredthsDb);
  // The synthesiser's own gain: its General MIDI level is loud at 1.
  if (synth_) synth_->SetGain(gain_ * 0.5f);
}

void Performance::Mix(float* mix, uint32_t frames, uint32_t rate) {
  std::function<void()> callback;
  {
    std::lock_guard lock(mutex_);
    if (voices_.empty() || rate != rate_) return;
    const uint32_t tailLimit = rate_ * kTailMilliseconds / 1000;
    const int64_t almostEnd = static_cast<int64_t>(rate_) * kAlmostEndMilliseconds / 1000;
    bool anyMidi = false;
    for (const Voice& voice : voices_) anyMidi |= voice.content->kind == SegmentContent::Kind::kMidi;
    // The MIDI voices share one synthesiser, so it renders once per call; rendering for each voice
    // would move the songs on several times.
    if (anyMidi && synth_) {
      left_.assign(frames, 0.0f);
      right_.assign(frames, 0.0f);
      synth_->Render(left_.data(), right_.data(), frames);
      for (uint32_t i = 0; i < frames; ++i) {
        mix[2 * i] += left_[i] * kFullScale;
        mix[2 * i + 1] += right_[i] * kFullScale;
      }
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
      Voice& voice = *it;
      bool ended = false;
      if (voice.content->kind == SegmentContent::Kind::kMidi) {
        // A finished song keeps its voice for a tail, so that rendering goes on while the last
        // notes fade. With a limit of 1000 frames and calls of 400, the third call ends it.
        if (!synth_ || !synth_->IsSongPlaying(voice.content->song)) {
          if (!voice.almostEndPosted && voice.primary) {
            PostLocked(PerformanceMessage::Type::kPerformance, PerformanceMessage::kMusicAlmostEnded);
          }
          voice.almostEndPosted = true;
          voice.tailFrames += frames;
          ended = voice.tailFrames >= tailLimit;
        }
      } else {
        const auto& samples = voice.content->frames;
        const int64_t total = static_cast<int64_t>(voice.content->FrameCount());
        // With 1000 frames in all, position 900 and a call for 512, n is 100 and the rest of the
        // mix stays as it was.
        const int64_t n = std::min<int64_t>(frames, total - voice.position);
        const float scale = gain_ * kFullScale;
        for (int64_t i = 0; i < n; ++i) {
          mix[2 * i] += samples[static_cast<size_t>(2 * (voice.position + i))] * scale;
          mix[2 * i + 1] += samples[static_cast<size_t>(2 * (voice.position + i) + 1)] * scale;
        }
        voice.position += n;
        // Tested after the advance, so a segment no longer than almostEnd posts this on its first
        // block, ahead of kSegmentEnd.
        if (!voice.almostEndPosted && voice.primary && total - voice.position <= almostEnd) {
          PostLocked(PerformanceMessage::Type::kPerformance, PerformanceMessage::kMusicAlmostEnded);
          voice.almostEndPosted = true;
        }
        ended = voice.position >= total;
      }
      // Only this natural end posts kSegmentEnd; Stop, Unload and replacement by Play post none.
      if (ended) {
        if (voice.primary) PostLocked(PerformanceMessage::Type::kSegment, PerformanceMessage::kSegmentEnd);
        StopVoiceLocked(voice, Ending::kNatural);
        it = voices_.erase(it);
      } else {
        ++it;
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
