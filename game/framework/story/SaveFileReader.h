#pragma once
// Reads the little-endian records of the player's files on the bounded
// Qel::ByteReader, checking each value as it goes: a field read past the end
// or outside its range fails the reader, and every read after that gives 0.
// The first failure is kept as a sentence naming the record and the field, so
// the caller can tell why a file was refused.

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

  // The record whose fields follow (named in failures).
  void SetRecord(const char* name) { record_ = name ? name : ""; }

  // Any value.
  int32_t ReadInt(const char* name);
  // A value in [lowest, highest].
  int32_t ReadInt(const char* name, int32_t lowest, int32_t highest);
  // Any byte.
  uint8_t ReadByte(const char* name);
  // 0 or 1.
  uint8_t ReadFlag(const char* name);
  // An id of the node table.
  int32_t ReadNodeId(const char* name);

  // Fails the reader with a reason (the first one is kept).
  void Fail(const std::string& reason);
  bool Ok() const { return reader_.Ok() && error_.empty(); }
  const std::string& GetError() const { return error_; }
  size_t Position() const { return reader_.Position(); }
  bool AtEnd() const { return reader_.AtEnd(); }

  // The bytes of a file in the working folder, at most `limit + 1` of them,
  // so a caller sees that a file is longer than it accepts without reading
  // all of it; nothing when the file does not open.
  static std::optional<std::vector<uint8_t>> ReadFile(const std::string& fileName, size_t limit);

 private:
  bool Take(const char* name, size_t width);
  std::string FieldName(const char* name) const;

  Qel::ByteReader reader_;
  std::string record_;
  std::string error_;
};
