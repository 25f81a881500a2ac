/*
 * Checks how ResourceTree indexes a folder on disk by hashed base name and type code. Each test
 * lays out files in a temporary folder, opens a tree on it and reads resources back through Open()
 * or Load(). The index is a snapshot taken when the tree is opened, while file contents are read
 * from disk on request, and several tests depend on that difference. LogCapture collects the
 * warnings about files that share a key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/ResourceTree.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/MemoryBlock.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Qel;
using namespace QelTest;

std::string Contents(const StreamPtr& stream) {
  if (!stream) return "<none>";
  std::vector<uint8_t> data = ReadInChunks(*stream, 100);
  return std::string(data.begin(), data.end());
}

TEST(ResourceTree, IndexesVisibleFilesAtAnyDepth) {
  TempFolder folder;
  folder.Write("Top.txt", "top");
  folder.Write("art/deep/er/Fish.qela", "fish");
  folder.Write("Readme", "no extension");
  folder.Write(".Hidden.txt", "hidden");
  folder.Write(".svn/Entries.txt", "dot folder");
  folder.Write("_Hide/Secret.txt", "hide folder");
  folder.Write("art/_hide/Other.txt", "hide folder below");
  ResourceTree tree;
  ASSERT_TRUE(tree.Open(CreateFileSpec(folder.Path().string()), 0));
  // Top, Fish and Readme count. Names with a leading dot are left out, for files and folders
  // alike, and so is a folder named _hide in either spelling and at any depth.
  EXPECT_EQ(3u, tree.GetKeyCount());

  struct Case {
    const char* name;
    uint32_t type;
    const char* expected;
  };
  // The names are spelled in other cases on purpose, and the last row shows that the right name
  // with the wrong type finds nothing.
  const Case cases[] = {
      {"TOP", FourCC("txt "), "top"},          {"fish", FourCC("qela"), "fish"},
      {"readme", kNoTypeCode, "no extension"}, {".Hidden", FourCC("txt "), "<none>"},
      {"Entries", FourCC("txt "), "<none>"},   {"Secret", FourCC("txt "), "<none>"},
      {"Other", FourCC("txt "), "<none>"},     {"Top", FourCC("qela"), "<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, Contents(tree.Open(HashName(c.name), c.type))) << c.name;

  MemoryBlockPtr block = tree.Load(HashName("fish"), FourCC("qela"));
  ASSERT_TRUE(block);
  EXPECT_EQ("fish", std::string(BytesOf(block).begin(), BytesOf(block).end()));
  EXPECT_FALSE(tree.Load(HashName("shark"), FourCC("qela")));
}

TEST(ResourceTree, FirstListedOfEqualKeysWinsAndTheCollisionIsLogged) {
  TempFolder folder;
  const std::string first = folder.Write("a/Fish.txt", "first");
  const std::string second = folder.Write("b/FISH.txt", "second");
  LogCapture log;
  ResourceTree tree;
  ASSERT_TRUE(tree.Open(CreateFileSpec(folder.Path().string()), 0));
  EXPECT_EQ("first", Contents(tree.Open(HashName("Fish"), FourCC("txt "))));
  // One collision gives two lines, a fixed warning and one that names the file that lost. What
  // stands between the two checked parts of the second line is left open.
  ASSERT_EQ(2u, log.Lines().size());
  EXPECT_EQ("WARN: Hash collision in ResourceTree.\n", log.Lines()[0]);
  EXPECT_EQ(0u, log.Lines()[1].find("      File "));
  EXPECT_NE(std::string::npos, log.Lines()[1].find("FISH.txt collides.\n"));
}

// Folders are listed by name without regard to case, as the disks the game's
// data was laid out on list them; of two files with one key, the first listed wins.
TEST(ResourceTree, EqualKeysResolveInTheOrderOfNamesWithoutCase) {
  struct Case {
    const char* winner;
    const char* loser;
  };
  // Names compare as if in capitals: '_' is 0x5F, after 'Z' at 0x5A but before 'a' at 0x61, so
  // folding to small letters would turn the first row round.
  const Case cases[] = {
      {"art/Fish.txt", "_old/Fish.txt"},  // '_' sorts after the capitals
      {"Art/Fish.txt", "b/Fish.txt"},
      {"a/Fish.txt", "B/Fish.txt"},    // byte order would put "B" first
      {"x/Fish.txt", "x_y/Fish.txt"},  // a shorter name first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.winner);
    TempFolder folder;
    // The loser is written first, so the order of creation cannot be what makes the winner win.
    folder.Write(c.loser, "loser");
    folder.Write(c.winner, "winner");
    LogCapture log;
    ResourceTree tree;
    ASSERT_TRUE(tree.Open(CreateFileSpec(folder.Path().string()), 0));
    EXPECT_EQ("winner", Contents(tree.Open(HashName("Fish"), FourCC("txt "))));
  }
}

TEST(ResourceTree, MissingFolderGivesAnEmptyIndex) {
  TempFolder folder;
  ResourceTree tree;
  // A missing folder counts as success, so the result does not tell it from an empty one; the spec
  // is kept all the same.
  EXPECT_TRUE(tree.Open(CreateFileSpec(folder / "missing"), 0));
  EXPECT_EQ(0u, tree.GetKeyCount());
  EXPECT_FALSE(tree.Open(HashName("x"), FourCC("txt ")));
  ASSERT_TRUE(tree.GetSpec());
  EXPECT_EQ(folder / "missing", tree.GetSpec()->GetPath());
}

TEST(ResourceTree, EveryOpenIsItsOwnFileAndTheIndexIsNotRefreshed) {
  TempFolder folder;
  folder.Write("Data.txt", "0123456789");
  ResourceTree tree;
  ASSERT_TRUE(tree.Open(CreateFileSpec(folder.Path().string()), 0));
  folder.Write("Later.txt", "later");
  // The file exists now, but the index was built before it did.
  EXPECT_FALSE(tree.Open(HashName("Later"), FourCC("txt ")));

  StreamPtr a = tree.Open(HashName("Data"), FourCC("txt "));
  StreamPtr b = tree.Open(HashName("Data"), FourCC("txt "));
  ASSERT_TRUE(a && b);
  // Moving one stream leaves the other at its start, since each has its own position.
  ASSERT_TRUE(a->Seek(5, kSeekBegin));
  EXPECT_EQ("56789", Contents(a));
  EXPECT_EQ("0123456789", Contents(b));

  std::filesystem::remove(folder.Path() / "Data.txt");
  // The key is still in the index, so here it is the opening of the deleted file that fails.
  EXPECT_FALSE(tree.Open(HashName("Data"), FourCC("txt ")));
  EXPECT_TRUE(tree.Close());
  EXPECT_EQ(0u, tree.GetKeyCount());
}

}  // namespace
