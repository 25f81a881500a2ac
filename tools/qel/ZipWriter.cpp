/*
 * Collects archive members in memory and lays them out as a ZIP file. Add validates a name,
 * compresses the data and appends the member only once every check has passed, so a refused member
 * leaves the earlier ones intact. AddFolder feeds Add from disk. Finish writes the local headers
 * with their data, then the central directory and the end record, and WriteTo saves that result.
 * Refusals go through Refuse, which keeps the reason for the caller.
 */
#include "tools/qel/ZipWriter.h"

#include <zlib.h>

#include <limits>
#include <utility>

#include "QelSDK/src/resources/ZipDirectory.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/IFile.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "QelSDK/src/streams/Stream.h"
#include "base/ByteWriter.h"

namespace Qel {
namespace {

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// Year since 1980, month and day are packed into 16 bits, here 0x0021. Month and day count from 1,
// so a plain zero would not be a valid date.
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, so archives are reproducible
constexpr uint16_t kDosTime = 0;

// Raw deflate at the best compression; empty on failure.
std::vector<uint8_t> Deflate(std::span<const uint8_t> data) {
  z_stream z{};
  // Negative window bits leave out the zlib header and trailer, which ZIP members do not have;
  // their checksum is in the ZIP headers.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // With room for the worst case, a single Z_FINISH call can complete the stream. Even empty input
  // deflates to a few bytes, so an empty result can only mean failure.
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(data.size())));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  const size_t produced = out.size() - z.avail_out;
  deflateEnd(&z);
  if (result != Z_STREAM_END) return {};
  out.resize(produced);
  return out;
}

}  // namespace

// Ignores whether the name could be split; Add checks that before it asks for the key.
std::pair<uint32_t, uint32_t> ZipWriter::KeyOf(std::string_view name) {
  std::string_view baseName;
  std::string_view extension;
  ZipDirectory::SplitName(name, baseName, extension);
  return {PackTypeCode(extension), HashName(baseName)};
}

bool ZipWriter::Refuse(std::string reason) {
  // Reset at each refusal, so the flag describes the latest one. Add therefore sets it after
  // calling Refuse, not before.
  duplicateKey_ = false;
  problem_ = std::move(reason);
  return false;
}

bool ZipWriter::Add(std::string_view name, std::string_view text, Method method) {
  return Add(name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), method);
}

bool ZipWriter::Add(std::string_view name, std::span<const uint8_t> data, Method method) {
  std::string_view baseName;
  std::string_view extension;
  if (name.empty() || !ZipDirectory::SplitName(name, baseName, extension)) {
    return Refuse("member \"" + std::string(name) + "\" has no file name");
  }
  if (name.size() > ZipDirectory::kMaxNameLength)
    return Refuse("member name \"" + std::string(name) + "\" is too long");
  // The end record holds the member count in 16 bits, so 65535 is the most it can state.
  if (members_.size() >= 0xFFFF) return Refuse("too many members for one archive");
  const auto key = KeyOf(name);
  const auto clash = keys_.find(key);
  if (clash != keys_.end() && !allowDuplicateKeys_) {
    Refuse("members \"" + members_[clash->second].name + "\" and \"" + std::string(name) +
           "\" have the same resource key");
    duplicateKey_ = true;
    return false;
  }
  // The reader tells sizes and offsets as int: keep the whole archive below 2 GiB.
  constexpr uint64_t kLimit = std::numeric_limits<int>::max();
  // Must precede the casts to 32 bits below, which would otherwise cut off a larger size.
  if (data.size() > kLimit) return Refuse("member \"" + std::string(name) + "\" is too large");

  Member member;
  member.name = std::string(name);
  member.uncompressedSize = static_cast<uint32_t>(data.size());
  // The checksum covers the data before compression. The inner call supplies the starting value.
  member.crc = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size())));
  std::vector<uint8_t> packed;
  if (method != Method::kStored) {
    packed = Deflate(data);
    if (packed.empty()) return Refuse("member \"" + member.name + "\" does not deflate");
  }
  // On a tie kBest stores: an empty member deflates to more than zero bytes, so it is stored. An
  // explicit kDeflated is kept even when it comes out larger.
  if (method == Method::kDeflated || (method == Method::kBest && packed.size() < data.size())) {
    member.method = kDeflated;
    member.data = std::move(packed);
  } else {
    member.method = kStored;
    member.data.assign(data.begin(), data.end());
  }
  // The name counts twice because it is written in the local header and again in the central
  // record. A 5-byte name with 100 bytes of data adds 30 + 46 + 10 + 100 = 186 bytes.
  const uint64_t growth =
      ZipDirectory::kLocalHeaderSize + ZipDirectory::kCentralRecordSize + 2 * name.size() + member.data.size();
  if (archiveSize_ + growth > kLimit) return Refuse("the archive grows too large at \"" + member.name + "\"");
  archiveSize_ += growth;
  // Does not replace an existing entry, so with duplicates allowed the key still points to its
  // first member. The index stays valid because members are only appended.
  keys_.try_emplace(key, members_.size());
  members_.push_back(std::move(member));
  return true;
}

