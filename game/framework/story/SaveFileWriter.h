#pragma once
// Writes the little-endian records of the player's files (the save games and
// "replay.sav"): ints as 4 bytes, bytes as 1 byte, in the order written. It
// also keeps each field's name and value, so the data tool can show a file
// field by field.
//
// Commit puts the bytes on disk so that a failure never costs the file that
// was there before: they go to a temporary file beside it, which is flushed
// to the disk and then renamed over the old one in one step.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/ByteWriter.h"

class SaveFileWriter {
 public:
  struct Field {
    const char* name;  // null for a field written without one
    int32_t value;
    int width;  // 1 or 4 bytes
  };

  void WriteInt(int32_t value, const char* name = nullptr);
  void WriteByte(uint8_t value, const char* name = nullptr);

  const std::vector<uint8_t>& GetBytes() const { return bytes_.Data(); }
  const std::vector<Field>& GetFields() const { return fields_; }

  // Writes the bytes to `fileName` (a game path, relative to the working
  // folder) through "<fileName>.tmp"; false when any step failed, in which
  // case the old file is untouched and the temporary file removed.
  bool Commit(const std::string& fileName) const;
  static bool CommitBytes(const std::string& fileName, std::span<const uint8_t> bytes);

  // A file (not a folder) is at `fileName`.
  static bool IsFile(const std::string& fileName);
  // Renames the file at `fileName` to the first free one of "<fileName>.bad",
  // "<fileName>.bad2" ... ".bad<kKeptAsideCopies>"; that name, or "" when
  // none is free or the rename failed.
  static std::string KeepAside(const std::string& fileName);
  static constexpr int kKeptAsideCopies = 9;

 private:
  Qel::ByteWriter bytes_;
  std::vector<Field> fields_;
};
