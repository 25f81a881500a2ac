/*
 * Moves whole files between disk and memory. Reading gathers chunks until the end of the file;
 * writing fills a temporary neighbour and swaps it in only once it is complete.
 */
#include "config/FileBytes.h"

#include "platform/files/HostFile.h"
#include "platform/files/HostPath.h"

std::optional<std::vector<uint8_t>> LoadFileBytes(const std::string& path) {
  Platform::HostFile file;
  if (!file.Open(path, Platform::HostFile::kRead, Platform::HostFile::Disposition::kOpenExisting)) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[16 * 1024];
  for (;;) {
    const int64_t count = file.Read(chunk, sizeof chunk);
    // An error midway discards what was read, so a caller never takes part of a file for the
    // whole.
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + count);
  }
  return bytes;
}

bool SaveFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string fresh = path + ".new";
  {
    Platform::HostFile file;
    if (!file.Open(fresh, Platform::HostFile::kWrite, Platform::HostFile::Disposition::kCreateAlways)) return false;
    size_t written = 0;
    while (written < bytes.size()) {
      const int64_t count = file.Write(bytes.data() + written, bytes.size() - written);
      // A count of 0 also ends the loop, which would otherwise repeat without progress.
      if (count <= 0) break;
      written += static_cast<size_t>(count);
    }
    // The data is synced before the swap, so the old file is not given up for bytes still waiting
    // to be written.
    if (written != bytes.size() || !file.Sync()) {
      file.Close();
      Platform::RemoveFile(fresh);
      return false;
    }
  }
  if (!Platform::ReplaceFile(fresh, path)) {
    Platform::RemoveFile(fresh);
    return false;
  }
  return true;
}
