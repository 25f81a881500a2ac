#pragma once
// The media a search for the game's disc probes, taken from the host's mount
// table.
//
// Linux has no drive letters: the drives of the search are the mounted file
// systems of optical and removable media. A mount counts as a disc when its
// file system is ISO 9660 or UDF (a disc in a drive, or the image of one
// mounted through a loop device), and as another medium when its device is a
// block device marked removable or it is mounted below a folder where desktops
// mount removable media ("/media", "/run/media"). Discs come first, then the
// other media, each group in the byte order of its mount points, so that the
// same media are probed in the same order on every run. A mount point mounted
// over counts by its last (visible) mount.

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class MountedMedia {
 public:
  // The host's own sources: "/proc/self/mounts", else "/etc/mtab"; the block
  // devices in "/sys/class/block"; "/media" and "/run/media".
  static MountedMedia Host();
  // The media the disc search reads (the host's until replaced, as a test does
  // to point the search at a mount table and folders of its own).
  static MountedMedia& Searched();

  // The mount points to probe, in probe order; empty when no table can be read.
  std::vector<std::string> Roots() const;
  // The same from the text of a mount table.
  std::vector<std::string> RootsFromTable(std::string_view table) const;

  // Mount tables ("device mount-point type options ..." lines, blanks in names
  // written as octal escapes such as "\040"); the first one that can be read
  // is used.
  std::vector<std::string> mountTables;
  // A folder with one folder per block device, holding its "removable" flag
  // ("1" for removable devices); a partition's flag is its disk's ("../removable").
  std::string blockDevices;
  // Folders below which mounts count as removable media.
  std::vector<std::string> mediaFolders;

 private:
  bool IsRemovableDevice(const std::string& device) const;
  bool IsBelowMediaFolder(const std::string& mountPoint) const;
};

}  // namespace Platform
