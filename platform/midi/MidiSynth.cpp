/*
 * Plays several MIDI songs at once through a single FluidSynth synthesiser by giving each play its
 * own block of sixteen channels. AddSong parses a file, StartPlay claims a block and brings it to
 * the state the song has at the start tick, and Render sends due events and produces samples
 * between them. StopPlay and RemoveSong give the block back. The songs, plays and synthesiser are
 * shared by the callers' threads, so the public methods that use them hold mutex_ throughout.
 */
#include "platform/midi/MidiSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/midi/MidiSong.h"

namespace Platform {

namespace {

constexpr const char* kSoundFontVariable = "QEL_SOUNDFONT";
// Tried from the top; the first that exists is used.
constexpr const char* kSystemSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/soundfonts/default.sf2",
};
// Voices sounding at once, over all plays.
constexpr int kPolyphony = 256;
constexpr int kChannelsPerPlay = 16;
constexpr int kDrumChannel = 9;
// Controllers that select or set parameters, or act on the channel at once:
// a channel given to a new play does not have them replayed.
constexpr bool IsParameterOrModeController(int controller) {
  // 6 and 38 enter data, 96 to 101 step or select parameters, and 120 upwards are channel mode
  // messages. Sending 120 or 123 in a reset would act at once instead of storing a value.
  return controller == 6 || controller == 38 || (controller >= 96 && controller <= 101) || controller >= 120;
}
constexpr int kSustain = 64;
constexpr int kSostenuto = 66;
constexpr int kRegisteredLow = 100;
constexpr int kRegisteredHigh = 101;
constexpr int kCentredPitchBend = 8192;
constexpr int kDefaultBendRange = 2;
constexpr int kDrumBank = 128;

// The library's log function serves the whole process, so the kept message has a lock of its own,
// apart from each synthesiser's mutex_.
std::mutex logMutex;
std::string lastLibraryError;

// The library's own messages: errors are kept for the caller's message; the
// rest is not wanted on the console.
void KeepError(int, const char* message, void*) {
  std::lock_guard lock(logMutex);
  lastLibraryError = message ? message : "";
}

void QuietLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    fluid_set_log_function(FLUID_PANIC, KeepError, nullptr);
    fluid_set_log_function(FLUID_ERR, KeepError, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  });
}

