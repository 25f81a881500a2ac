#pragma once
// A General MIDI synthesiser rendering Standard MIDI files with a SoundFont.
// Each song is one MIDI file with its own sequencer, driven by the rendering
// itself (no clock of its own), so that it advances exactly with the samples
// taken from Render. Safe to use from several threads.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Platform {

class MidiSynth {
 public:
  // The General MIDI SoundFont to use: the file named by QEL_SOUNDFONT when it
  // is one, else the first that exists of the usual system ones. Empty when
  // there is none.
  static std::string FindSoundFont();
  // Where FindSoundFont looks, for messages.
  static std::string SoundFontSearchList();
  // A Standard MIDI file: a whole header chunk and as many whole track chunks
  // as it announces.
  static bool LooksLikeMidi(std::span<const uint8_t> bytes);

  // A synthesiser rendering stereo at `rate` Hz with the SoundFont; null with
  // `error` set when it cannot be made or the SoundFont cannot be read.
  static std::unique_ptr<MidiSynth> Create(const std::string& soundFont, uint32_t rate, bool reverb,
                                           std::string& error);
  ~MidiSynth();
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  // More instruments (a SoundFont, or a DLS collection when the library reads
  // them), stacked over the General MIDI set. The id, or -1 with `error` set.
  int LoadInstruments(const std::string& path, std::string& error);
  void UnloadInstruments(int id);

  // A song from the bytes of a MIDI file; -1 when they are not one.
  int AddSong(std::vector<uint8_t> file);
  void RemoveSong(int song);
  // Starts (or restarts) the song at `tick`.
  bool StartSong(int song, int tick);
  enum class Notes { kRelease, kLetRing };
  // Stops the song's sequencer; with kRelease every sounding note is released
  // too, with kLetRing notes already played die away by themselves.
  void StopSong(int song, Notes notes);
  enum class SongState {
    kStopped,  // not started, stopped, or its last notes have died away
    kPlaying,  // events still to play
    kEnding,   // every event played; notes still dying away
  };
  SongState GetSongState(int song);
  int SongTick(int song);

  // Renders `frames` stereo frames into the two channel arrays (replacing them).
  void Render(float* left, float* right, uint32_t frames);
  void SetGain(float gain);

 private:
  struct Impl;
  explicit MidiSynth(std::unique_ptr<Impl> impl);

  std::mutex mutex_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
