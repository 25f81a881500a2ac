#pragma once
// Mounts named resource databases. A database "Name" is looked for under two
// roots (the CD root and the hard-disk root), in two folders under each (the
// language folder and "universal"), as an archive "Name.qel" and as a folder
// "Name"; whatever exists is mounted at the front of the resource manager, so
// that per mount the search order is:
//   hard disk universal folder, archive; CD universal folder, archive;
//   hard disk language folder, archive; CD language folder, archive;
// and a database mounted later comes before every database mounted earlier.
// Mounts are counted per database and folder.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QelSDK/src/resources/DatabaseEntry.h"
#include "QelSDK/src/streams/IFileSpec.h"

namespace Qel {

class DatabaseManager {
 public:
  static constexpr const char* kUniversalFolder = "universal";

  DatabaseManager() = default;
  // Deletes the remaining entries without taking their sources out of the
  // resource manager, which is destroyed right afterwards.
  virtual ~DatabaseManager();
  DatabaseManager(const DatabaseManager&) = delete;
  DatabaseManager& operator=(const DatabaseManager&) = delete;

  // Sets the language folder and finds the roots: the CD path when it names an
  // existing folder, else that path on a disc (FindCdPath); an empty CD path
  // finds the first disc holding the language folder or "universal", else the
  // first disc. The hard-disk path when it names an existing folder. True when
  // at least one root is set; a root not found stays as it was.
  bool Init(const std::string& cdPath, const std::string& hdPath, const std::string& language);
  // Mounts the database in the language folder, then in "universal". Always true.
  bool AddDatabase(const std::string& name);
  // Releases one use in both folders; true when it was mounted in either.
  bool RemoveDatabase(const std::string& name);

  // True while no database is mounted from either root.
  bool IsEmpty() const { return mounted_.empty(); }

  const FileSpecPtr& GetCdRoot() const { return cdRoot_; }
  const FileSpecPtr& GetHdRoot() const { return hdRoot_; }
  const std::string& GetLanguage() const { return language_; }
  // The paths Init was given, whether or not they were found.
  const std::string& GetCdPath() const { return cdPath_; }
  const std::string& GetHdPath() const { return hdPath_; }
  // The folders under the roots where databases are looked for, each quoted
  // and joined by ", " ("'<hd>/eng_usa', '<hd>/universal', '<cd>/eng_usa'..."):
  // the hard-disk root (or the path given, when it was not found), then the
  // CD root when there is one.
  std::string DescribeFolders(const std::vector<std::string>& folders) const;
  // Where a mounted database lies ("the archive '<path>' and the folder
  // '<path>'", in search order); empty when it is mounted from nowhere.
  std::string DescribeSources(const std::string& name) const;
  // True while some database is mounted from the language folder.
  bool HoldsLanguageDatabase() const;
  // The use count of the database in one folder ("eng_usa", "universal"); 0 when
  // it is not mounted there.
  int GetUseCount(const std::string& folder, const std::string& name) const;
  // The archives of the databases added (and not removed since) that did not
  // open, each as "<path> does not open: <why>", joined by "; "; empty when
  // every archive opened.
  std::string DescribeRefusedArchives() const;

 private:
  bool AddDatabaseIn(const std::string& folder, const std::string& name);
  bool RemoveDatabaseIn(const std::string& folder, const std::string& name);
  bool MountArchive(const FileSpecPtr& root, const std::string& rel);
  bool MountFolder(const FileSpecPtr& root, const std::string& rel);
  void Mount(uint32_t key, ResourceFilePtr source);

  std::multimap<uint32_t, std::unique_ptr<DatabaseEntry>> mounted_;
  // The keys of the databases mounted from the language folder.
  std::set<uint32_t> languageKeys_;
  // Why an archive of a database did not open, by database key.
  std::map<uint32_t, std::string> refused_;
  FileSpecPtr cdRoot_;
  FileSpecPtr hdRoot_;
  std::string cdPath_;
  std::string hdPath_;
  std::string language_;
};

// The instance, created on the first call (no roots, empty language).
DatabaseManager* GetDatabaseManager();
// Clears the instance pointer, then deletes the object. Does nothing unless
// `instance` is the current instance.
void DestroyDatabaseManager(DatabaseManager* instance);

}  // namespace Qel
