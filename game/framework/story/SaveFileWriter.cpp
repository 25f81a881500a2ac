/*
 * Collects a file in memory first and touches the disk only in Commit, so a half-built record
 * never reaches a file. The file helpers are static and work on names alone, without a writer.
 */
#include "game/framework/story/SaveFileWriter.h"

#include "platform/files/HostFile.h"
#include "platform/files/HostPath.h"

void SaveFileWriter::WriteInt(int32_t value, const char* name) {
  bytes_.I32(value);
  // Only the name's pointer is kept, so the text must outlive the writer; a string literal does.
  fields_.push_back(Field{name, value, 4});
}

void SaveFileWriter::WriteByte(uint8_t value, const char* name) {
  bytes_.U8(value);
  fields_.push_back(Field{name, value, 1});
}

bool SaveFileWriter::Commit(const std::string& fileName) const { return CommitBytes(fileName, bytes_.Data()); }

bool SaveFileWriter::CommitBytes(const std::string& fileName, std::span<const uint8_t> bytes) {
  if (fileName.empty()) return false;
  const std::string temporary = fileName + ".tmp";
  bool written = false;
  {
    // The block ends the file object's life before the rename below.
    Platform::HostFile file;
    if (file.Open(temporary, Platform::HostFile::kWrite, Platform::HostFile::Disposition::kCreateAlways)) {
      // A short write counts as a failure, and the flush is then skipped.
      written = file.Write(bytes.data(), bytes.size()) == static_cast<int64_t>(bytes.size()) && file.Sync();
    } else {
      return false;
    }
  }
  if (written && Platform::ReplaceFile(temporary, fileName)) return true;
  Platform::RemoveFile(temporary);
  return false;
}

bool SaveFileWriter::IsFile(const std::string& fileName) {
  const Platform::HostAttributes attributes = Platform::GetAttributes(fileName);
  return attributes.exists && !attributes.isFolder;
}

std::string SaveFileWriter::KeepAside(const std::string& fileName) {
  for (int copy = 1; copy <= kKeptAsideCopies; ++copy) {
    const std::string keptName = fileName + ".bad" + (copy == 1 ? "" : std::to_string(copy));
    // Anything already at that name, even a folder, makes the place taken, so earlier copies are
    // not overwritten.
    if (Platform::GetAttributes(keptName).exists) continue;
    return Platform::ReplaceFile(fileName, keptName) ? keptName : std::string();
  }
  return {};
}
