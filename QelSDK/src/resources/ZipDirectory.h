#pragma once
// The central directory of a ".qel" archive: the end record, which must be the
// last 22 bytes of the file (no archive comment), and the central records, which
// must follow each other directly (no extra field or entry comment except on the
// last one). The records are read by their count; every record and name must
// lie in the stated directory and in the file, nothing else of the directory's
// stated size and offset is checked.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QelSDK/src/resources/ZipDirectoryEntry.h"
#include "QelSDK/src/streams/Stream.h"

namespace Qel {

class ZipDirectory {
 public:
  static constexpr uint32_t kEndSignature = 0x06054B50u;
  static constexpr uint32_t kCentralSignature = 0x02014B50u;
  static constexpr uint32_t kLocalSignature = 0x04034B50u;
  static constexpr uint32_t kEndRecordSize = 22;
  static constexpr uint32_t kCentralRecordSize = 46;
  static constexpr uint32_t kLocalHeaderSize = 30;
  static constexpr uint32_t kMaxNameLength = 1023;

  struct Member {
    std::string name;  // as stored, cut at a zero byte
    uint32_t crc = 0;
    ZipDirectoryEntry entry;
  };

  // Reads the end record and the whole central directory with two reads. False,
  // with a reason in GetProblem(), when the archive is refused.
  bool Read(Stream& archive);

  const std::vector<Member>& GetMembers() const { return members_; }
  const std::string& GetProblem() const { return problem_; }
  uint32_t GetArchiveSize() const { return archiveSize_; }

  // The resource key of a member name: folders before the last "/" are ignored,
  // the rest splits at its last "." into base name and extension. False for a
  // folder entry (nothing after the last "/").
  static bool SplitName(std::string_view name, std::string_view& baseName, std::string_view& extension);

 private:
  bool Refuse(std::string reason);

  std::vector<Member> members_;
  std::string problem_;
  uint32_t archiveSize_ = 0;
};

}  // namespace Qel
