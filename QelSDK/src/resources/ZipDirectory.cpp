/*
 * Builds the member list of a zip archive from its tail. Read fetches the end record, takes the
 * record count and the directory's place from it, loads the directory into one memory block and
 * parses that block into members_. Failures go through Refuse, which empties members_ again, so a
 * caller finds either the full list or an empty one with a reason in problem_. SplitName uses none
 * of this state and turns a stored name into a lookup key.
 */
#include "QelSDK/src/resources/ZipDirectory.h"

#include <algorithm>

#include "QelSDK/src/streams/MemoryBlock.h"
#include "base/ByteReader.h"

namespace Qel {

bool ZipDirectory::Refuse(std::string reason) {
  members_.clear();
  problem_ = std::move(reason);
  return false;
}

bool ZipDirectory::Read(Stream& archive) {
  members_.clear();
  problem_.clear();
  const int size = archive.GetSize();
  if (size < 0) return Refuse("the archive cannot be read");
  archiveSize_ = static_cast<uint32_t>(size);
  if (archiveSize_ < kEndRecordSize) return Refuse("the archive is shorter than its end record");

  uint8_t endBytes[kEndRecordSize];
  const uint32_t endOffset = archiveSize_ - kEndRecordSize;
  if (!archive.Seek(static_cast<int>(endOffset), kSeekBegin) || !ReadExactly(archive, endBytes, kEndRecordSize)) {
    archive.TakeError();
    return Refuse("the end record cannot be read");
  }
  ByteReader end(endBytes, sizeof endBytes);
  if (end.U32() != kEndSignature) return Refuse("no end record at the end of the archive (an archive comment?)");
  end.Skip(6);  // disk numbers and records on this disk
  const uint16_t total = end.U16();
  const uint32_t directorySize = end.U32();
  const uint32_t directoryOffset = end.U32();
  // The records are read by their count. Of the stated directory only the
  // bytes the file holds are read: a size that reaches into the end record or
  // past the end of the file does no harm while the records lie before it.
  if (uint64_t{total} * kCentralRecordSize > directorySize) {
    return Refuse("the central directory is too small for its records");
  }
  // An offset at or past the end gives 0, since the unsigned subtraction would wrap. In a
  // 1000-byte archive with offset 900 and a stated size of 200, present and readSize are both 100,
  // which still admits two records of 46 bytes.
  const uint32_t present = directoryOffset < archiveSize_ ? archiveSize_ - directoryOffset : 0;
  const uint32_t readSize = std::min(directorySize, present);
  if (uint64_t{total} * kCentralRecordSize > readSize) {
    return Refuse("the central directory lies outside the archive");
  }

  auto block = std::make_shared<MemoryBlock>();
  if (!block->Allocate(readSize)) return Refuse("no memory for the central directory");
  if (readSize > 0 && (!archive.Seek(static_cast<int>(directoryOffset), kSeekBegin) ||
                       !ReadExactly(archive, block->GetData(), readSize))) {
    archive.TakeError();
    return Refuse("the central directory cannot be read");
  }

  ByteReader records(BytesOf(block));
  members_.reserve(total);
  for (uint32_t i = 0; i < total; ++i) {
    // Splitting off the fixed 46 bytes keeps the field reads below from running into the name and
    // leaves `records` standing at the name's first byte.
    ByteReader record = records.Sub(kCentralRecordSize);
    if (!record.Ok()) return Refuse("central record " + std::to_string(i) + " is cut short");
    if (record.U32() != kCentralSignature) {
      return Refuse("central record " + std::to_string(i) +
                    " has a wrong signature (an extra field or comment before it?)");
    }
    Member member;
    record.Skip(4);  // versions
    member.entry.flags = record.U16();
    member.entry.method = record.U16();
    record.Skip(4);  // time and date
    member.crc = record.U32();
    member.entry.compressedSize = record.U32();
    member.entry.uncompressedSize = record.U32();
    const uint16_t nameLength = record.U16();
    record.Skip(12);  // extra and comment lengths, disk, attributes
    member.entry.localHeaderOffset = record.U32();
    if (nameLength > kMaxNameLength) return Refuse("central record " + std::to_string(i) + " has an over-long name");
    std::span<const uint8_t> name = records.Span(nameLength);
    if (!records.Ok()) return Refuse("the name of central record " + std::to_string(i) + " is cut short");
    member.name.assign(name.begin(), name.end());
    // The cut changes the stored string alone, as `records` has already moved past the full
    // nameLength. Eight bytes holding "a.txt" and three zeros become "a.txt", and the next record
    // is still found.
    const size_t zero = member.name.find('\0');
    if (zero != std::string::npos) member.name.resize(zero);
    members_.push_back(std::move(member));
  }
  return true;
}

// Both results are views into the caller's characters and last no longer than those do.
// "ui/save.old.png" gives "save.old" and "png", "readme" an empty extension and ".cfg" an empty
// base name; "ui/" returns false and leaves both outputs untouched.
bool ZipDirectory::SplitName(std::string_view name, std::string_view& baseName, std::string_view& extension) {
  const size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  if (name.empty()) return false;
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    baseName = name;
    extension = std::string_view();
  } else {
    baseName = name.substr(0, dot);
    extension = name.substr(dot + 1);
  }
  return true;
}

}  // namespace Qel
