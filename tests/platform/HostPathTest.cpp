/*
 * Checks how Windows-style paths are mapped to real files on a host that tells upper from lower
 * case, and how files are then opened and read. Each test builds its own temporary folder, so
 * nothing carries over between them. Paths go in with any case and either separator; the resolvers
 * return the spelling found on disk, or nothing when a needed part is missing.
 */
#include "platform/files/HostPath.h"

#include <gtest/gtest.h>

#include "QelSDK/src/headless/TempFolder.h"
#include "platform/files/HostFile.h"

namespace {

using QelTest::TempFolder;

TEST(HostPath, ResolvesEitherSeparatorAndAnyCase) {
  TempFolder folder;
  folder.Write("Resources/eng_usa/Global.qel", "zip");
  const std::string root = folder.Path().string();
  const std::string expected = root + "/Resources/eng_usa/Global.qel";
  // Between them the three spellings use wrong case, mixed separators and doubled separators; all
  // must lead to one result.
  for (const std::string& path : {root + "\\resources\\ENG_USA\\global.QEL", root + "/RESOURCES/eng_usa\\Global.qel",
                                  root + "//Resources\\\\eng_usa/Global.qel"}) {
    std::optional<std::string> host = Platform::ResolveExisting(path);
    ASSERT_TRUE(host) << path;
    EXPECT_EQ(expected, *host) << path;
  }
  EXPECT_FALSE(Platform::ResolveExisting(root + "\\resources\\eng_usa\\missing.qel"));
  // An empty path resolves to nothing rather than to the current folder.
  EXPECT_FALSE(Platform::ResolveExisting(""));
}

TEST(HostPath, ExactSpellingWinsOverOtherCase) {
  TempFolder folder;
  // The two names differ only in case, so the file system has to keep them as separate files.
  folder.Write("a/File.txt", "upper");
  folder.Write("a/file.txt", "lower");
  EXPECT_EQ(folder.Path().string() + "/a/file.txt", *Platform::ResolveExisting(folder / "a\\file.txt"));
  EXPECT_EQ(folder.Path().string() + "/a/File.txt", *Platform::ResolveExisting(folder / "a\\File.txt"));
  // No exact match: the first in sorted order ("File.txt" < "file.txt").
  EXPECT_EQ(folder.Path().string() + "/a/File.txt", *Platform::ResolveExisting(folder / "a\\FILE.TXT"));
}

TEST(HostPath, CreateKeepsExistingSpellingAndNeedsTheFolder) {
  TempFolder folder;
  folder.Write("Saves/SaveGame0.sav", "x");
  EXPECT_EQ(folder.Path().string() + "/Saves/SaveGame0.sav",
            *Platform::ResolveForCreate(folder / "saves\\savegame0.sav"));
  // The folder takes its spelling from the disk, while the new file keeps the name given. Missing
  // folders are not created.
  EXPECT_EQ(folder.Path().string() + "/Saves/new.sav", *Platform::ResolveForCreate(folder / "SAVES\\new.sav"));
  EXPECT_FALSE(Platform::ResolveForCreate(folder / "nofolder\\x.sav"));
}

// Names sort by byte value: '.' comes before 'A', and capitals before small letters. Four entries
// also mean that "." and ".." are left out.
TEST(HostPath, ListingIsSortedAndMarksFoldersAndHiddenEntries) {
  TempFolder folder;
  folder.Write("b.txt", "");
  folder.Write("A.txt", "");
  folder.Write(".hidden", "");
  folder.MakeFolder("sub");
  std::vector<Platform::HostEntry> entries = Platform::ListFolder(folder.Path().string());
  ASSERT_EQ(4u, entries.size());
  EXPECT_EQ(".hidden", entries[0].name);
  EXPECT_TRUE(entries[0].hidden);
  EXPECT_EQ("A.txt", entries[1].name);
  EXPECT_EQ("b.txt", entries[2].name);
  EXPECT_EQ("sub", entries[3].name);
  EXPECT_TRUE(entries[3].isFolder);
  // A missing folder gives an empty list, just as an empty one would.
  EXPECT_TRUE(Platform::ListFolder(folder / "missing").empty());
}

// One HostFile is reused throughout, closed after writing so that the same path can be opened for
// reading.
TEST(HostFile, DispositionsAndShortReads) {
  TempFolder folder;
  Platform::HostFile file;
  const std::string path = folder / "data.bin";
  EXPECT_FALSE(file.Open(path, Platform::HostFile::kRead, Platform::HostFile::Disposition::kOpenExisting));
  ASSERT_TRUE(file.Open(path, Platform::HostFile::kWrite, Platform::HostFile::Disposition::kCreateAlways));
  EXPECT_EQ(4, file.Write("abcd", 4));
  file.Close();
  // The file exists by now, so kOpenAlways must open it without emptying it.
  ASSERT_TRUE(file.Open(path, Platform::HostFile::kRead, Platform::HostFile::Disposition::kOpenAlways));
  char buffer[10];
  // Ten bytes are asked for and four exist: the count read comes back, and then 0 at the end of
  // the file.
  EXPECT_EQ(4, file.Read(buffer, sizeof buffer));
  EXPECT_EQ(0, file.Read(buffer, sizeof buffer));
  EXPECT_EQ(4, file.Size());
  // A position before the start is refused with -1.
  EXPECT_EQ(-1, file.Seek(-1, Platform::HostFile::Origin::kBegin));
  // A folder is not a file.
  EXPECT_FALSE(
      file.Open(folder.Path().string(), Platform::HostFile::kRead, Platform::HostFile::Disposition::kOpenExisting));
}

}  // namespace
