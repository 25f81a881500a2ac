/*
 * Replaces the shared media search settings with paths inside a scratch folder and puts the saved
 * settings back on destruction.
 */
#include "tests/support/FakeMounts.h"

#include <utility>

namespace QelTest {

// previous_ is filled here because the body overwrites the shared settings straight away.
FakeMounts::FakeMounts() : previous_(Platform::MountedMedia::Searched()) {
  Platform::MountedMedia& searched = Platform::MountedMedia::Searched();
  searched.mountTables = {folder_.Write("mounts", "")};
  searched.blockDevices = folder_.MakeFolder("block");
  searched.mediaFolders = {folder_.MakeFolder("media")};
}

FakeMounts::~FakeMounts() { Platform::MountedMedia::Searched() = std::move(previous_); }

std::string FakeMounts::Mount(const std::string& name, const std::string& type, const std::string& device) {
  const std::string mountPoint = folder_.MakeFolder(name);
  table_ += device + " " + mountPoint + " " + type + " ro,nosuid,nodev 0 0\n";
  // Rewrites the whole table, so earlier mounts stay listed.
  folder_.Write("mounts", table_);
  return mountPoint;
}

}  // namespace QelTest
