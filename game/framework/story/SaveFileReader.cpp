#include "game/framework/story/SaveFileReader.h"

#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/IFile.h"
#include "QelSDK/src/streams/IFileSpec.h"
#include "game/framework/story/NodeNames.h"

std::string SaveFileReader::FieldName(const char* name) const {
  std::string text = record_;
  if (!text.empty()) text += '.';
  return text + (name ? name : "?");
}

void SaveFileReader::Fail(const std::string& reason) {
  if (error_.empty()) error_ = reason;
  reader_.Fail();
}

bool SaveFileReader::Take(const char* name, size_t width) {
  if (!Ok()) return false;
  if (!reader_.Has(width)) {
    Fail("the file ends inside " + FieldName(name));
    return false;
  }
  return true;
}

int32_t SaveFileReader::ReadInt(const char* name) { return Take(name, 4) ? reader_.I32() : 0; }

int32_t SaveFileReader::ReadInt(const char* name, int32_t lowest, int32_t highest) {
  if (!Take(name, 4)) return 0;
  const int32_t value = reader_.I32();
  if (value < lowest || value > highest) {
    Fail(FieldName(name) + " is " + std::to_string(value) + ", outside " + std::to_string(lowest) + ".." +
         std::to_string(highest));
    return 0;
  }
  return value;
}

uint8_t SaveFileReader::ReadByte(const char* name) { return Take(name, 1) ? reader_.U8() : 0; }

uint8_t SaveFileReader::ReadFlag(const char* name) {
  if (!Take(name, 1)) return 0;
  const uint8_t value = reader_.U8();
  if (value > 1) {
    Fail(FieldName(name) + " is " + std::to_string(value) + ", not 0 or 1");
    return 0;
  }
  return value;
}

int32_t SaveFileReader::ReadNodeId(const char* name) {
  if (!Take(name, 4)) return 0;
  const int32_t value = reader_.I32();
  if (!NodeIDToString(value)) {
    Fail(FieldName(name) + " is " + std::to_string(value) + ", which names no room");
    return 0;
  }
  return value;
}

std::optional<std::vector<uint8_t>> SaveFileReader::ReadFile(const std::string& fileName, size_t limit) {
  if (fileName.empty()) return std::nullopt;
  Qel::StreamPtr stream = Qel::OpenFile(Qel::CreateFileSpec(fileName), Qel::kFileRead | Qel::kFileOpenExisting);
  if (!stream) return std::nullopt;
  std::vector<uint8_t> bytes(limit + 1);
  size_t filled = 0;
  while (filled < bytes.size()) {
    uint32_t count = static_cast<uint32_t>(bytes.size() - filled);
    if (!stream->Read(bytes.data() + filled, count) || count == 0) break;
    filled += count;
  }
  bytes.resize(filled);
  return bytes;
}
