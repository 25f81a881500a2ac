/*
 * Walks the two folder levels below "resources" and gathers the files that have the wanted
 * extension. A database that is a folder is searched recursively on disk, while a ".qel" file goes
 * through AddArchive, which reads its members from memory. Both paths append to one list, which is
 * sorted at the end.
 */
#include "tests/support/GeneratedFile.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/ResourceZipfile.h"
#include "QelSDK/src/resources/ZipDirectory.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "QelSDK/src/streams/Stream.h"
#include "tests/support/ArchiveBytes.h"

namespace QelTest {
namespace {

// Looks at the text after the last dot, so "a.b.TXT" matches "txt"; a name without a dot matches
// nothing.
bool HasExtension(std::string_view name, std::string_view extension) {
  const size_t dot = name.rfind('.');
  return dot != std::string_view::npos && Qel::EqualsNoCase(name.substr(dot + 1), extension);
}

// Parses the same bytes twice: the directory supplies the readable member names, and the opened
// archive supplies the contents, which it finds by name hash and type code.
void AddArchive(const std::filesystem::path& path, const std::string& folder, std::string_view extension,
                std::vector<GeneratedFile>& out) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path.string());
  Qel::ZipDirectory directory;
  Qel::StreamPtr stream = MemoryStream(bytes);
  if (!directory.Read(*stream)) return;
  const auto archive = OpenArchive(bytes);
  if (!archive) return;
  for (const Qel::ZipDirectory::Member& member : directory.GetMembers()) {
    std::string_view base;
    std::string_view type;
    if (!Qel::ZipDirectory::SplitName(member.name, base, type) || !Qel::EqualsNoCase(type, extension)) continue;
    Qel::StreamPtr file = archive->Open(Qel::HashName(base), Qel::PackTypeCode(type));
    if (!file) continue;
    const size_t slash = member.name.rfind('/');
    // Drops any folder part of the member name; without a slash the name is taken from position 0.
    out.push_back({folder, path.stem().string(), member.name.substr(slash == std::string::npos ? 0 : slash + 1),
                   Qel::ReadToEnd(*file)});
  }
}

}  // namespace

std::vector<GeneratedFile> ListGeneratedFiles(const std::string& runFolder, std::string_view extension) {
  namespace fs = std::filesystem;
  std::vector<GeneratedFile> files;
  const fs::path resources = fs::path(runFolder) / "resources";
  std::error_code error;
  // With the error code passed in, a missing resources folder gives an empty loop instead of an
  // exception.
  for (const fs::directory_entry& folder : fs::directory_iterator(resources, error)) {
    if (!folder.is_directory()) continue;
    const std::string folderName = folder.path().filename().string();
    for (const fs::directory_entry& database : fs::directory_iterator(folder.path(), error)) {
      if (database.is_directory()) {
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(database.path(), error)) {
          const std::string name = file.path().filename().string();
          if (!file.is_regular_file() || !HasExtension(name, extension)) continue;
          files.push_back({folderName, database.path().filename().string(), name, ReadFileBytes(file.path().string())});
        }
      } else if (HasExtension(database.path().filename().string(), "qel")) {
        AddArchive(database.path(), folderName, extension, files);
      }
    }
  }
  // Directory iteration has no specified order, so the sort makes results comparable between runs.
  std::sort(files.begin(), files.end(), [](const GeneratedFile& a, const GeneratedFile& b) {
    return std::tie(a.folder, a.database, a.name) < std::tie(b.folder, b.database, b.name);
  });
  return files;
}

}  // namespace QelTest
