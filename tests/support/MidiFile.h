/*
 * Builds the track's bytes first and the two chunks around them afterwards, because the track
 * chunk's header has to state a length that is known only once its last event is written. Each
 * note is a note-on with no wait before it and a note-off after its ticks, so notes never overlap.
 */
#pragma once
// A small Standard MIDI file for tests: format 0, one track of notes played one
// after another on a piano.

#include <cstdint>
#include <vector>

namespace QelTest {

inline std::vector<uint8_t> MakeMidiFile(const std::vector<uint8_t>& notes, uint32_t ticksPerNote = 240,
                                         uint16_t division = 480) {
  std::vector<uint8_t> track;
  // Takes seven bits at a time from the low end, then writes the groups in reverse; the high bit
  // marks that more follow. 240 gives 0x70, then 0x81, and is written as 81 70.
  auto varLength = [&](uint32_t value) {
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = value & 0x7F;
    while (value >>= 7) bytes[n++] = static_cast<uint8_t>(0x80 | (value & 0x7F));
    while (n > 0) track.push_back(bytes[--n]);
  };
  varLength(0);
  track.insert(track.end(), {0xC0, 0x00});  // piano
  for (uint8_t note : notes) {
    varLength(0);
    track.insert(track.end(), {0x90, note, 100});
    varLength(ticksPerNote);
    track.insert(track.end(), {0x80, note, 0});
  }
  varLength(0);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});

  std::vector<uint8_t> file = {'M',
                               'T',
                               'h',
                               'd',
                               0,
                               0,
                               0,
                               6,
                               0,
                               0,
                               0,
                               1,
                               static_cast<uint8_t>(division >> 8),
                               static_cast<uint8_t>(division & 0xFF)};
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  const uint32_t size = static_cast<uint32_t>(track.size());
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(size >> shift));
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace QelTest
