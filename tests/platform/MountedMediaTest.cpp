/*
 * Checks which mount points count as disc or removable media, and in what order, from mount tables
 * given as text or read from files. SetUp builds a fake block device tree in a temporary folder,
 * so the results do not depend on the machine's own drives.
 */
#include "platform/files/MountedMedia.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "QelSDK/src/headless/TempFolder.h"

namespace {

using QelTest::TempFolder;

// Media as a desktop machine mounts them, block devices and media folder faked.
class MountedMediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    media_.blockDevices = folder_.MakeFolder("block");
    // A block device mounted below these counts even without an entry in the block folder, as
    // /dev/sdb1 shows in the first test.
    media_.mediaFolders = {"/media", "/run/media"};
    // sdc: a removable stick with one partition (sysfs links the partition
    // into its disk's folder); sda: the fixed disk.
    folder_.Write("block/sdc/removable", "1\n");
    folder_.MakeFolder("block/sdc/sdc1");
    std::filesystem::create_directory_symlink(folder_.Path() / "block/sdc/sdc1", folder_.Path() / "block/sdc1");
    folder_.Write("block/sda/removable", "0\n");
    folder_.MakeFolder("block/sda/sda2");
    std::filesystem::create_directory_symlink(folder_.Path() / "block/sda/sda2", folder_.Path() / "block/sda2");
  }

  TempFolder folder_;
  Platform::MountedMedia media_;
};

TEST_F(MountedMediaTest, DiscsFirstThenRemovableMediaEachInMountPointOrder) {
  // The stick at /mnt/stick qualifies by its disk's removable flag, and the loop device by its
  // disc file system. The nfs share is left out despite lying below /media. \040 is the table's
  // octal escape for a space.
  const std::string table =
      "/dev/sda2 / ext4 rw,relatime 0 0\n"
      "proc /proc proc rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sda1 /boot/efi vfat rw 0 0\n"
      "/dev/sdc1 /mnt/stick vfat rw 0 0\n"
      "/dev/sdb1 /media/anna/BACKUP ext4 rw 0 0\n"
      "/dev/sr1 /run/media/anna/ZDISC udf ro 0 0\n"
      "/dev/sr0 /media/anna/Tuli\\040Quest iso9660 ro 0 0\n"
      "/dev/loop3 /home/anna/image iso9660 ro 0 0\n"
      "server:/share /media/anna/net nfs rw 0 0\n";
  // The discs, then the other media.
  const std::vector<std::string> expected = {"/home/anna/image", "/media/anna/Tuli Quest", "/run/media/anna/ZDISC",
                                             "/media/anna/BACKUP", "/mnt/stick"};
  EXPECT_EQ(expected, media_.RootsFromTable(table));
}

TEST_F(MountedMediaTest, OnlyTheLastMountOfAMountPointCounts) {
  // The tmpfs covers the disc at /media/disc, so that entry drops out, while the same disc's
  // second mount point stays.
  const std::string table =
      "/dev/sr0 /media/disc iso9660 ro 0 0\n"
      "tmpfs /media/disc tmpfs rw 0 0\n"
      "/dev/sr0 /srv/cd iso9660 ro 0 0\n";
  EXPECT_EQ(std::vector<std::string>{"/srv/cd"}, media_.RootsFromTable(table));
}

TEST_F(MountedMediaTest, DamagedLinesAreSkipped) {
  // Three fields are enough. The escape \0 lacks its three octal digits and stays as written; '2'
  // sorts before the backslash, so /cd2 comes first.
  const std::string table =
      "\n"
      "   \n"
      "/dev/sr0\n"
      "/dev/sr0 relative iso9660 ro 0 0\n"
      "/dev/sr0 /cd\\0 iso9660\n"
      "/dev/sr0\t/cd2\tudf\tro\t0\t0";  // tabs, no line end
  EXPECT_EQ((std::vector<std::string>{"/cd2", "/cd\\0"}), media_.RootsFromTable(table));
}

TEST_F(MountedMediaTest, TheFirstReadableTableIsUsed) {
  // A missing table is passed over; with none readable the list is empty.
  media_.mountTables = {folder_ / "missing", folder_.Write("mtab", "/dev/sr0 /cdrom iso9660 ro 0 0\n")};
  EXPECT_EQ(std::vector<std::string>{"/cdrom"}, media_.Roots());
  media_.mountTables = {folder_ / "missing"};
  EXPECT_TRUE(media_.Roots().empty());
}

}  // namespace
