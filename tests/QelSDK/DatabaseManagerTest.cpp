/*
 * Databases are looked up by name under a hard-disk root and a CD root, and their folders and .qel
 * archives are mounted into the resource manager; these tests check that path from end to end. A
 * typical test lays out files in a temporary folder or on fake media, calls Init with the roots
 * and a language, adds or removes databases, and then loads a resource by name to see which source
 * answers. Both managers are shared by the whole process, so they are destroyed after each test,
 * and also midway where a test needs a fresh start. Captured log lines show the order in which
 * sources are mounted and dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/DatabaseManager.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/MemoryBlock.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/FakeMounts.h"
#include "tests/support/FourCCText.h"
#include "tests/support/LogCapture.h"
#include "tools/qel/ZipWriter.h"

namespace {

using namespace Qel;
using namespace QelTest;

// The fixture gives each test an empty hard-disk root and an empty CD root. Neither is used until
// the test passes it to Init.
class DatabaseManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hd_ = folder_.MakeFolder("hd");
    cd_ = folder_.MakeFolder("cd");
  }
  // Mounts, roots and use counts would otherwise carry over into the next test. This runs before
  // the fixture's members are destroyed, so the mounted files still exist while the managers let
  // go of them.
  void TearDown() override {
    DestroyDatabaseManager(GetDatabaseManager());
    DestroyResourceManager(GetResourceManager());
  }

  // A database source under a root: a folder, or an archive when `archive` is set.
  void MakeSource(const std::string& root, const std::string& rel, bool archive,
                  const std::vector<std::pair<std::string, std::string>>& files) {
    // Cuts the temporary folder's path and one separator off the root, because folder_ takes
    // relative paths: the hard-disk root with "eng_usa/Hud" gives "hd/eng_usa/Hud". The root must
    // lie inside folder_.
    const std::string base = root.substr(folder_.Path().string().size() + 1) + "/" + rel;
    if (archive) {
      // The archive sits beside the place of the folder, as in "hd/eng_usa/Hud.qel", so only the
      // parent folder is made here.
      folder_.MakeFolder(std::filesystem::path(base).parent_path().string());
      ZipWriter writer;
      // The entries lie one folder down in the archive, yet tests ask for them by bare name, so
      // the inner path plays no part in the lookup. A failed ASSERT leaves only this helper; the
      // calling test runs on.
      for (const auto& [name, contents] : files) ASSERT_TRUE(writer.Add("sub/" + name, contents));
      ASSERT_TRUE(writer.WriteTo(folder_ / (base + ".qel")));
    } else {
      folder_.MakeFolder(base);
      for (const auto& [name, contents] : files) folder_.Write(base + "/" + name, contents);
    }
  }

  static std::string Answer(const char* name) {
    MemoryBlockPtr block = GetResourceManager()->Load(HashName(name), kTxt);
    return block ? std::string(BytesOf(block).begin(), BytesOf(block).end()) : "<none>";
  }

  TempFolder folder_;
  FakeMounts mounts_;  // no media unless a test mounts some
  std::string hd_;
  std::string cd_;
};

TEST_F(DatabaseManagerTest, SearchOrderOverAllEightSources) {
  struct Source {
    const char* root;
    const char* folder;
    bool archive;
  };
  // Front of the search first.
  const Source sources[] = {
      {"hd", "universal", false}, {"hd", "universal", true}, {"cd", "universal", false}, {"cd", "universal", true},
      {"hd", "eng_usa", false},   {"hd", "eng_usa", true},   {"cd", "eng_usa", false},   {"cd", "eng_usa", true},
  };
  folder_.MakeFolder("hd/universal");
  folder_.MakeFolder("hd/eng_usa");
  folder_.MakeFolder("cd/universal");
  folder_.MakeFolder("cd/eng_usa");
  // The source of rank r holds Level1 .. Level r, so Level r is first found in it.
  for (int rank = 1; rank <= 8; ++rank) {
    const Source& s = sources[rank - 1];
    std::vector<std::pair<std::string, std::string>> files;
    // Each file contains the rank of its source. Level3 lies in the sources of rank 3 to 8, so the
    // answer "3" proves that rank 3 is searched before the five behind it.
    for (int level = 1; level <= rank; ++level)
      files.push_back({"Level" + std::to_string(level) + ".txt", std::to_string(rank)});
    MakeSource(std::string(s.root) == "hd" ? hd_ : cd_, std::string(s.folder) + "/Hud", s.archive, files);
  }

  LogCapture log;
  DatabaseManager* manager = GetDatabaseManager();
  // The CD path comes first and the hard-disk path second, the reverse of the search order.
  ASSERT_TRUE(manager->Init(cd_, hd_, "eng_usa"));
  EXPECT_TRUE(manager->AddDatabase("Hud"));
  // Two roots with two folders each, and a folder and an archive in each of them, make eight
  // mounts from a single call.
  EXPECT_EQ(8u, GetResourceManager()->GetFileCount());
  for (int level = 1; level <= 8; ++level) {
    // The files are spelled "Level", so this also checks that names are matched without regard to
    // case.
    const std::string name = "LEVEL" + std::to_string(level);
    EXPECT_EQ(std::to_string(level), Answer(name.c_str())) << name;
  }
  // Each line names the file with one kind of separator.
  const std::vector<std::string> expected = {
      "INFO: Added resource Zip       " + cd_ + "/eng_usa/Hud.qel.\n",
      "INFO: Added resource directory " + cd_ + "/eng_usa/Hud.\n",
      "INFO: Added resource Zip       " + hd_ + "/eng_usa/Hud.qel.\n",
      "INFO: Added resource directory " + hd_ + "/eng_usa/Hud.\n",
      "INFO: Added resource Zip       " + cd_ + "/universal/Hud.qel.\n",
      "INFO: Added resource directory " + cd_ + "/universal/Hud.\n",
      "INFO: Added resource Zip       " + hd_ + "/universal/Hud.qel.\n",
      "INFO: Added resource directory " + hd_ + "/universal/Hud.\n",
  };
  // The log runs opposite to the search order: a source mounted later goes in front, so the one to
  // be searched first is mounted last.
  EXPECT_EQ(expected, log.Lines());
}

// What errors say of a database: its sources in search order, and the folders
// looked in under each root.
TEST_F(DatabaseManagerTest, DescribesSourcesInSearchOrderAndTheFoldersLookedIn) {
  // Four of the eight possible sources exist, and the description must list just these, with no
  // gaps for the others.
  MakeSource(hd_, "eng_usa/Hud", false, {{"Item.txt", "x"}});
  MakeSource(hd_, "universal/Hud", true, {{"Item.txt", "x"}});
  MakeSource(hd_, "universal/Hud", false, {{"Item.txt", "x"}});
  MakeSource(cd_, "universal/Hud", true, {{"Item.txt", "x"}});
  DatabaseManager* manager = GetDatabaseManager();
  // The extra slash at the end of the root must not show up doubled in the descriptions.
  ASSERT_TRUE(manager->Init(cd_, hd_ + "/", "eng_usa"));
  // The files are already on disk, but only mounted databases are described.
  EXPECT_EQ(manager->DescribeSources("Hud"), "");
  manager->AddDatabase("Hud");
  // The name is matched without regard to case, while the text keeps the spelling used when the
  // database was added.
  EXPECT_EQ(manager->DescribeSources("hud"), "the folder '" + hd_ + "/universal/Hud' and the archive '" + hd_ +
                                                 "/universal/Hud.qel' and the archive '" + cd_ +
                                                 "/universal/Hud.qel' and the folder '" + hd_ + "/eng_usa/Hud'");
  EXPECT_EQ(manager->DescribeSources("Nowhere"), "");
  // The hard-disk root comes first, and under each root the folders keep the order of the
  // argument. No fra_fra folder exists: the list says where a search looks, not what it finds.
  EXPECT_EQ(manager->DescribeFolders({"fra_fra", "universal"}),
            "'" + hd_ + "/fra_fra', '" + hd_ + "/universal', '" + cd_ + "/fra_fra', '" + cd_ + "/universal'");
  // A hard-disk path that is not there is still where the game looked.
  DestroyDatabaseManager(GetDatabaseManager());
  manager = GetDatabaseManager();
  // The result is not checked because no root can be found here; what matters is that the paths
  // are kept as given.
  manager->Init("", folder_ / "gone", "eng_usa");
  EXPECT_EQ(manager->DescribeFolders({"eng_usa"}), "'" + (folder_ / "gone") + "/eng_usa'");
  EXPECT_EQ(manager->GetCdPath(), "");
  EXPECT_EQ(manager->GetHdPath(), folder_ / "gone");
}

TEST_F(DatabaseManagerTest, TellsWhetherTheLanguageFolderHoldsAMountedDatabase) {
  MakeSource(hd_, "universal/Global", false, {{"Item.txt", "x"}});
  MakeSource(hd_, "eng_usa/Hud", false, {{"Item.txt", "x"}});
  DatabaseManager* manager = GetDatabaseManager();
  ASSERT_TRUE(manager->Init("", hd_, "eng_usa"));
  manager->AddDatabase("Global");
  EXPECT_FALSE(manager->HoldsLanguageDatabase()) << "Global lies in universal only";
  manager->AddDatabase("Hud");
  // The second call raises the use count to 2, so the first removal below still leaves the
  // database mounted.
  manager->AddDatabase("Hud");
  EXPECT_TRUE(manager->HoldsLanguageDatabase());
  manager->RemoveDatabase("Hud");
  EXPECT_TRUE(manager->HoldsLanguageDatabase()) << "one mount of Hud is left";
  manager->RemoveDatabase("Hud");
  EXPECT_FALSE(manager->HoldsLanguageDatabase());
}

TEST_F(DatabaseManagerTest, MountsAreCounted) {
  // The two sources hold different resources, so each can be seen to stay or go by itself.
  MakeSource(hd_, "eng_usa/Hud", false, {{"Item.txt", "language"}});
  MakeSource(hd_, "universal/Hud", true, {{"Other.txt", "universal"}});
  DatabaseManager* manager = GetDatabaseManager();
  ASSERT_TRUE(manager->Init("", hd_, "eng_usa"));
  manager->AddDatabase("Hud");
  manager->AddDatabase("Hud");
  // Adding the database twice mounts its two sources once; only the use counts grow.
  EXPECT_EQ(2u, GetResourceManager()->GetFileCount());
  EXPECT_EQ(2, manager->GetUseCount("eng_usa", "Hud"));
  EXPECT_EQ(2, manager->GetUseCount("universal", "Hud"));

  LogCapture log;
  EXPECT_TRUE(manager->RemoveDatabase("Hud"));
  EXPECT_EQ("language", Answer("Item"));
  EXPECT_EQ("universal", Answer("Other"));
  // Going from two uses to one unmounts nothing, and so logs nothing.
  EXPECT_TRUE(log.Lines().empty());

  // The last use goes away under another spelling. The log lines below repeat the caller's "hud",
  // not the "Hud" it was added as.
  EXPECT_TRUE(manager->RemoveDatabase("hud"));
  EXPECT_EQ("<none>", Answer("Item"));
  EXPECT_EQ("<none>", Answer("Other"));
  EXPECT_EQ(0u, GetResourceManager()->GetFileCount());
  EXPECT_EQ(0, manager->GetUseCount("eng_usa", "Hud"));
  const std::vector<std::string> removed = {"INFO: Removed resource database eng_usa/hud\n",
                                            "INFO: Removed resource database universal/hud\n"};
  EXPECT_EQ(removed, log.Lines());

  // The removal lines must go, since the next comparison covers the whole log.
  log.Clear();
  // The use count is already 0, so removal fails for the language folder and for universal, with
  // one line for each.
  EXPECT_FALSE(manager->RemoveDatabase("Hud"));
  const std::vector<std::string> notFound = {"INFO: Database eng_usa/Hud not found.\n",
                                             "INFO: Database universal/Hud not found.\n"};
  EXPECT_EQ(notFound, log.Lines());

  // A database that exists nowhere mounts nothing, yet adding it succeeds.
  EXPECT_TRUE(manager->AddDatabase("Nowhere"));
  EXPECT_EQ(0u, GetResourceManager()->GetFileCount());
  // Nothing is recorded for a database without sources, which is why removing it afterwards fails.
  EXPECT_TRUE(manager->IsEmpty());
  EXPECT_FALSE(manager->RemoveDatabase("Nowhere"));
}

TEST_F(DatabaseManagerTest, LaterDatabasesComeFirstAndLeaveCleanly) {
  MakeSource(hd_, "eng_usa/Older", false, {{"Item.txt", "older"}});
  MakeSource(hd_, "eng_usa/Newer", true, {{"Item.txt", "newer"}});
  DatabaseManager* manager = GetDatabaseManager();
  ASSERT_TRUE(manager->Init("", hd_, "eng_usa"));
  manager->AddDatabase("Older");
  // The newer database is an archive and the older one a folder. Across databases the order of
  // adding decides, not the kind of source.
  manager->AddDatabase("Newer");
  EXPECT_EQ("newer", Answer("Item"));
  manager->AddDatabase("Older");  // already mounted: only counted, not moved
  EXPECT_EQ("newer", Answer("Item"));
  // Older was never unmounted, only hidden behind Newer, so its item answers again.
  manager->RemoveDatabase("Newer");
  EXPECT_EQ("older", Answer("Item"));
}

TEST_F(DatabaseManagerTest, DamagedArchiveBesideAFolderMountsOnlyTheFolder) {
  MakeSource(hd_, "eng_usa/Room", false, {{"Item.txt", "folder"}});
  // The extension alone does not make an archive: this text has no ZIP structure. The bad file is
  // logged as a warning and must not keep the folder beside it from mounting.
  folder_.Write("hd/eng_usa/Room.qel", "this is no archive at all, only text");
  LogCapture log;
  DatabaseManager* manager = GetDatabaseManager();
  ASSERT_TRUE(manager->Init("", hd_, "eng_usa"));
  manager->AddDatabase("Room");
  EXPECT_EQ(1u, GetResourceManager()->GetFileCount());
  EXPECT_EQ("folder", Answer("Item"));
  EXPECT_TRUE(log.Contains("WARN: Resource archive "));
}

TEST_F(DatabaseManagerTest, InitFindsRoots) {
  DatabaseManager* manager = GetDatabaseManager();
  // Before Init there are no roots, and the language is empty.
  EXPECT_FALSE(manager->GetCdRoot());
  EXPECT_FALSE(manager->GetHdRoot());
  EXPECT_EQ("", manager->GetLanguage());

  EXPECT_FALSE(manager->Init("", folder_ / "missing", "eng_usa"));  // no CD drive, no hard-disk folder
  EXPECT_FALSE(manager->GetCdRoot());
  folder_.Write("file.txt", "x");
  EXPECT_FALSE(manager->Init(folder_ / "file.txt", folder_ / "file.txt", "fra"));  // files are no roots
  // The language is taken over even though Init found no root and returned false.
  EXPECT_EQ("fra", manager->GetLanguage());

  EXPECT_TRUE(manager->Init("", hd_, "eng_usa"));
  ASSERT_TRUE(manager->GetHdRoot());
  EXPECT_EQ(hd_, manager->GetHdRoot()->GetPath());
  EXPECT_FALSE(manager->GetCdRoot());

  // One root is enough for success. The CD root is new, while the hard-disk root is the one found
  // by the previous call.
  EXPECT_TRUE(manager->Init(cd_, folder_ / "missing", "eng_usa"));  // a root not found stays
  ASSERT_TRUE(manager->GetCdRoot());
  EXPECT_EQ(cd_, manager->GetCdRoot()->GetPath());
  ASSERT_TRUE(manager->GetHdRoot());
  EXPECT_EQ(hd_, manager->GetHdRoot()->GetPath());
}

TEST_F(DatabaseManagerTest, RelativeHardDiskRoot) {
  // The root below is a relative path, so the test relies on this folder being the process's
  // current directory.
  TempFolder current(true);
  current.Write("resources/eng_usa/Global/Title.txt", "title");
  DatabaseManager* manager = GetDatabaseManager();
  ASSERT_TRUE(manager->Init("", "resources", "eng_usa"));
  manager->AddDatabase("Global");
  EXPECT_EQ("title", Answer("title"));
  // The managers have to go before the local folder does: it is destroyed at the end of the test
  // body, earlier than TearDown runs.
  DestroyDatabaseManager(manager);
  DestroyResourceManager(GetResourceManager());
}

// Media as a player's machine mounts them: a stick, a disc of something else
// and the game's disc, whose folders are spelled in capitals.
TEST_F(DatabaseManagerTest, WithoutACdPathTheGamesDiscIsFoundByItsFolders) {
  // The stick is mounted first, so finding a disc ahead of it cannot be due to mount order.
  const std::string stick = mounts_.Mount("media/STICK", "vfat", "/dev/sdc1");
  const std::string films = mounts_.Mount("ALBUM", "udf");
  const std::string game = mounts_.Mount("TULI_QUEST", "iso9660", "/dev/sr1");
  // On the stick the language folder lies below Tuli, not at the top, so the stick does not count
  // as the game's disc when the CD path is empty.
  mounts_.Folder().Write("media/STICK/Tuli/ENG_USA/Movies/Intro.txt", "from the stick");
  mounts_.Folder().Write("ALBUM/Photos/one.txt", "a photo");
  mounts_.Folder().MakeFolder("TULI_QUEST/UNIVERSAL");
  mounts_.Folder().MakeFolder("TULI_QUEST/ENG_USA");
  ZipWriter movies;
  ASSERT_TRUE(movies.Add("movies/Intro.txt", "from the disc"));
  ASSERT_TRUE(movies.WriteTo(mounts_.Folder() / "TULI_QUEST/ENG_USA/MOVIES.QEL"));

  // The search probes discs before other media; an empty path finds the first.
  const FileSpecPtr first = FindCdPath("");
  ASSERT_TRUE(first);
  // The album is the first disc, so a plain search stops there. Init has to go on past it to reach
  // the game's disc.
  EXPECT_EQ(films, first->GetPath());

  DatabaseManager* manager = GetDatabaseManager();
  // The hard-disk folder is missing, so success can come only from a disc.
  ASSERT_TRUE(manager->Init("", folder_ / "missing", "eng_usa"));
  ASSERT_TRUE(manager->GetCdRoot());
  // A disc recognised by its folders gives a root that ends in a backslash, unlike the bare path
  // from the plain search above.
  EXPECT_EQ(game + "\\", manager->GetCdRoot()->GetPath());
  manager->AddDatabase("Movies");
  EXPECT_EQ("from the disc", Answer("Intro"));
  // Both managers start afresh, so that "Intro" cannot be answered by the archive mounted from the
  // disc.
  DestroyDatabaseManager(manager);
  DestroyResourceManager(GetResourceManager());

  // A CD path names a folder to look for on every medium.
  manager = GetDatabaseManager();
  ASSERT_TRUE(manager->Init("tuli", folder_ / "missing", "eng_usa"));
  ASSERT_TRUE(manager->GetCdRoot());
  // The root keeps the spelling that was asked for, "tuli", although the folder on the stick is
  // written "Tuli".
  EXPECT_EQ(stick + "\\tuli", manager->GetCdRoot()->GetPath());
  manager->AddDatabase("Movies");
  EXPECT_EQ("from the stick", Answer("Intro"));
}

// The language folder marks the game's disc before "universal" does: a disc
// probed earlier that holds only "universal" is passed over while a later one
// holds the language folder.
TEST_F(DatabaseManagerTest, WithoutACdPathADiscWithTheLanguageFolderComesFirst) {
  const std::string shared = mounts_.Mount("SHARED", "iso9660", "/dev/sr0");
  const std::string game = mounts_.Mount("TULI_QUEST", "iso9660", "/dev/sr1");
  mounts_.Folder().MakeFolder("SHARED/Universal");
  mounts_.Folder().MakeFolder("TULI_QUEST/UNIVERSAL");
  mounts_.Folder().MakeFolder("TULI_QUEST/Eng_Usa");
  DatabaseManager* manager = GetDatabaseManager();
  // SHARED is probed first and has "universal", but the language folder is looked for on all discs
  // before "universal" counts, so TULI_QUEST wins.
  ASSERT_TRUE(manager->Init("", folder_ / "missing", "eng_usa"));
  ASSERT_TRUE(manager->GetCdRoot());
  EXPECT_EQ(game + "\\", manager->GetCdRoot()->GetPath());
  // A fresh manager is needed because a root found earlier would stay if the next Init found none.
  DestroyDatabaseManager(manager);

  // In another language neither disc has its folder: the first with
  // "universal" is the game's disc.
  manager = GetDatabaseManager();
  ASSERT_TRUE(manager->Init("", folder_ / "missing", "deu"));
  ASSERT_TRUE(manager->GetCdRoot());
  EXPECT_EQ(shared + "\\", manager->GetCdRoot()->GetPath());
}

TEST_F(DatabaseManagerTest, WithoutTheGamesFoldersOnAnyMediumTheFirstDiscIsTheCdRoot) {
  // The stick comes first in mount order and must still lose to the disc.
  mounts_.Mount("media/STICK", "vfat", "/dev/sdc1");
  const std::string films = mounts_.Mount("ALBUM", "udf");
  DatabaseManager* manager = GetDatabaseManager();
  ASSERT_TRUE(manager->Init("", folder_ / "missing", "eng_usa"));
  ASSERT_TRUE(manager->GetCdRoot());
  // When no medium has the game's folders, the first disc is taken as it is, with no backslash
  // added to its path.
  EXPECT_EQ(films, manager->GetCdRoot()->GetPath());
}

TEST_F(DatabaseManagerTest, DestroyingTheManagerLeavesTheResourceManagerAlone) {
  MakeSource(hd_, "eng_usa/Hud", false, {{"Item.txt", "x"}});
  DatabaseManager* manager = GetDatabaseManager();
  manager->Init("", hd_, "eng_usa");
  manager->AddDatabase("Hud");
  DestroyDatabaseManager(manager);
  // The mount belongs to the resource manager, so it outlives the database manager that asked for
  // it.
  EXPECT_EQ(1u, GetResourceManager()->GetFileCount());
  EXPECT_EQ("x", Answer("Item"));
  // The new manager starts counting from zero and does not know of the mount left behind by the
  // old one.
  EXPECT_EQ(0, GetDatabaseManager()->GetUseCount("eng_usa", "Hud"));
}

}  // namespace
