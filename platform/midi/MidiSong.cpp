/*
 * Parses a Standard MIDI file into one list of channel messages sorted by tick, and builds a tempo
 * map that converts between ticks and output frames. Read walks the chunks, ReadTrack appends each
 * track's messages and tempo changes, and once all tracks are in, both lists are sorted, the map
 * is built and each event gets its frame. The lookups then search these sorted lists by halving,
 * so they depend on Read having returned true.
 */
#include "platform/midi/MidiSong.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/ByteReader.h"

namespace Platform {

namespace {

constexpr uint32_t kHeaderChunk = 0x4D546864;  // "MThd"
constexpr uint32_t kTrackChunk = 0x4D54726B;   // "MTrk"
constexpr uint32_t kHeaderLength = 6;
constexpr uint32_t kDefaultMicrosPerQuarter = 500000;  // 120 beats a minute
// Ticks stay within a signed 32-bit integer, so they survive the casts to uint32_t here and to int
// in callers.
constexpr uint64_t kMaxTick = std::numeric_limits<int32_t>::max();
constexpr uint8_t kMetaEvent = 0xFF;
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kMetaEndOfTrack = 0x2F;

uint16_t Big16(Qel::ByteReader& reader) {
  // The two halves are read one after the other: the operands of | have no order.
  const uint16_t high = reader.U8();
  return static_cast<uint16_t>((high << 8) | reader.U8());
}

// A variable-length quantity: seven bits a byte, at most four bytes.
uint32_t VariableLength(Qel::ByteReader& reader) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const uint8_t byte = reader.U8();
    // The bytes 0x81 0x48 give 1, then 1 * 128 + 72 = 200; the clear top bit of 0x48 ends the
    // number.
    value = (value << 7) | (byte & 0x7Fu);
    if (!(byte & 0x80)) return value;
  }
  reader.Fail();
  return 0;
}

// Walks the header chunk and the track chunks it announces, handing each
// track's bytes to `track`; false when the file is no Standard MIDI file.
template <typename Track>
bool ReadChunks(std::span<const uint8_t> file, uint16_t& division, Track track) {
  Qel::ByteReader reader(file);
  if (reader.FourCCBigEndian() != kHeaderChunk) return false;
  const uint32_t headerLength = reader.FourCCBigEndian();
  if (headerLength < kHeaderLength || !reader.Has(headerLength)) return false;
  Big16(reader);  // format: the tracks of every format are read as one song
  const uint16_t tracks = Big16(reader);
  division = Big16(reader);
  // A header longer than six bytes is allowed; the extra bytes are passed over to reach the first
  // track.
  reader.Skip(headerLength - kHeaderLength);
  if (!reader.Ok() || tracks == 0 || division == 0) return false;
  // Time code without ticks a frame.
  if ((division & 0x8000) && (division & 0xFF) == 0) return false;
  for (uint16_t i = 0; i < tracks; ++i) {
    if (reader.FourCCBigEndian() != kTrackChunk) return false;
    const uint32_t length = reader.FourCCBigEndian();
    const std::span<const uint8_t> bytes = reader.Span(length);
    if (!reader.Ok()) return false;
    track(bytes);
  }
  return true;
}

}  // namespace

bool MidiSong::IsMidiFile(std::span<const uint8_t> file) {
  uint16_t division = 0;
  return ReadChunks(file, division, [](std::span<const uint8_t>) {});
}

bool MidiSong::Read(std::span<const uint8_t> file, uint32_t rate) {
  rate_ = rate;
  events_.clear();
  tempo_.clear();
  endTick_ = 0;
  std::vector<TempoChange> tempos;
  uint16_t division = 0;
  if (rate == 0 || !ReadChunks(file, division, [&](std::span<const uint8_t> track) { ReadTrack(track, tempos); })) {
    return false;
  }
  // The sort must be stable: messages on one tick keep their file order, so a program change
  // written before a note still precedes it.
  std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });

  if (division & 0x8000) {
    // Time code: frames a second (29 stands for 29.97) and ticks a frame; no tempo.
    const int framesPerSecond = 256 - (division >> 8);
    const int ticksPerFrame = division & 0xFF;
    const double fps = framesPerSecond == 29 ? 30000.0 / 1001.0 : framesPerSecond;
    // Division 0xE728 gives 256 - 231 = 25 frames a second and 40 ticks a frame, so a tick lasts
    // one millisecond.
    tempo_.push_back({0, 0.0, 1.0 / (fps * ticksPerFrame)});
  } else {
    const auto secondsPerTick = [division](uint32_t micros) { return micros / 1e6 / division; };
    // A point at tick 0 is put in first, so the lookups have a point at or before whatever tick
    // they are given.
    tempo_.push_back({0, 0.0, secondsPerTick(kDefaultMicrosPerQuarter)});
    for (const TempoChange& change : tempos) {
      // A zero tempo would make ticks last no time, and TickOfFrame divides by that length.
      if (change.microsPerQuarter == 0) continue;
      TempoPoint& last = tempo_.back();
      // Of several changes on one tick the last wins, which keeps the ticks of the points strictly
      // rising.
      if (change.tick == last.tick) {
        last.secondsPerTick = secondsPerTick(change.microsPerQuarter);
      } else {
        // Each point stores the time elapsed before it. With 480 ticks a quarter at the default
        // tempo, a change at tick 960 starts at 960 * 500000 / 1e6 / 480 = 1 second.
        tempo_.push_back({change.tick, last.seconds + (change.tick - last.tick) * last.secondsPerTick,
                          secondsPerTick(change.microsPerQuarter)});
      }
    }
  }
  // Frames wait until the map is complete, because a tempo change in one track moves the events of
  // the others.
  for (Event& event : events_) event.frame = FrameOfTick(event.tick);
  return true;
}

