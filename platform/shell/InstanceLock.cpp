/*
 * Picks a folder private to the user, turns the lock's name into a plain file name there and holds
 * a non-blocking exclusive flock on that file. The open descriptor is the only sign of ownership,
 * so Acquire stores it after the lock succeeds and Release resets it to -1. Releasing twice is
 * harmless, and the lock file itself stays on disk.
 */
#include "platform/shell/InstanceLock.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {
std::string gOverride;
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::SetRuntimeFolderOverride(const std::string& folder) { gOverride = folder; }

std::string InstanceLock::RuntimeFolder() {
  if (!gOverride.empty()) return gOverride;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    struct stat info {};
    if (stat(runtime, &info) == 0 && S_ISDIR(info.st_mode)) return runtime;
  }
  std::string folder = "/tmp/tuli-" + std::to_string(static_cast<unsigned long>(getuid()));
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat info {};
  // A folder someone else made in /tmp is not ours to trust.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return {};
  return folder;
}

InstanceLock::Result InstanceLock::Acquire(const std::string& name) {
  Release();
  const std::string folder = RuntimeFolder();
  if (folder.empty()) return Result::kUnavailable;
  std::string safe = name.empty() ? std::string("instance") : name;
  for (char& c : safe) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) c = '_';
  }
  // The name is not empty here, because an empty one became "instance"; ".run" becomes
  // "_run.lock".
  if (safe[0] == '.') safe[0] = '_';
  path_ = folder + "/" + safe + ".lock";
  const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Result::kUnavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close, which could overwrite it.
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    return busy ? Result::kHeldElsewhere : Result::kUnavailable;
  }
  descriptor_ = fd;
  return Result::kAcquired;
}

void InstanceLock::Release() {
  if (descriptor_ < 0) return;
  flock(descriptor_, LOCK_UN);
  close(descriptor_);
  descriptor_ = -1;
}

}  // namespace Platform
