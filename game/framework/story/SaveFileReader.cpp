/*
 * Reads a player's file strictly front to back, so callers must ask for fields in the order they
 * were written. The typed reads all draw their bytes through Take, which tolerates an early end of
 * the data, and the ranged ones then test the result and add a note. ReadFile uses none of that
 * state: it fetches the bytes a reader is later built on.
 */
#include "game/framework/story/SaveFileReader.h"

#include <algorithm>

#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/IFile.h"
#include "QelSDK/src/streams/IFileSpec.h"
#include "game/framework/story/NodeNames.h"

std::string SaveFileReader::FieldName(const char* name) const {
  std::string text = record_;
  if (!text.empty()) text += '.';
  return text + (name ? name : "?");
}

// Only the first short read is remembered, since the reads after it come up short too. With just
// the bytes 34 12 left, a 4-byte read gives 0x1234 and the next one 0.
uint32_t SaveFileReader::Take(const char* name, size_t width) {
  const size_t present = std::min(width, reader_.Remaining());
  if (present < width && firstMissing_.empty()) firstMissing_ = FieldName(name);
  uint32_t value = 0;
  for (size_t i = 0; i < present; ++i) value |= static_cast<uint32_t>(reader_.U8()) << (8 * i);
  return value;
}

int32_t SaveFileReader::ReadInt(const char* name) { return static_cast<int32_t>(Take(name, 4)); }

int32_t SaveFileReader::ReadInt(const char* name, int32_t lowest, int32_t highest) {
  const int32_t value = ReadInt(name);
  if (value < lowest || value > highest) {
    Note(FieldName(name) + " is " + std::to_string(value) + ", outside " + std::to_string(lowest) + ".." +
         std::to_string(highest) + ": loaded as written");
  }
  return value;
}

uint8_t SaveFileReader::ReadByte(const char* name) { return static_cast<uint8_t>(Take(name, 1)); }

uint8_t SaveFileReader::ReadFlag(const char* name) {
  const uint8_t value = ReadByte(name);
  if (value > 1) Note(FieldName(name) + " is " + std::to_string(value) + ", not 0 or 1: loaded as written");
  return value;
}

int32_t SaveFileReader::ReadNodeId(const char* name, int32_t current) {
  const int32_t value = ReadInt(name);
  if (NodeIDToString(value)) return value;
  Note(FieldName(name) + " is " + std::to_string(value) + ", which names no room: it keeps " + std::to_string(current));
  return current;
}

std::optional<std::vector<uint8_t>> SaveFileReader::ReadFile(const std::string& fileName, size_t limit) {
  if (fileName.empty()) return std::nullopt;
  Qel::StreamPtr stream = Qel::OpenFile(Qel::CreateFileSpec(fileName), Qel::kFileRead | Qel::kFileOpenExisting);
  if (!stream) return std::nullopt;
  // The extra byte is what reveals an overlong file: with a limit of 303, a result of 304 bytes
  // means too long.
  std::vector<uint8_t> bytes(limit + 1);
  size_t filled = 0;
  // One Read may deliver less than was asked, so the loop goes on until the buffer is full, a read
  // fails or nothing more comes.
  while (filled < bytes.size()) {
    uint32_t count = static_cast<uint32_t>(bytes.size() - filled);
    if (!stream->Read(bytes.data() + filled, count) || count == 0) break;
    filled += count;
  }
  bytes.resize(filled);
  return bytes;
}