// Clearing the message keeps an old error from being reported for a later failure.
std::string TakeLibraryError(const char* fallback) {
  std::lock_guard lock(logMutex);
  std::string message = lastLibraryError.empty() ? fallback : lastLibraryError;
  lastLibraryError.clear();
  return message;
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

// Holds the synthesiser and the tables of songs and plays. Its methods take no lock; the callers
// hold mutex_. Two rules tie the tables together: a play's song stays in songs as long as the play
// exists, and owners names the play in its block until EndPlay clears it.
struct MidiSynth::Impl {
  struct Play {
    int song = 0;
    int block = 0;       // its channels: block * 16 to block * 16 + 15
    uint64_t frame = 0;  // where the play is in its song
    size_t next = 0;     // the next event to send
  };

  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  uint32_t rate = 0;
  std::map<int, MidiSong> songs;
  int nextSong = 1;
  std::map<int, Play> plays;
  int nextPlay = 1;
  std::array<int, kMaxPlays> owners{};      // the play each block of channels belongs to; 0 free
  std::array<int, 128> startControllers{};  // a channel's controllers as the synthesiser starts it
  // Scratch space for BlockSounds, kept here so that repeated queries reuse its memory.
  std::vector<fluid_voice_t*> voices;

  ~Impl() {
    // The synthesiser was made from the settings and still refers to them, so it goes first.
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }

  static int FirstChannel(int block) { return block * kChannelsPerPlay; }

  void Send(int block, const MidiSong::Event& event) {
    // The low four bits are the song's own channel: channel 9 in block 2 becomes 2 * 16 + 9 = 41.
    const int channel = FirstChannel(block) + (event.status & 0x0F);
    switch (event.status & 0xF0) {
      case 0x80:
        fluid_synth_noteoff(synth, channel, event.data1);
        break;
      case 0x90:
        // In MIDI a note-on with velocity 0 means note-off.
        if (event.data2 == 0) {
          fluid_synth_noteoff(synth, channel, event.data1);
        } else {
          fluid_synth_noteon(synth, channel, event.data1, event.data2);
        }
        break;
      case 0xA0:
        fluid_synth_key_pressure(synth, channel, event.data1, event.data2);
        break;
      case 0xB0:
        fluid_synth_cc(synth, channel, event.data1, event.data2);
        break;
      case 0xC0:
        fluid_synth_program_change(synth, channel, event.data1);
        break;
      case 0xD0:
        fluid_synth_channel_pressure(synth, channel, event.data1);
        break;
      case 0xE0:
        // Two seven-bit halves, low one first: 0 and 64 give 64 * 128 = 8192, the centre.
        fluid_synth_pitch_bend(synth, channel, event.data1 | (event.data2 << 7));
        break;
      default:
        break;
    }
  }

  // Gives a block's channels to a new play: silent, as the synthesiser starts
  // its channels (the tenth of the sixteen the drums).
  void ResetBlock(int block) {
    for (int i = 0; i < kChannelsPerPlay; ++i) {
      const int channel = FirstChannel(block) + i;
      const bool drums = i == kDrumChannel;
      // A free block may still carry the fading notes of its last play; they are cut before the
      // controllers change under them.
      fluid_synth_all_sounds_off(synth, channel);
      // The type is set for each block because the drums of block 1, for example, sit on channel
      // 25.
      fluid_synth_set_channel_type(synth, channel, drums ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
      for (int controller = 0; controller < 128; ++controller) {
        if (!IsParameterOrModeController(controller)) {
          fluid_synth_cc(synth, channel, controller, startControllers[controller]);
        }
      }
      // With 127 in both halves, a data entry in the new song that selects no parameter first
      // changes nothing.
      fluid_synth_cc(synth, channel, kRegisteredHigh, 127);  // no parameter selected
      fluid_synth_cc(synth, channel, kRegisteredLow, 127);
      fluid_synth_pitch_bend(synth, channel, kCentredPitchBend);
      fluid_synth_pitch_wheel_sens(synth, channel, kDefaultBendRange);
      fluid_synth_channel_pressure(synth, channel, 0);
      // The bank comes before the program: a bank choice takes effect at the next program change.
      fluid_synth_bank_select(synth, channel, drums ? kDrumBank : 0);
      fluid_synth_program_change(synth, channel, 0);
    }
  }

  // Releases the notes of a block's channels (the pedals let go first).
  void ReleaseBlock(int block) {
    for (int i = 0; i < kChannelsPerPlay; ++i) {
      const int channel = FirstChannel(block) + i;
      // A note released while a pedal is down would go on sounding, with nobody left to lift the
      // pedal.
      fluid_synth_cc(synth, channel, kSustain, 0);
      fluid_synth_cc(synth, channel, kSostenuto, 0);
      fluid_synth_all_notes_off(synth, channel);
    }
  }

  // Cuts the notes at once, without the release phase that ReleaseBlock leaves them.
  void SilenceBlock(int block) {
    for (int i = 0; i < kChannelsPerPlay; ++i) fluid_synth_all_sounds_off(synth, FirstChannel(block) + i);
  }

  bool BlockSounds(int block) {
    // The list is cleared first, since the library fills just as many entries as there are voices;
    // the rest stay null and are skipped below.
    voices.assign(kPolyphony, nullptr);
    fluid_synth_get_voicelist(synth, voices.data(), kPolyphony, -1);
    const int first = FirstChannel(block);
    return std::any_of(voices.begin(), voices.end(), [first](fluid_voice_t* voice) {
      if (!voice) return false;
      const int channel = fluid_voice_get_channel(voice);
      return channel >= first && channel < first + kChannelsPerPlay;
    });
  }

  // A block no play owns, one whose notes have died away first.
  int FreeBlock() {
    // Remembers the lowest unowned block that still sounds, used when no quiet one is left; its
    // fading notes are then cut by ResetBlock. The result stays -1 when plays own all the blocks.
    int fallback = -1;
    for (int block = 0; block < kMaxPlays; ++block) {
      if (owners[block] != 0) continue;
      if (!BlockSounds(block)) return block;
      if (fallback < 0) fallback = block;
    }
    return fallback;
  }

  // With release the notes fade out naturally, otherwise they stop at once. The block is read
  // before the erase, after which the iterator is no longer valid.
  void EndPlay(std::map<int, Play>::iterator play, bool release) {
    if (release) {
      ReleaseBlock(play->second.block);
    } else {
      SilenceBlock(play->second.block);
    }
    owners[play->second.block] = 0;
    plays.erase(play);
  }
};

MidiSynth::MidiSynth(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MidiSynth::~MidiSynth() = default;

std::string MidiSynth::FindSoundFont() {
  // A variable naming no file (a SoundFont moved away, a typing mistake) does not
  // stop the search: the system's SoundFonts still give the music its instruments.
  if (const char* chosen = std::getenv(kSoundFontVariable); chosen && IsFile(chosen)) return chosen;
  for (const char* path : kSystemSoundFonts) {
    if (IsFile(path)) return path;
  }
  return {};
}

std::string MidiSynth::SoundFontSearchList() {
  std::string list = std::string("$") + kSoundFontVariable;
  for (const char* path : kSystemSoundFonts) list += std::string(", ") + path;
  return list;
}

bool MidiSynth::LooksLikeMidi(std::span<const uint8_t> bytes) { return MidiSong::IsMidiFile(bytes); }

std::unique_ptr<MidiSynth> MidiSynth::Create(const std::string& soundFont, uint32_t rate, bool reverb,
                                             std::string& error) {
  // Comes before the first library call, so that errors raised while building are already caught.
  QuietLibrary();
  if (!IsFile(soundFont)) {
    error = "no SoundFont at \"" + soundFont + "\"";
    return nullptr;
  }
  // Owned from the start, so the early returns below free whatever has been built.
  auto impl = std::make_unique<Impl>();
  impl->settings = new_fluid_settings();
  if (!impl->settings) {
    error = "the synthesiser's settings could not be made";
    return nullptr;
  }
  // The settings go in before the synthesiser is made, because it takes its channel count and
  // other fixed values from them at creation.
  fluid_settings_setnum(impl->settings, "synth.sample-rate", static_cast<double>(rate));
  fluid_settings_setint(impl->settings, "synth.polyphony", kPolyphony);
  fluid_settings_setint(impl->settings, "synth.reverb.active", reverb ? 1 : 0);
  fluid_settings_setint(impl->settings, "synth.chorus.active", 0);
  // With the library's own locking off, a new method that touches the synthesiser must take mutex_
  // too.
  fluid_settings_setint(impl->settings, "synth.threadsafe-api", 0);  // guarded here
  fluid_settings_setint(impl->settings, "synth.midi-channels", kMaxPlays * kChannelsPerPlay);
  impl->synth = new_fluid_synth(impl->settings);
  if (!impl->synth) {
    error = TakeLibraryError("the synthesiser could not be made");
    return nullptr;
  }
  impl->rate = rate;
  for (int controller = 0; controller < 128; ++controller) {
    // Channel 0 is read while still untouched; ResetBlock writes these values back to the channels
    // it hands out.
    fluid_synth_get_cc(impl->synth, 0, controller, &impl->startControllers[controller]);
  }
  if (fluid_synth_sfload(impl->synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    error = TakeLibraryError("the SoundFont could not be read");
    return nullptr;
  }
  return std::unique_ptr<MidiSynth>(new MidiSynth(std::move(impl)));
}

int MidiSynth::LoadInstruments(const std::string& path, std::string& error) {
  std::lock_guard lock(mutex_);
  if (!IsFile(path)) {
    error = "no file at \"" + path + "\"";
    return -1;
  }
  // The last argument makes the channels choose their presets again, so songs already playing can
  // take up the new instruments.
  const int id = fluid_synth_sfload(impl_->synth, path.c_str(), 1);
  if (id == FLUID_FAILED) {
    error = TakeLibraryError("not an instrument collection");
    return -1;
  }
  return id;
}

void MidiSynth::UnloadInstruments(int id) {
  std::lock_guard lock(mutex_);
  // A negative id, as a failed LoadInstruments returns, is ignored.
  if (id >= 0) fluid_synth_sfunload(impl_->synth, id, 1);
}

int MidiSynth::AddSong(std::vector<uint8_t> file) {
  std::lock_guard lock(mutex_);
  MidiSong song;
  // Event frames are computed for this synthesiser's rate, so the parsed song fits no other rate.
  if (!song.Read(file, impl_->rate)) return -1;
  // Ids count up from 1 and are not handed out again after removal, so an old id does not reach a
  // newer song.
  const int id = impl_->nextSong++;
  impl_->songs.emplace(id, std::move(song));
  return id;
}

void MidiSynth::RemoveSong(int song) {
  std::lock_guard lock(mutex_);
  for (auto play = impl_->plays.begin(); play != impl_->plays.end();) {
    // The next position is taken first, because EndPlay erases the current one.
    auto next = std::next(play);
    if (play->second.song == song) impl_->EndPlay(play, false);
    play = next;
  }
  // The song goes last: Render looks up each play's song with at(), which throws when it is gone.
  impl_->songs.erase(song);
}

int MidiSynth::StartPlay(int song, int tick) {
  std::lock_guard lock(mutex_);
  auto found = impl_->songs.find(song);
  if (found == impl_->songs.end()) return -1;
  const int block = impl_->FreeBlock();
  if (block < 0) return -1;
  const MidiSong& midi = found->second;
  impl_->ResetBlock(block);
  Impl::Play play;
  play.song = song;
  play.block = block;
  // A negative start tick counts as 0.
  const uint32_t start = static_cast<uint32_t>(std::max(tick, 0));
  play.frame = midi.FrameOfTick(start);
  play.next = midi.FirstEventAt(start);
  // What the song set up before the start: programs, controllers, bends.
  for (size_t i = 0; i < play.next; ++i) {
    const uint8_t kind = midi.Events()[i].status & 0xF0;
    // Notes and key pressure are left out, as those notes would sound all at once. Starting at
    // tick 960, a program change at 0 is sent but a note at 480 is not; starting at tick 0 replays
    // nothing.
    if (kind != 0x80 && kind != 0x90 && kind != 0xA0) impl_->Send(block, midi.Events()[i]);
  }
  const int id = impl_->nextPlay++;
  impl_->owners[block] = id;
  impl_->plays.emplace(id, play);
  return id;
}

void MidiSynth::StopPlay(int play) {
  std::lock_guard lock(mutex_);
  auto found = impl_->plays.find(play);
  // The play is forgotten at once while its notes fade, so GetPlayState reports it stopped
  // although IsSounding may still be true.
  if (found != impl_->plays.end()) impl_->EndPlay(found, true);
}

MidiSynth::PlayState MidiSynth::GetPlayState(int play) {
  std::lock_guard lock(mutex_);
  auto found = impl_->plays.find(play);
  if (found == impl_->plays.end()) return PlayState::kStopped;
  const Impl::Play& state = found->second;
  const MidiSong& song = impl_->songs.at(state.song);
  // Both tests are needed: a closing rest lasts beyond the final message, and the end frame can be
  // reached before the events due on it are sent. A play past its end keeps its block until
  // StopPlay or RemoveSong.
  if (state.next < song.Events().size() || state.frame < song.EndFrame()) return PlayState::kPlaying;
  return impl_->BlockSounds(state.block) ? PlayState::kEnding : PlayState::kStopped;
}

int MidiSynth::PlayTick(int play) {
  std::lock_guard lock(mutex_);
  auto found = impl_->plays.find(play);
  if (found == impl_->plays.end()) return 0;
  const MidiSong& song = impl_->songs.at(found->second.song);
  // The frame keeps growing after the song has ended, so the tick is held at the song's end.
  return static_cast<int>(std::min(song.TickOfFrame(found->second.frame), song.EndTick()));
}

bool MidiSynth::IsSounding() {
  std::lock_guard lock(mutex_);
  return fluid_synth_get_active_voice_count(impl_->synth) > 0;
}

void MidiSynth::Render(float* left, float* right, uint32_t frames) {
  std::lock_guard lock(mutex_);
  for (uint32_t done = 0; done < frames;) {
    // What is due is sent, then the synthesiser renders up to the next event
    // of any play.
    uint64_t step = frames - done;
    for (auto& [id, play] : impl_->plays) {
      const std::vector<MidiSong::Event>& events = impl_->songs.at(play.song).Events();
      // Once this loop is done the next event lies strictly ahead, so the step is at least one
      // frame and the outer loop moves on.
      while (play.next < events.size() && events[play.next].frame <= play.frame) {
        impl_->Send(play.block, events[play.next++]);
      }
      // With 512 frames wanted, a play at frame 1000 and its next event at 1100, the step is 100.
      // The next round sends that event and renders the other 412, unless something else falls
      // due.
      if (play.next < events.size()) step = std::min(step, events[play.next].frame - play.frame);
    }
    // The plays advance in a second pass, because the shortest step is not known until all of them
    // have been looked at.
    for (auto& [id, play] : impl_->plays) play.frame += step;
    fluid_synth_write_float(impl_->synth, static_cast<int>(step), left + done, 0, 1, right + done, 0, 1);
    done += static_cast<uint32_t>(step);
  }
}

void MidiSynth::SetGain(float gain) {
  std::lock_guard lock(mutex_);
  fluid_synth_set_gain(impl_->synth, gain);
}

}  // namespace Platform
