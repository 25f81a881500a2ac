#pragma once
// A Standard MIDI file for tests, written event by event: format 0, one track.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace QelTest {

class MidiTrack {
 public:
  // An event after `delta` ticks.
  MidiTrack& At(uint32_t delta, std::initializer_list<uint8_t> event) {
    VariableLength(delta);
    bytes_.insert(bytes_.end(), event);
    return *this;
  }
  MidiTrack& Program(uint32_t delta, uint8_t channel, uint8_t program) {
    return At(delta, {uint8_t(0xC0 | channel), program});
  }
  MidiTrack& Controller(uint32_t delta, uint8_t channel, uint8_t controller, uint8_t value) {
    return At(delta, {uint8_t(0xB0 | channel), controller, value});
  }
  MidiTrack& NoteOn(uint32_t delta, uint8_t channel, uint8_t note, uint8_t velocity = 100) {
    return At(delta, {uint8_t(0x90 | channel), note, velocity});
  }
  MidiTrack& NoteOff(uint32_t delta, uint8_t channel, uint8_t note) {
    return At(delta, {uint8_t(0x80 | channel), note, 0});
  }
  // The tempo in microseconds a quarter note.
  MidiTrack& Tempo(uint32_t delta, uint32_t micros) {
    return At(delta, {0xFF, 0x51, 0x03, uint8_t(micros >> 16), uint8_t(micros >> 8), uint8_t(micros)});
  }
  MidiTrack& End(uint32_t delta = 0) { return At(delta, {0xFF, 0x2F, 0x00}); }

  // The whole file: the header, then this track as it stands.
  std::vector<uint8_t> File(uint16_t division = 480) const {
    std::vector<uint8_t> file = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, uint8_t(division >> 8), uint8_t(division & 0xFF)};
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    const uint32_t size = static_cast<uint32_t>(bytes_.size());
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(size >> shift));
    file.insert(file.end(), bytes_.begin(), bytes_.end());
    return file;
  }

 private:
  void VariableLength(uint32_t value) {
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = value & 0x7F;
    while (value >>= 7) bytes[n++] = static_cast<uint8_t>(0x80 | (value & 0x7F));
    while (n > 0) bytes_.push_back(bytes[--n]);
  }

  std::vector<uint8_t> bytes_;
};

}  // namespace QelTest
