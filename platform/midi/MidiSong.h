#pragma once
// A Standard MIDI file read for playing: the channel messages of all its tracks
// in time order, each with the frame at which it sounds at the synthesiser's
// rate, and its tempo map to turn ticks into frames and back. System-exclusive
// messages are left out (a reset they ask for would reach every song the
// synthesiser plays), and so are meta events other than the tempo.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

class MidiSong {
 public:
  struct Event {
    uint64_t frame = 0;
    uint32_t tick = 0;
    uint8_t status = 0;  // a channel message: 0x80 to 0xEF
    uint8_t data1 = 0;
    uint8_t data2 = 0;
  };

  // At most this many channel messages are kept of one file.
  static constexpr size_t kMaxEvents = size_t{1} << 22;

  // Reads the file for playing at `rate` frames a second; false when it is no
  // Standard MIDI file (MidiSynth::LooksLikeMidi). A track damaged inside keeps
  // the messages before the damage.
  bool Read(std::span<const uint8_t> file, uint32_t rate);
  // Whether Read takes the file, from its chunks alone (its tracks unread).
  static bool IsMidiFile(std::span<const uint8_t> file);

  const std::vector<Event>& Events() const { return events_; }
  // The tick and frame of the song's last event of any kind (its end).
  uint32_t EndTick() const { return endTick_; }
  uint64_t EndFrame() const { return FrameOfTick(endTick_); }
  uint64_t FrameOfTick(uint32_t tick) const;
  uint32_t TickOfFrame(uint64_t frame) const;
  // The index of the first event at or after `tick` (Events().size() when none).
  size_t FirstEventAt(uint32_t tick) const;

 private:
  // Where a tempo starts: its tick, the seconds before it and its seconds per tick.
  struct TempoPoint {
    uint32_t tick = 0;
    double seconds = 0.0;
    double secondsPerTick = 0.0;
  };
  struct TempoChange {
    uint32_t tick;
    uint32_t microsPerQuarter;
  };
  void ReadTrack(std::span<const uint8_t> track, std::vector<TempoChange>& tempos);
  const TempoPoint& PointOfTick(uint32_t tick) const;

  uint32_t rate_ = 0;
  std::vector<Event> events_;
  std::vector<TempoPoint> tempo_;
  uint32_t endTick_ = 0;
};

}  // namespace Platform
