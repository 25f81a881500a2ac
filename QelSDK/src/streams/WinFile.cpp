/*
 * Implements the stream and file interfaces on a host file handle. Open turns the mode bits into
 * host access and disposition and remembers the path, which Clone later uses to open the file
 * again. Failures of reading, writing, seeking and opening are stored in error_ until TakeError
 * fetches them.
 */
#include "QelSDK/src/streams/WinFile.h"

#include <limits>

namespace Qel {

bool WinFile::Open(const FileSpecPtr& spec, int mode) {
  // Drops any earlier file first, so that a call with a null spec or an empty path leaves nothing
  // open.
  Close();
  const std::string path = spec ? spec->GetPath() : std::string();
  unsigned access = 0;
  if (mode & kFileRead) access |= Platform::HostFile::kRead;
  if (mode & kFileWrite) access |= Platform::HostFile::kWrite;
  Platform::HostFile::Disposition disposition = Platform::HostFile::Disposition::kOpenAlways;
  // Testing the existing-file bit first means that a mode with both bits set, 4 | 8, does not
  // truncate the file.
  if (mode & kFileOpenExisting) {
    disposition = Platform::HostFile::Disposition::kOpenExisting;
  } else if (mode & kFileCreate) {
    disposition = Platform::HostFile::Disposition::kCreateAlways;
  }
  const bool opened = !path.empty() && file_.Open(path, access, disposition);
  if (!opened) error_ = kStreamOpenError;
  // Keeps a spec of its own, so later changes to the caller's object do not affect Clone. It is
  // set after a failed open too.
  spec_ = CreateFileSpec(path);
  return opened;
}

bool WinFile::Close() {
  file_.Close();
  return true;
}

bool WinFile::Read(void* buffer, uint32_t& count) {
  if (!file_.IsOpen() || !buffer) {
    count = 0;
    error_ = kStreamReadError;
    return false;
  }
  int64_t n = file_.Read(buffer, count);
  if (n < 0) {
    count = 0;
    error_ = kStreamReadError;
    return false;
  }
  count = static_cast<uint32_t>(n);
  // A partial read is a success: if 100 bytes are wanted and 30 arrive, count becomes 30 and the
  // result is true. Only a read that brings nothing reports the end, whereas MemStream reports it
  // with the short read itself.
  if (n == 0) {
    error_ = kStreamEndOfData;
    return false;
  }
  return true;
}

bool WinFile::Write(const void* data, uint32_t count) {
  if (!file_.IsOpen() || !data) {
    error_ = kStreamWriteError;
    return false;
  }
  // A partial write counts as a failure, though some bytes may already be in the file.
  if (file_.Write(data, count) != static_cast<int64_t>(count)) {
    error_ = kStreamWriteError;
    return false;
  }
  return true;
}

bool WinFile::Seek(int offset, int origin) {
  if (!file_.IsOpen()) {
    error_ = kStreamSeekError;
    return false;
  }
  using Origin = Platform::HostFile::Origin;
  Origin hostOrigin = Origin::kBegin;
  switch (origin) {
    case 0:  // callers that count origins from 0 mean the start too
    case kSeekBegin:
      break;
    case kSeekEnd:
      hostOrigin = Origin::kEnd;
      break;
    case kSeekCurrent:
      hostOrigin = Origin::kCurrent;
      break;
    default:
      // The host knows no other way to move: the file stays where it was.
      error_ = kStreamSeekError;
      return false;
  }
  if (file_.Seek(offset, hostOrigin) < 0) {
    error_ = kStreamSeekError;
    return false;
  }
  return true;
}

int WinFile::Tell() {
  int64_t position = file_.Tell();
  // The interface speaks in int, so a position above 2147483647 gives -1, the same answer as for a
  // closed file. GetSize follows the same rule.
  if (position < 0 || position > std::numeric_limits<int>::max()) return -1;
  return static_cast<int>(position);
}

int WinFile::GetSize() {
  int64_t size = file_.Size();
  if (size < 0 || size > std::numeric_limits<int>::max()) return -1;
  return static_cast<int>(size);
}

bool WinFile::SetSize(int size) { return file_.Truncate(size); }

std::unique_ptr<Stream> WinFile::Clone() {
  if (!spec_ || !file_.IsOpen()) return nullptr;
  auto copy = std::make_unique<WinFile>();
  // The copy gets a handle and position of its own. It opens read-only and existing-only whatever
  // mode this file had, so cloning can neither create nor truncate the file, and the copy is not
  // meant for writing.
  if (!copy->Open(spec_, kFileRead | kFileOpenExisting)) return nullptr;
  if (!copy->Seek(Tell(), kSeekBegin)) return nullptr;
  return copy;
}

}  // namespace Qel
