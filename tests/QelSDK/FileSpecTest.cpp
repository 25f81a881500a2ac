/*
 * Checks Windows-style paths: how they split, combine and resolve on disk, how extensions and
 * names become numbers, and how folders and mounted media are searched. Splitting works on the
 * text alone, while lookups, parents, listings and media searches depend on what exists. Files are
 * often created in one letter case or with one separator and then looked up with another, since
 * lookups have to ignore both differences.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "QelSDK/src/streams/WinFileSpec.h"
#include "tests/support/FakeMounts.h"

namespace {

using namespace Qel;
using QelTest::TempFolder;

TEST(WinFileSpec, SplitsPaths) {
  // Both separators split a path and the last one stays with the directory. Only the last dot of
  // the file name counts, so a name that begins with its only dot has an empty base name.
  struct Case {
    const char* path;
    const char* fileName;
    const char* baseName;
    const char* extension;
    const char* directory;
  };
  const Case cases[] = {
      {"C:\\a\\Name.txt", "Name.txt", "Name", "txt", "C:\\a\\"},
      {"x.y\\Readme", "Readme", "Readme", "", "x.y\\"},
      {"dir.d/sub\\.scc", ".scc", "", "scc", "dir.d/sub\\"},
      {"a.b.c", "a.b.c", "a.b", "c", ""},
      {"C:\\x\\", "", "", "", "C:\\x\\"},
      {"music/Track.OGG", "Track.OGG", "Track", "OGG", "music/"},
  };
  for (const Case& c : cases) {
    WinFileSpec spec;
    spec.SetPath(c.path);
    EXPECT_EQ(c.path, spec.GetPath());
    EXPECT_EQ(c.fileName, spec.GetFileName()) << c.path;
    EXPECT_EQ(c.baseName, spec.GetBaseName()) << c.path;
    EXPECT_EQ(c.extension, spec.GetExtension()) << c.path;
    EXPECT_EQ(c.directory, spec.GetDirectory()) << c.path;
    EXPECT_EQ(PackTypeCode(c.extension), spec.GetTypeCode()) << c.path;
    EXPECT_EQ(HashName(c.baseName), spec.GetNameHash()) << c.path;
  }
}

TEST(WinFileSpec, TypeCodesAndHashes) {
  // Extensions are put in lower case and filled with spaces to four characters; longer ones are
  // cut, as QELAX shows.
  EXPECT_EQ(FourCC("ogg "), CreateFileSpec("Track.OGG")->GetTypeCode());
  EXPECT_EQ(kNoTypeCode, CreateFileSpec("notes")->GetTypeCode());
  EXPECT_EQ(FourCC("qela"), PackTypeCode("QELAX"));
  // The first character takes the highest byte and the filling space, 0x20, the lowest.
  EXPECT_EQ(0x74787420u, PackTypeCode("txt"));
  // Letters count in upper case, and each further one weighs 38 times more: 65 + 66 * 38 + 67 * 38
  // * 38 = 99321.
  EXPECT_EQ(99321u, HashName("abc"));
  EXPECT_EQ(99321u, HashName("ABC"));
  EXPECT_EQ(65u, HashName("a"));
  EXPECT_EQ(0u, HashName(""));
  EXPECT_EQ("wav", TypeCodeExtension(FourCC("wav ")));
  EXPECT_EQ("qela", TypeCodeExtension(FourCC("qela")));
}

TEST(WinFileSpec, BareNameInCurrentFolderBecomesAbsolute) {
  TempFolder folder(true);
  folder.MakeFolder("resources");
  WinFileSpec spec;
  spec.SetPath("Resources");
  EXPECT_TRUE(spec.LookupFound());
  // The path found takes the spelling on disk, not the one asked for; a name that is not found
  // stays as given.
  EXPECT_EQ((std::filesystem::current_path() / "resources").string(), spec.GetPath());
  spec.SetPath("missing");
  EXPECT_FALSE(spec.LookupFound());
  EXPECT_EQ("missing", spec.GetPath());
}

TEST(WinFileSpec, CombineAndParent) {
  FileSpecPtr base = CreateFileSpec("C:\\data");
  WinFileSpec spec;
  spec.Combine(base, "eng_usa\\Global");
  EXPECT_EQ("C:\\data\\eng_usa\\Global", spec.GetPath());
  // The drive already ends in a separator, so no second one is inserted.
  spec.Combine(CreateFileSpec("d:\\"), "universal\\Hud");
  EXPECT_EQ("d:\\universal\\Hud", spec.GetPath());

  TempFolder folder;
  folder.Write("art/fish.qela", "x");
  FileSpecPtr file = CreateFileSpec(folder / "art\\fish.qela");
  FileSpecPtr parent = file->GetParent();
  ASSERT_TRUE(parent);
  EXPECT_EQ(folder / "art\\", parent->GetPath());
  // The folder exists but the file does not, and then there is no parent either.
  EXPECT_FALSE(CreateFileSpec(folder / "art\\none.qela")->GetParent());
}

TEST(FileSystem, ListingSkipsHiddenAndDotFolders) {
  TempFolder folder;
  folder.Write("top.txt", "");
  folder.Write(".secret", "");
  folder.Write(".svn/entries", "");
  folder.Write("_HIDE/old.txt", "");
  folder.Write("art/b.qela", "");
  folder.Write("art/a.qela", "");
  std::vector<FileSpecPtr> found;
  ListDirectory(CreateFileSpec(folder.Path().string()), found, 13, -1);
  std::vector<std::string> names;
  for (const FileSpecPtr& spec : found) names.push_back(spec->GetFileName());
  // The files of art were written b first but are listed a first, so the order does not follow
  // creation.
  EXPECT_EQ((std::vector<std::string>{"a.qela", "b.qela", "top.txt"}), names);

  found.clear();
  ListDirectory(folder.Path().string(), found, kListEntries | kListFolders, -1);
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ("art", found[0]->GetFileName());

  found.clear();
  ListDirectory(folder.Path().string(), found, kListRecurse | kListFiles, -1);
  EXPECT_TRUE(found.empty());  // without bit 8 nothing is listed
}

TEST(FileSystem, ExistenceDeletionAndCdSearch) {
  // Stands in for the real media, so the searches below do not depend on the machine's own drives.
  QelTest::FakeMounts mounts;
  TempFolder folder;
  folder.Write("x.sav", "1");
  FileSpecPtr spec = CreateFileSpec(folder / "X.SAV");
  EXPECT_TRUE(FileExists(spec));
  EXPECT_FALSE(IsDirectory(spec));
  EXPECT_TRUE(IsDirectory(CreateFileSpec(folder.Path().string())));
  DeleteFile(spec);
  EXPECT_FALSE(FileExists(spec));
  EXPECT_EQ(nullptr, FindCdPath(""));
  EXPECT_EQ(nullptr, FindCdPath("resources"));

  // With media mounted, the path is looked for on each in turn.
  const std::string first = mounts.Mount("first", "iso9660");
  const std::string second = mounts.Mount("second", "udf", "/dev/sr1");
  mounts.Folder().MakeFolder("second/Resources");
  EXPECT_EQ(first, FindCdPath("")->GetPath());
  // Only the second medium holds the folder. The result keeps the caller's spelling, and a leading
  // separator, as in the next check, is not doubled.
  EXPECT_EQ(second + "\\resources", FindCdPath("resources")->GetPath());
  EXPECT_EQ(second + "\\Resources", FindCdPath("\\Resources")->GetPath());
  EXPECT_EQ(nullptr, FindCdPath("missing"));
}

}  // namespace
