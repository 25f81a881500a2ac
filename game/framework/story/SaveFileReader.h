#pragma once
// Reads the little-endian records of the player's files on the bounded
// Qel::ByteReader, as the game's loader always has: each value starts at 0
// and takes the bytes the file still holds, so a short file gives its present
// values as written and zeros for the rest. A value outside what the game
// writes is kept as written (rooms read their records as they are), except a
// node id that names no room: the game could not show it, so the field keeps
// the value it held (the caller loads into new-game values). Each such case,
// and the end of a short file, is kept as a note naming the record and field.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/ByteReader.h"

class SaveFileReader {
 public:
  explicit SaveFileReader(std::span<const uint8_t> bytes) : reader_(bytes) {}

  // The record whose fields follow (named in notes).
  void SetRecord(const char* name) { record_ = name ? name : ""; }

  // Any value.
  int32_t ReadInt(const char* name);
  // A value the game writes in [lowest, highest]; another is kept, noted.
  int32_t ReadInt(const char* name, int32_t lowest, int32_t highest);
  // Any byte.
  uint8_t ReadByte(const char* name);
  // A byte the game writes as 0 or 1; another is kept, noted.
  uint8_t ReadFlag(const char* name);
  // An id of the node table; for an id that names no room `current` is
  // returned instead, noted.
  int32_t ReadNodeId(const char* name, int32_t current);

  // What the reader met that the game would not have written, in file order.
  const std::vector<std::string>& GetNotes() const { return notes_; }
  // The file ended before the last value asked for: the field it ended in
  // (empty while nothing was missing).
  bool IsShort() const { return !firstMissing_.empty(); }
  const std::string& GetFirstMissing() const { return firstMissing_; }
  size_t Position() const { return reader_.Position(); }
  bool AtEnd() const { return reader_.AtEnd(); }

  // The bytes of a file in the working folder, at most `limit + 1` of them,
  // so a caller sees that a file is longer than it accepts without reading
  // all of it; nothing when the file does not open.
  static std::optional<std::vector<uint8_t>> ReadFile(const std::string& fileName, size_t limit);

 private:
  // `width` bytes little-endian from the position on, the missing high bytes
  // 0; the reader ends up at the end of the file when it was short.
  uint32_t Take(const char* name, size_t width);
  std::string FieldName(const char* name) const;
  void Note(const std::string& text) { notes_.push_back(text); }

  Qel::ByteReader reader_;
  std::string record_;
  std::string firstMissing_;
  std::vector<std::string> notes_;
};
