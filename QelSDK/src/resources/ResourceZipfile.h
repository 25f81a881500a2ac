#pragma once
// A resource source over one ".qel" zip archive. The central directory is read
// once, when the archive is opened, into a map keyed by type code and name hash;
// members are handed out as ZipEntry streams.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "QelSDK/src/resources/IResourceFile.h"
#include "QelSDK/src/resources/ZipDirectoryEntry.h"
#include "QelSDK/src/streams/IFile.h"

namespace Qel {

class ResourceZipfile : public IResourceFile, public IFile {
 public:
  ResourceZipfile() = default;
  ~ResourceZipfile() override;
  ResourceZipfile(const ResourceZipfile&) = delete;
  ResourceZipfile& operator=(const ResourceZipfile&) = delete;

  // The type code of an extension: null gives four spaces, one leading "." is
  // skipped, then up to four characters are packed lower-cased.
  static uint32_t MakeTypeCode(const char* extension);

  // Opens the archive file (the mode is ignored: it is always read, existing)
  // and reads its directory; false when the file is missing or refused.
  bool Open(const FileSpecPtr& spec, int mode) override;
  FileSpecPtr GetSpec() const override { return spec_; }
  bool Close() override;
  bool SetSize(int /*size*/) override { return false; }

  // The same over a stream already open (an archive in memory); `spec` may be null.
  bool OpenStream(StreamPtr archive, FileSpecPtr spec);
  // Why the last open failed; empty after a successful one.
  const std::string& GetProblem() const { return problem_; }
  // The number of resource keys in the directory.
  size_t GetKeyCount() const;
  // Whether the directory lists the key (whether or not its member opens).
  bool Contains(uint32_t nameHash, uint32_t typeCode) const;

  MemoryBlockPtr Load(uint32_t nameHash, uint32_t typeCode) override;
  StreamPtr Open(uint32_t nameHash, uint32_t typeCode) override;
  // "<archive path>, member <name as stored>".
  std::string Locate(uint32_t nameHash, uint32_t typeCode) const override;
  std::string GetOpenProblem() const override { return openProblem_; }

 private:
  bool ReadDirectory();

  StreamPtr archive_;
  FileSpecPtr spec_;
  uint32_t archiveSize_ = 0;
  std::map<uint32_t, std::map<uint32_t, ZipDirectoryEntry>> directory_;
  // The stored name of each member, by type code and name hash.
  std::map<std::pair<uint32_t, uint32_t>, std::string> memberNames_;
  std::string problem_;
  std::string openProblem_;
};

}  // namespace Qel
