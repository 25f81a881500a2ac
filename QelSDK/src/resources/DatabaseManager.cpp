/*
 * Turns a database name into mounted sources and counts their uses. AddDatabase tries the language
 * folder and then the universal one; under each root that Init found, an archive and then a folder
 * are looked for, and each that opens becomes a DatabaseEntry in mounted_, which lists it at the
 * front of the resource manager. The sources of one folder and name share one key, the hash of
 * both joined, and counting and release go by that key. Init must come before the first
 * AddDatabase, since without a root nothing is mounted.
 */
#include "QelSDK/src/resources/DatabaseManager.h"

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/resources/ResourceTree.h"
#include "QelSDK/src/resources/ResourceZipfile.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "QelSDK/src/streams/ShownPath.h"

namespace Qel {
namespace {

std::unique_ptr<DatabaseManager>& Instance() {
  static std::unique_ptr<DatabaseManager> instance;
  return instance;
}

// Builds the text that is hashed into a database's key, such as "universal\Music". Adding,
// counting, describing and removing go through it, so their keys agree.
std::string Relative(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

// The root of the first disc on which `folder` is a folder; null when none has it.
FileSpecPtr DiscHoldingFolder(const std::string& folder) {
  if (folder.empty()) return nullptr;
  const FileSpecPtr found = FindCdPath(folder.c_str());
  return IsDirectory(found) ? found->GetParent() : nullptr;
}

}  // namespace

DatabaseManager* GetDatabaseManager() {
  std::unique_ptr<DatabaseManager>& instance = Instance();
  if (!instance) instance = std::make_unique<DatabaseManager>();
  return instance.get();
}

void DestroyDatabaseManager(DatabaseManager* instance) {
  std::unique_ptr<DatabaseManager>& current = Instance();
  if (!instance || instance != current.get()) return;
  std::unique_ptr<DatabaseManager> doomed = std::move(current);
  doomed.reset();
}

DatabaseManager::~DatabaseManager() = default;

// The language is part of the key, so a use taken in the language folder can be released only
// while the same language is set.
bool DatabaseManager::Init(const std::string& cdPath, const std::string& hdPath, const std::string& language) {
  language_ = language;
  cdPath_ = cdPath;
  hdPath_ = hdPath;
  FileSpecPtr cd = CreateFileSpec(cdPath);
  if (!cdPath.empty() && IsDirectory(cd)) {
    cdRoot_ = std::move(cd);
  } else if (cdPath.empty()) {
    // Without a CD path the game's disc is the first medium that holds the
    // game's folders; when none does, the first medium at all.
    FileSpecPtr disc = DiscHoldingFolder(language);
    if (!disc) disc = DiscHoldingFolder(kUniversalFolder);
    if (!disc) disc = FindCdPath("");
    if (IsDirectory(disc)) cdRoot_ = std::move(disc);
  } else if (FileSpecPtr found = FindCdPath(cdPath.c_str()); found && IsDirectory(found)) {
    cdRoot_ = std::move(found);
  }
  FileSpecPtr hd = CreateFileSpec(hdPath);
  if (!hdPath.empty() && IsDirectory(hd)) hdRoot_ = std::move(hd);
  return cdRoot_ || hdRoot_;
}

bool DatabaseManager::AddDatabase(const std::string& name) {
  // When the language itself is "universal" both calls meet the same key: the first mounts at
  // count 1, the second raises it to 2, and RemoveDatabase releases both.
  AddDatabaseIn(language_, name);
  AddDatabaseIn(kUniversalFolder, name);
  return true;
}

bool DatabaseManager::RemoveDatabase(const std::string& name) {
  // Both results are taken before they are joined, as || on the calls themselves would skip the
  // universal folder once the language folder reported true.
  const bool inLanguage = RemoveDatabaseIn(language_, name);
  const bool inUniversal = RemoveDatabaseIn(kUniversalFolder, name);
  return inLanguage || inUniversal;
}

int DatabaseManager::GetUseCount(const std::string& folder, const std::string& name) const {
  const auto found = mounted_.find(HashName(Relative(folder, name)));
  return found == mounted_.end() ? 0 : found->second->GetUseCount();
}

bool DatabaseManager::AddDatabaseIn(const std::string& folder, const std::string& name) {
  const std::string rel = Relative(folder, name);
  const uint32_t key = HashName(rel);
  auto [first, last] = mounted_.equal_range(key);
  if (first != last) {
    // A repeated add only counts: the sources keep their place in the search order and the disk is
    // not looked at again. With a CD archive and a hard-disk folder mounted, a second add takes
    // both entries from 1 to 2.
    for (auto it = first; it != last; ++it) it->second->AddRef();
    return true;
  }
  refused_.erase(key);
  bool any = false;
  // Each mount goes in front of the last, so the order runs from lowest to highest priority: CD
  // before hard disk, archive before folder.
  if (cdRoot_) {
    any |= MountArchive(cdRoot_, rel);
    any |= MountFolder(cdRoot_, rel);
  }
  if (hdRoot_) {
    any |= MountArchive(hdRoot_, rel);
    any |= MountFolder(hdRoot_, rel);
  }
  if (any && folder == language_) languageKeys_.insert(key);
  return any;
}

void DatabaseManager::Mount(uint32_t key, ResourceFilePtr source) {
  auto entry = std::make_unique<DatabaseEntry>(std::move(source));
  // A new entry starts at 0; without this use the first Release would give -1 and miss the removal
  // at 0.
  entry->AddRef();
  // emplace keeps equal keys in insertion order, which DescribeSources relies on to rebuild the
  // search order.
  mounted_.emplace(key, std::move(entry));
}

bool DatabaseManager::MountArchive(const FileSpecPtr& root, const std::string& rel) {
  if (!root || rel.empty()) return false;
  FileSpecPtr spec = CreateFileSpec();
  spec->Combine(root, rel + ".qel");
  if (!FileExists(spec)) return false;
  auto archive = std::make_shared<ResourceZipfile>();
  if (!archive->Open(spec, kFileRead | kFileOpenExisting)) {
    // The key leaves out ".qel", so refusals from the CD and the hard disk gather in one text
    // under the database's key, joined by "; ".
    std::string& refusal = refused_[HashName(rel)];
    if (!refusal.empty()) refusal += "; ";
    refusal += ShownPath(spec->GetPath()) + " does not open: " + archive->GetProblem();
    DebugLog("WARN: Resource archive %s does not open: %s.\n", ShownPath(spec->GetPath()).c_str(),
             archive->GetProblem().c_str());
    return false;
  }
  Mount(HashName(rel), std::move(archive));
  DebugLog("INFO: Added resource Zip       %s.\n", ShownPath(spec->GetPath()).c_str());
  return true;
}

bool DatabaseManager::MountFolder(const FileSpecPtr& root, const std::string& rel) {
  if (!root || rel.empty()) return false;
  FileSpecPtr spec = CreateFileSpec();
  spec->Combine(root, rel);
  // ResourceTree::Open returns true even for a missing folder, so this check is what keeps an
  // empty source from being mounted.
  if (!FileExists(spec)) return false;
  auto tree = std::make_shared<ResourceTree>();
  if (!tree->Open(spec, kFileRead | kFileOpenExisting)) return false;
  Mount(HashName(rel), std::move(tree));
  DebugLog("INFO: Added resource directory %s.\n", ShownPath(spec->GetPath()).c_str());
  return true;
}

std::string DatabaseManager::DescribeFolders(const std::vector<std::string>& folders) const {
  std::string described;
  const auto under = [&](std::string root) {
    if (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();
    for (const std::string& folder : folders) {
      described += (described.empty() ? "'" : ", '") + ShownPath(root + "\\" + folder) + "'";
    }
  };
  under(hdRoot_ ? hdRoot_->GetPath() : hdPath_);
  if (cdRoot_) under(cdRoot_->GetPath());
  return described;
}

std::string DatabaseManager::DescribeSources(const std::string& name) const {
  std::string described;
  // Mounts put each source in front of the earlier ones: the search order is
  // the reverse of the mounting order, the universal folder's first.
  std::vector<std::string> folders{kUniversalFolder};
  if (language_ != kUniversalFolder) folders.push_back(language_);
  for (const std::string& folder : folders) {
    auto [first, last] = mounted_.equal_range(HashName(Relative(folder, name)));
    std::vector<std::string> sources;
    for (auto it = first; it != last; ++it) {
      const ResourceFilePtr& source = it->second->GetSource();
      const auto* file = dynamic_cast<const IFile*>(source.get());
      if (!file || !file->GetSpec()) continue;
      const char* kind = dynamic_cast<const ResourceZipfile*>(source.get()) ? "the archive '" : "the folder '";
      // The range runs in mounting order; inserting at the front turns it round into search order.
      sources.insert(sources.begin(), kind + ShownPath(file->GetSpec()->GetPath()) + "'");
    }
    for (const std::string& source : sources) described += (described.empty() ? "" : " and ") + source;
  }
  return described;
}

bool DatabaseManager::HoldsLanguageDatabase() const {
  for (const uint32_t key : languageKeys_) {
    if (mounted_.count(key) > 0) return true;
  }
  return false;
}

std::string DatabaseManager::DescribeRefusedArchives() const {
  std::string refusals;
  for (const auto& [key, refusal] : refused_) {
    if (!refusals.empty()) refusals += "; ";
    refusals += refusal;
  }
  return refusals;
}

bool DatabaseManager::RemoveDatabaseIn(const std::string& folder, const std::string& name) {
  const std::string rel = Relative(folder, name);
  // Done before the lookup, because a database whose archives were all refused has a refusal but
  // perhaps no mounted entry.
  refused_.erase(HashName(rel));
  auto [first, last] = mounted_.equal_range(HashName(rel));
  if (first == last) {
    DebugLog("INFO: Database %s not found.\n", ShownPath(rel).c_str());
    return false;
  }
  for (auto it = first; it != last;) {
    if (it->second->Release() == 0) {
      DebugLog("INFO: Removed resource database %s\n", ShownPath(rel).c_str());
      it = mounted_.erase(it);
    } else {
      ++it;
    }
  }
  if (mounted_.count(HashName(rel)) == 0) languageKeys_.erase(HashName(rel));
  return true;
}

}  // namespace Qel
