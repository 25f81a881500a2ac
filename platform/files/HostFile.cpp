/*
 * Wraps one POSIX file descriptor, opened from a game path that the HostPath functions first turn
 * into a host path. A descriptor of -1 means closed, and the I/O calls then report failure without
 * reaching the system. The read and write position lives in the descriptor, so Read, Write and
 * Seek all move the same one.
 */
#include "platform/files/HostFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/HostPath.h"

namespace Platform {

HostFile::~HostFile() { Close(); }

bool HostFile::Open(std::string_view path, unsigned access, Disposition disposition) {
  // Closing first means that a failed Open leaves the object closed with an empty host name, not
  // on the former file.
  Close();
  int flags = O_CLOEXEC;
  if ((access & kRead) && (access & kWrite)) {
    flags |= O_RDWR;
  } else if (access & kWrite) {
    flags |= O_WRONLY;
  } else {
    // Access without either bit also opens for reading.
    flags |= O_RDONLY;
  }
  std::optional<std::string> host;
  if (disposition == Disposition::kOpenExisting) {
    host = ResolveExisting(path);
  } else {
    host = ResolveForCreate(path);
    flags |= O_CREAT;
    if (disposition == Disposition::kCreateAlways) flags |= O_TRUNC;
    // A create with read access only still makes the file, as the game expects
    // of its options and string files.
  }
  if (!host) return false;
  int fd;
  do {
    fd = ::open(host->c_str(), flags, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st;
  // The system lets a folder be opened read-only, so folders have to be turned away here.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // The members are set only after every check has passed.
  fd_ = fd;
  hostName_ = std::move(*host);
  return true;
}

void HostFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  hostName_.clear();
}

int64_t HostFile::Read(void* buffer, size_t count) {
  if (fd_ < 0) return -1;
  size_t done = 0;
  char* out = static_cast<char*>(buffer);
  // Short reads are repeated, so a count below the one asked for means the end of the file or an
  // error on the way.
  while (done < count) {
    ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Bytes already read are reported in preference to the error.
      return done > 0 ? static_cast<int64_t>(done) : -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

int64_t HostFile::Write(const void* data, size_t count) {
  if (fd_ < 0) return -1;
  size_t done = 0;
  const char* in = static_cast<const char*>(data);
  while (done < count) {
    ssize_t n = ::write(fd_, in + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Unlike Read, a failure hides the bytes written before it: they stay in the file and the
      // position has moved.
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

int64_t HostFile::Seek(int64_t offset, Origin origin) {
  if (fd_ < 0) return -1;
  int whence = origin == Origin::kBegin ? SEEK_SET : origin == Origin::kEnd ? SEEK_END : SEEK_CUR;
  off_t result = ::lseek(fd_, static_cast<off_t>(offset), whence);
  return result < 0 ? -1 : static_cast<int64_t>(result);
}

int64_t HostFile::Tell() const {
  if (fd_ < 0) return -1;
  off_t result = ::lseek(fd_, 0, SEEK_CUR);
  return result < 0 ? -1 : static_cast<int64_t>(result);
}

int64_t HostFile::Size() const {
  if (fd_ < 0) return -1;
  struct stat st;
  return ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

bool HostFile::Truncate(int64_t size) {
  // The position does not move, so after shrinking it can lie beyond the new end.
  return fd_ >= 0 && size >= 0 && ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool HostFile::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

}  // namespace Platform