// Stops at the first file that fails; the members added before it stay in the writer.
bool ZipWriter::AddFolder(const std::string& folder, Method method) {
  FileSpecPtr root = CreateFileSpec(folder);
  if (!IsDirectory(root)) return Refuse("\"" + folder + "\" is no folder");
  std::vector<FileSpecPtr> files;
  ListDirectory(root, files, kListRecurse | kListFiles | kListEntries, -1);
  const size_t prefix = root->GetPath().size() + 1;  // the folder and the separator after it
  for (const FileSpecPtr& file : files) {
    // With the root "data", the prefix is 5 and "data/a/b.txt" becomes "a/b.txt".
    std::string name = file->GetPath().substr(prefix);
    for (char& c : name) {
      if (c == '\\') c = '/';
    }
    StreamPtr stream = OpenFile(file, kFileRead | kFileOpenExisting);
    // A file that does not open gets size -1, so it meets the same refusal as one whose size
    // cannot be told.
    const int size = stream ? stream->GetSize() : -1;
    if (size < 0) return Refuse("\"" + file->GetPath() + "\" cannot be read");
    std::vector<uint8_t> data(static_cast<size_t>(size));
    if (size > 0 && !ReadExactly(*stream, data.data(), static_cast<uint32_t>(size))) {
      return Refuse("\"" + file->GetPath() + "\" cannot be read");
    }
    if (!Add(name, data, method)) return false;
  }
  return true;
}

std::vector<uint8_t> ZipWriter::Finish() const {
  ByteWriter out;
  std::vector<uint32_t> offsets;
  offsets.reserve(members_.size());
  for (const Member& member : members_) {
    // Remembers where each local header starts, because the central record written later must
    // point back to it. The limit kept by Add makes the offset fit 32 bits.
    offsets.push_back(static_cast<uint32_t>(out.Size()));
    out.U32(ZipDirectory::kLocalSignature);
    // ZIP readers take 20 as version 2.0, which deflate needs; 10 is enough for stored data.
    out.U16(member.method == kDeflated ? 20 : 10);  // version needed
    out.U16(0);                                     // flags
    out.U16(member.method);
    out.U16(kDosTime);
    out.U16(kDosDate);
    out.U32(member.crc);
    out.U32(static_cast<uint32_t>(member.data.size()));
    out.U32(member.uncompressedSize);
    out.U16(static_cast<uint16_t>(member.name.size()));
    out.U16(0);  // extra field length
    out.Text(member.name);
    out.Bytes(member.data);
  }
  const auto directoryOffset = static_cast<uint32_t>(out.Size());
  // Repeats the members in the same order, so `offsets[i]` belongs to `members_[i]`. Sizes,
  // checksum and method must agree with the local headers.
  for (size_t i = 0; i < members_.size(); ++i) {
    const Member& member = members_[i];
    out.U32(ZipDirectory::kCentralSignature);
    out.U16(20);  // version made by
    out.U16(member.method == kDeflated ? 20 : 10);
    out.U16(0);  // flags
    out.U16(member.method);
    out.U16(kDosTime);
    out.U16(kDosDate);
    out.U32(member.crc);
    out.U32(static_cast<uint32_t>(member.data.size()));
    out.U32(member.uncompressedSize);
    out.U16(static_cast<uint16_t>(member.name.size()));
    out.U16(0);  // extra field length
    out.U16(0);  // comment length
    out.U16(0);  // disk number
    out.U16(0);  // internal attributes
    out.U32(0);  // external attributes
    out.U32(offsets[i]);
    out.Text(member.name);
  }
  const auto directorySize = static_cast<uint32_t>(out.Size() - directoryOffset);
  out.U32(ZipDirectory::kEndSignature);
  out.U16(0);
  out.U16(0);
  // Entries on this disk, then entries in total: equal, as the archive is a single piece.
  out.U16(static_cast<uint16_t>(members_.size()));
  out.U16(static_cast<uint16_t>(members_.size()));
  out.U32(directorySize);
  out.U32(directoryOffset);
  out.U16(0);  // no archive comment
  return out.Take();
}

// An archive without members is still written, as the 22-byte end record alone.
bool ZipWriter::WriteTo(const std::string& path) {
  const std::vector<uint8_t> bytes = Finish();
  StreamPtr file = OpenFile(CreateFileSpec(path), kFileWrite | kFileCreate);
  if (!file) return Refuse("\"" + path + "\" cannot be created");
  if (!file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()))) {
    return Refuse("\"" + path + "\" cannot be written");
  }
  return true;
}

}  // namespace Qel
