#pragma once
// The single-instance lock of a program: an advisory lock (flock) on the file
// "<name>.lock" in the user's runtime folder ($XDG_RUNTIME_DIR, else
// /tmp/tuli-<uid>, made private to the user when it has to be created). The
// lock is the program's while the object holds it; the host drops it when the
// process ends, however it ends.

#include <string>

namespace Platform {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  enum class Result {
    kAcquired,       // this process holds the lock now
    kHeldElsewhere,  // another instance holds it
    kUnavailable,    // the lock file cannot be made (no runtime folder)
  };
  // Takes the lock named `name` (letters, digits, "_", "-" and "." only; other
  // characters are replaced by "_", so a name never leaves the folder).
  Result Acquire(const std::string& name);
  void Release();
  bool IsHeld() const { return descriptor_ >= 0; }
  const std::string& GetPath() const { return path_; }

  // The folder the lock files go to; empty when none can be had.
  static std::string RuntimeFolder();
  // Makes RuntimeFolder answer this folder instead (headless runs give each
  // run its own); an empty text restores the host's choice.
  static void SetRuntimeFolderOverride(const std::string& folder);

 private:
  int descriptor_ = -1;
  std::string path_;
};

}  // namespace Platform
