#pragma once
// Points the search for the game's disc at a mount table of the test's own
// while it lives: media are folders below a scratch folder, so a test mounts
// nothing. A fresh one lists no media at all.

#include <string>

#include "QelSDK/src/headless/TempFolder.h"
#include "platform/files/MountedMedia.h"

namespace QelTest {

class FakeMounts {
 public:
  FakeMounts();
  ~FakeMounts();
  FakeMounts(const FakeMounts&) = delete;
  FakeMounts& operator=(const FakeMounts&) = delete;

  // Adds a mount of `device` with the file system `type` at the folder `name`
  // (made below the scratch folder); returns the mount point.
  std::string Mount(const std::string& name, const std::string& type, const std::string& device = "/dev/sr0");
  // A folder of the scratch folder, as the media folder or the block devices.
  const TempFolder& Folder() const { return folder_; }

 private:
  TempFolder folder_;
  std::string table_;
  Platform::MountedMedia previous_;
};

}  // namespace QelTest
