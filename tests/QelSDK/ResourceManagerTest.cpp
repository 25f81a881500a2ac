/*
 * Checks the order in which ResourceManager asks its sources, the file paths it builds for
 * resources in folders, and the lifetime of the shared instance. Small fake sources answer with
 * their own tag, so the text that comes back tells which source was asked first. Answer() sends
 * each request through both Load() and Open(), and a real ResourceTree on a temporary folder
 * serves the path lookups.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/resources/ResourceTree.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/MemStream.h"
#include "QelSDK/src/streams/MemoryBlock.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "tests/support/FourCCText.h"

namespace {

using namespace Qel;
using QelTest::TempFolder;

using QelTest::kTxt;

// A source that answers for a few names with its own tag as the contents.
class FakeSource : public IResourceFile {
 public:
  FakeSource(std::string tag, std::initializer_list<const char*> names) : tag_(std::move(tag)) {
    // Requests arrive as hashes, so the names are kept under their hashes.
    for (const char* name : names) hashes_.emplace(HashName(name), name);
  }
  MemoryBlockPtr Load(uint32_t nameHash, uint32_t typeCode) override {
    // Requests for another type than kTxt fail even for a known name, which lets a lookup pass on
    // to the next source.
    if (typeCode != kTxt || !hashes_.contains(nameHash)) return nullptr;
    return MemoryBlock::FromBytes({reinterpret_cast<const uint8_t*>(tag_.data()), tag_.size()});
  }
  StreamPtr Open(uint32_t nameHash, uint32_t typeCode) override {
    // Going through Load() keeps the two kinds of request in agreement.
    MemoryBlockPtr block = Load(nameHash, typeCode);
    return block ? std::make_shared<MemStream>(block) : nullptr;
  }

 private:
  std::string tag_;
  std::map<uint32_t, std::string> hashes_;
};

// If only one of Load() and Open() finds the resource, the result is a marker text that no tag
// equals, so a single comparison covers both.
std::string Answer(ResourceManager& manager, const char* name) {
  MemoryBlockPtr block = manager.Load(HashName(name), kTxt);
  StreamPtr stream = manager.Open(HashName(name), kTxt);
  if (!block) return stream ? "<stream only>" : "<none>";
  std::string text(BytesOf(block).begin(), BytesOf(block).end());
  return stream ? text : "<block only>";
}

TEST(ResourceManager, AsksSourcesFrontToBack) {
  ResourceManager manager;
  auto a = std::make_shared<FakeSource>("a", std::initializer_list<const char*>{"Fish", "Only"});
  auto b = std::make_shared<FakeSource>("b", std::initializer_list<const char*>{"Fish", "Shark"});
  manager.AddFile(a, ResourceManager::kAtFront, 0);
  manager.AddFile(b, ResourceManager::kAtFront, 0);
  // b was put in front last and wins the name both sources know; the lower case spelling shows
  // that the hash ignores case.
  EXPECT_EQ("b", Answer(manager, "fish"));
  EXPECT_EQ("a", Answer(manager, "ONLY"));
  EXPECT_EQ("<none>", Answer(manager, "Whale"));

  manager.AddFile(a, ResourceManager::kAtFront, 7);  // moves, one entry remains
  EXPECT_EQ(2u, manager.GetFileCount());
  EXPECT_EQ("a", Answer(manager, "Fish"));
  manager.AddFile(a, 0, 0);  // to the back
  EXPECT_EQ(2u, manager.GetFileCount());
  EXPECT_EQ("b", Answer(manager, "Fish"));

  manager.RemoveFile(b);
  EXPECT_EQ(1u, manager.GetFileCount());
  EXPECT_EQ("a", Answer(manager, "Fish"));
  EXPECT_EQ("<none>", Answer(manager, "Shark"));
  manager.RemoveFile(b);  // not listed: nothing happens
  EXPECT_EQ(1u, manager.GetFileCount());
}

TEST(ResourceManager, FilePathsOfResourcesInFolders) {
  TempFolder folder;
  folder.Write("Music/Song.ogg", "ogg");
  folder.Write("Music/sub/Deep.wav", "wav");
  folder.Write("Music/Plain", "no extension");
  auto tree = std::make_shared<ResourceTree>();
  ASSERT_TRUE(tree->Open(CreateFileSpec(folder / "Music"), 5));
  ResourceManager manager;
  // This source knows Song only as kTxt, so the requests for "ogg " below are answered by the
  // tree.
  manager.AddFile(std::make_shared<FakeSource>("x", std::initializer_list<const char*>{"Song"}), 1, 0);
  manager.AddFile(tree, ResourceManager::kAtBack, 0);

  EXPECT_EQ(folder / "Music" + "\\Song.ogg", manager.GetFilePath("Song", FourCC("ogg ")));
  EXPECT_TRUE(PathExists(manager.GetFilePath("Song", FourCC("ogg "))));
  // The caller's spelling is kept; a resource in a subfolder gets a top-folder path.
  EXPECT_EQ(folder / "Music" + "\\DEEP.wav", manager.GetFilePath("DEEP", FourCC("wav ")));
  // Without a type code nothing follows the dot, but the dot stays.
  EXPECT_EQ(folder / "Music" + "\\Plain.", manager.GetFilePath("Plain", kNoTypeCode));
  EXPECT_EQ("", manager.GetFilePath("Missing", FourCC("ogg ")));
  // A source that is no file has no container.
  EXPECT_FALSE(manager.FindContainer(HashName("Song"), kTxt));
  // The tree was opened from a file spec, and that spec is what comes back as the container.
  ASSERT_TRUE(manager.FindContainer(HashName("Song"), FourCC("ogg ")));
  EXPECT_EQ(folder / "Music", manager.FindContainer(HashName("Song"), FourCC("ogg "))->GetPath());
}

TEST(ResourceManager, SingletonLivesUntilDestroyed) {
  ResourceManager* manager = GetResourceManager();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager, GetResourceManager());
  auto source = std::make_shared<FakeSource>("s", std::initializer_list<const char*>{"Fish"});
  manager->AddFile(source, 1, 0);
  // One reference is the local variable, the other is held by the manager's list.
  EXPECT_EQ(2, source.use_count());
  DestroyResourceManager(nullptr);  // not the instance: nothing happens
  EXPECT_EQ(2, source.use_count());
  DestroyResourceManager(manager);
  EXPECT_EQ(1, source.use_count());  // the list let go of its sources
  // Asking again after the destruction creates a new instance with an empty list.
  EXPECT_EQ(0u, GetResourceManager()->GetFileCount());
  // Removes the instance the line above created, so that none is left for later tests.
  DestroyResourceManager(GetResourceManager());
}

}  // namespace