// Appends one track's messages with frame 0, to be filled in by Read. Damage ends the track by a
// plain return, so what was read before it stays.
void MidiSong::ReadTrack(std::span<const uint8_t> track, std::vector<TempoChange>& tempos) {
  Qel::ByteReader reader(track);
  uint64_t tick = 0;
  uint8_t running = 0;  // the status a message without one repeats
  while (reader.Has(1)) {
    tick += VariableLength(reader);
    if (!reader.Ok() || tick > kMaxTick) return;
    const uint8_t first = reader.U8();
    if (!reader.Ok()) return;
    // In 90 3C 40 00 3E 40 the second message, after its delta of 0, starts with 3E. Its top bit
    // is clear, so it reuses status 90 and 3E is already its first data byte.
    const uint8_t status = (first & 0x80) ? first : running;
    if (status < 0x80) return;  // data without a status
    if (status < 0xF0) {
      running = status;
      // The mask joins 0xC0 and 0xD0, the kinds with one data byte; reading a second would swallow
      // the next delta time.
      const bool oneByte = (status & 0xE0) == 0xC0;  // program change, channel pressure
      const uint8_t data1 = (first & 0x80) ? reader.U8() : first;
      const uint8_t data2 = oneByte ? 0 : reader.U8();
      if (!reader.Ok() || events_.size() >= kMaxEvents) return;
      events_.push_back({0, static_cast<uint32_t>(tick), status, static_cast<uint8_t>(data1 & 0x7F),
                         static_cast<uint8_t>(data2 & 0x7F)});
    } else if (status == 0xF0 || status == 0xF7) {
      running = 0;
      if (!reader.Skip(VariableLength(reader))) return;
    } else if (status == kMetaEvent) {
      running = 0;
      const uint8_t type = reader.U8();
      const std::span<const uint8_t> data = reader.Span(VariableLength(reader));
      if (!reader.Ok()) return;
      if (type == kMetaTempo && data.size() >= 3) {
        tempos.push_back({static_cast<uint32_t>(tick), (uint32_t{data[0]} << 16) | (uint32_t{data[1]} << 8) | data[2]});
      }
      // Meta events count towards the end too, so an end-of-track mark set after the last note
      // keeps the closing rest.
      endTick_ = std::max(endTick_, static_cast<uint32_t>(tick));
      if (type == kMetaEndOfTrack) return;
      continue;
    } else {
      return;  // real-time and system-common messages have no place in a file
    }
    endTick_ = std::max(endTick_, static_cast<uint32_t>(tick));
  }
}

const MidiSong::TempoPoint& MidiSong::PointOfTick(uint32_t tick) const {
  // The search finds the first point after the tick and steps back one, so a tick on a change
  // already uses the new tempo.
  auto after = std::upper_bound(tempo_.begin(), tempo_.end(), tick,
                                [](uint32_t value, const TempoPoint& point) { return value < point.tick; });
  return *std::prev(after);
}

uint64_t MidiSong::FrameOfTick(uint32_t tick) const {
  if (tempo_.empty()) return 0;
  const TempoPoint& point = PointOfTick(tick);
  const double seconds = point.seconds + (tick - point.tick) * point.secondsPerTick;
  return static_cast<uint64_t>(std::llround(seconds * rate_));
}

uint32_t MidiSong::TickOfFrame(uint64_t frame) const {
  if (tempo_.empty()) return 0;
  const double seconds = static_cast<double>(frame) / rate_;
  auto after = std::upper_bound(tempo_.begin(), tempo_.end(), seconds,
                                [](double value, const TempoPoint& point) { return value < point.seconds; });
  const TempoPoint& point = *std::prev(after);
  const double tick = point.tick + (seconds - point.seconds) / point.secondsPerTick;
  // The small addition offsets rounding: a tick computed as 479.9999999 must give 480, not 479.
  return static_cast<uint32_t>(std::clamp(std::floor(tick + 1e-6), 0.0, static_cast<double>(kMaxTick)));
}

size_t MidiSong::FirstEventAt(uint32_t tick) const {
  auto first = std::lower_bound(events_.begin(), events_.end(), tick,
                                [](const Event& event, uint32_t value) { return event.tick < value; });
  return static_cast<size_t>(first - events_.begin());
}

}  // namespace Platform
