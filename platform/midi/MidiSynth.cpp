#include "platform/midi/MidiSynth.h"

#include "base/ByteReader.h"

#include <fluidsynth.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

namespace Platform {

namespace {

constexpr const char* kSoundFontVariable = "QEL_SOUNDFONT";
constexpr const char* kSystemSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/soundfonts/default.sf2",
};
constexpr uint32_t kHeaderChunk = 0x4D546864;  // "MThd"
constexpr uint32_t kTrackChunk = 0x4D54726B;   // "MTrk"
constexpr uint32_t kHeaderLength = 6;
constexpr int kPolyphony = 64;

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

struct MidiSynth::Impl {
  struct Song {
    std::vector<uint8_t> file;
    fluid_player_t* player = nullptr;
  };

  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  std::map<int, Song> songs;
  int nextSong = 1;

  void DropPlayer(Song& song) {
    if (!song.player) return;
    fluid_player_stop(song.player);
    delete_fluid_player(song.player);
    song.player = nullptr;
  }

  ~Impl() {
    for (auto& [id, song] : songs) DropPlayer(song);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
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

bool MidiSynth::LooksLikeMidi(std::span<const uint8_t> bytes) {
  Qel::ByteReader reader(bytes);
  // The two halves are read one after the other: the operands of | have no order.
  auto big16 = [&reader] {
    const uint16_t high = reader.U8();
    return static_cast<uint16_t>((high << 8) | reader.U8());
  };
  auto big32 = [&reader] { return reader.FourCCBigEndian(); };
  if (reader.FourCCBigEndian() != kHeaderChunk) return false;
  const uint32_t headerLength = big32();
  if (headerLength < kHeaderLength || !reader.Has(headerLength)) return false;
  big16();  // format
  const uint16_t tracks = big16();
  const uint16_t division = big16();
  reader.Skip(headerLength - kHeaderLength);
  if (!reader.Ok() || tracks == 0 || division == 0) return false;
  for (uint16_t i = 0; i < tracks; ++i) {
    if (reader.FourCCBigEndian() != kTrackChunk) return false;
    const uint32_t length = big32();
    if (!reader.Ok() || !reader.Skip(length)) return false;
  }
  return reader.Ok();
}

std::unique_ptr<MidiSynth> MidiSynth::Create(const std::string& soundFont, uint32_t rate, bool reverb,
                                             std::string& error) {
  QuietLibrary();
  if (!IsFile(soundFont)) {
    error = "no SoundFont at \"" + soundFont + "\"";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->settings = new_fluid_settings();
  if (!impl->settings) {
    error = "the synthesiser's settings could not be made";
    return nullptr;
  }
  fluid_settings_setnum(impl->settings, "synth.sample-rate", static_cast<double>(rate));
  fluid_settings_setint(impl->settings, "synth.polyphony", kPolyphony);
  fluid_settings_setint(impl->settings, "synth.reverb.active", reverb ? 1 : 0);
  fluid_settings_setint(impl->settings, "synth.chorus.active", 0);
  fluid_settings_setint(impl->settings, "synth.threadsafe-api", 0);  // guarded here
  fluid_settings_setstr(impl->settings, "player.timing-source", "sample");
  impl->synth = new_fluid_synth(impl->settings);
  if (!impl->synth) {
    error = TakeLibraryError("the synthesiser could not be made");
    return nullptr;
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
  const int id = fluid_synth_sfload(impl_->synth, path.c_str(), 1);
  if (id == FLUID_FAILED) {
    error = TakeLibraryError("not an instrument collection");
    return -1;
  }
  return id;
}

void MidiSynth::UnloadInstruments(int id) {
  std::lock_guard lock(mutex_);
  if (id >= 0) fluid_synth_sfunload(impl_->synth, id, 1);
}

int MidiSynth::AddSong(std::vector<uint8_t> file) {
  if (!LooksLikeMidi(file)) return -1;
  std::lock_guard lock(mutex_);
  const int id = impl_->nextSong++;
  impl_->songs[id].file = std::move(file);
  return id;
}

void MidiSynth::RemoveSong(int song) {
  std::lock_guard lock(mutex_);
  auto it = impl_->songs.find(song);
  if (it == impl_->songs.end()) return;
  impl_->DropPlayer(it->second);
  impl_->songs.erase(it);
}

bool MidiSynth::StartSong(int song, int tick) {
  std::lock_guard lock(mutex_);
  auto it = impl_->songs.find(song);
  if (it == impl_->songs.end()) return false;
  Impl::Song& entry = it->second;
  // A fresh sequencer each time: a finished one does not start over.
  impl_->DropPlayer(entry);
  entry.player = new_fluid_player(impl_->synth);
  if (!entry.player) return false;
  if (fluid_player_add_mem(entry.player, entry.file.data(), entry.file.size()) == FLUID_FAILED ||
      fluid_player_play(entry.player) == FLUID_FAILED) {
    impl_->DropPlayer(entry);
    return false;
  }
  if (tick > 0) fluid_player_seek(entry.player, tick);
  return true;
}

void MidiSynth::StopSong(int song, Notes notes) {
  std::lock_guard lock(mutex_);
  auto it = impl_->songs.find(song);
  if (it == impl_->songs.end() || !it->second.player) return;
  impl_->DropPlayer(it->second);
  if (notes == Notes::kRelease) fluid_synth_all_notes_off(impl_->synth, -1);
}

MidiSynth::SongState MidiSynth::GetSongState(int song) {
  std::lock_guard lock(mutex_);
  auto it = impl_->songs.find(song);
  if (it == impl_->songs.end() || !it->second.player) return SongState::kStopped;
  fluid_player_t* player = it->second.player;
  if (fluid_player_get_status(player) != FLUID_PLAYER_PLAYING) return SongState::kStopped;
  // The sequencer reports playing until its notes have died away; its events
  // are over once it has passed its last tick.
  const int total = fluid_player_get_total_ticks(player);
  if (total > 0 && fluid_player_get_current_tick(player) >= total) return SongState::kEnding;
  return SongState::kPlaying;
}

int MidiSynth::SongTick(int song) {
  std::lock_guard lock(mutex_);
  auto it = impl_->songs.find(song);
  if (it == impl_->songs.end() || !it->second.player) return 0;
  return fluid_player_get_current_tick(it->second.player);
}

void MidiSynth::Render(float* left, float* right, uint32_t frames) {
  std::lock_guard lock(mutex_);
  fluid_synth_write_float(impl_->synth, static_cast<int>(frames), left, 0, 1, right, 0, 1);
}

void MidiSynth::SetGain(float gain) {
  std::lock_guard lock(mutex_);
  fluid_synth_set_gain(impl_->synth, gain);
}

}  // namespace Platform
