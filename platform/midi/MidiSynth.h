#pragma once
// A General MIDI synthesiser playing Standard MIDI files with a SoundFont.
// Each play of a song has a sequencer and sixteen MIDI channels of its own, so
// plays never touch each other's notes, programs or controllers: songs, and
// several plays of one song, sound over each other, and stopping, pausing or
// ending one leaves the others as they are. The sequencers are driven by the
// rendering itself (no clock of their own), so that they advance exactly with
// the samples taken from Render. Safe to use from several threads.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace Platform {

class MidiSynth {
 public:
  // Plays sounding at once at most (a play keeps its channels until its notes
  // have died away). Sixteen channels each: the synthesiser handles up to 256,
  // but its 256th reads memory it never set, so the last block stays unused.
  static constexpr int kMaxPlays = 15;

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
  // Removes the song; its plays end at once.
  void RemoveSong(int song);

  // Starts a play of the song at `tick`, with the programs and controllers the
  // song set before it; the play's id, or -1 when there is no such song or
  // every play's channels are taken.
  int StartPlay(int song, int tick);
  // Ends the play: its sequencer stops and its notes are released (they die
  // away over their release time).
  void StopPlay(int play);
  enum class PlayState {
    kStopped,  // no such play, or every event played and its notes have died away
    kPlaying,  // events still to play
    kEnding,   // every event played; notes still sounding
  };
  PlayState GetPlayState(int play);
  // The tick the play has reached (0 for no such play).
  int PlayTick(int play);

  // Whether any note still sounds, released ones dying away included.
  bool IsSounding();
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
