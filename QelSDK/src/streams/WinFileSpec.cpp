/*
 * Keeps one path as text and answers questions about its parts by cutting at the last separator
 * and the last dot. SetPath, Combine and the factory that takes a string all end in Refresh, which
 * asks the host whether the path exists and may rewrite a bare name. LookupFound tells how things
 * stood at that moment, while GetParent asks the host again.
 */
#include "QelSDK/src/streams/WinFileSpec.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "platform/files/HostPath.h"

namespace Qel {
namespace {

size_t LastSeparator(const std::string& path) {
  // The index is tested before it is lowered, so an empty path ends the loop instead of wrapping
  // the unsigned counter.
  for (size_t i = path.size(); i-- > 0;) {
    if (Platform::IsSeparator(path[i])) return i;
  }
  return std::string::npos;
}

}  // namespace

FileSpecPtr CreateFileSpec() { return std::make_shared<WinFileSpec>(); }

FileSpecPtr CreateFileSpec(const std::string& path) {
  FileSpecPtr spec = CreateFileSpec();
  spec->SetPath(path);
  return spec;
}

void WinFileSpec::SetPath(const std::string& path) {
  found_ = false;
  path_ = path;
  Refresh();
}

void WinFileSpec::Refresh() {
  std::optional<std::string> host = Platform::ResolveExisting(path_);
  found_ = host.has_value();
  if (!found_ || LastSeparator(path_) != std::string::npos) return;
  // A bare name found in the current folder becomes an absolute path spelled
  // with the entry's own case.
  path_ = Platform::AbsolutePath(*host);
}

void WinFileSpec::Combine(const FileSpecPtr& base, const std::string& relative) {
  std::string text = base ? base->GetPath() : std::string();
  // A null or empty base still gets a separator: "a.txt" then becomes "\a.txt".
  if (text.empty() || !Platform::IsSeparator(text.back())) text += '\\';
  text += relative;
  SetPath(text);
}

std::string WinFileSpec::GetFileName() const {
  size_t slash = LastSeparator(path_);
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string WinFileSpec::GetDirectory() const {
  size_t slash = LastSeparator(path_);
  return slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
}

std::string WinFileSpec::GetExtension() const {
  // The extension belongs to the file name: a dot in a folder name is no extension.
  std::string name = GetFileName();
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string WinFileSpec::GetBaseName() const {
  std::string name = GetFileName();
  // Cuts at the same dot as GetExtension: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty base
  // name.
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

uint32_t WinFileSpec::GetTypeCode() const { return PackTypeCode(GetExtension()); }

uint32_t WinFileSpec::GetNameHash() const { return HashName(GetBaseName()); }

FileSpecPtr WinFileSpec::GetParent() const {
  if (!PathExists(path_)) return nullptr;
  std::string dir = GetDirectory();
  // "C:\data\a.txt" has the parent "C:\data\", whose own directory is the same text, so that one
  // answers null.
  if (Qel::EqualsNoCase(dir, path_)) return nullptr;
  if (dir.empty()) return nullptr;
  return CreateFileSpec(dir);
}

}  // namespace Qel
