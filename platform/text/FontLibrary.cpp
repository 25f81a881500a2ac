/*
 * Turns a font description into a shared FontInstance by way of three caches: face names to files,
 * paths to file bytes, and a list of recently used instances. Realize goes through them in that
 * order under one mutex, which it also holds while it reads files and opens faces, so two threads
 * cannot build the same instance twice.
 */
#include "platform/text/FontLibrary.h"

#include <cstdint>
#include <fstream>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/text/FontInstance.h"
#include "platform/text/FontResolver.h"

namespace Platform {
namespace {

// Dropping an instance from the list gives up the cache's reference; it lives on while a caller
// still holds it.
constexpr size_t kMaxInstances = 64;
constexpr std::streamoff kMaxFontFileBytes = std::streamoff{64} << 20;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::shared_ptr<const std::vector<uint8_t>> ReadFontFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // A failed tellg gives -1, so this rejects it together with empty and oversized files.
  if (size <= 0 || size > kMaxFontFileBytes) return nullptr;
  in.seekg(0, std::ios::beg);
  auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes->data()), size)) return nullptr;
  return bytes;
}

}  // namespace

struct FontLibrary::Impl {
  using ResolveKey = std::tuple<std::string, bool, bool>;
  // file (with its simulated styles), face index, height, weight, italic, quality,
  // character set, pitch and family
  using InstanceKey = std::tuple<std::string, int, int32_t, int32_t, bool, uint8_t, uint8_t, uint8_t>;

  std::mutex mutex;
  // A failed lookup is stored as an empty optional, so that name and style are not resolved again.
  std::map<ResolveKey, std::optional<FontFile>> resolved;
  // Bytes stay here after the instances made from them are dropped, so a file is not read again
  // for another size.
  std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> files;
  std::list<std::pair<InstanceKey, std::shared_ptr<FontInstance>>> instances;  // most recent first
};

FontLibrary& FontLibrary::Get() {
  // Never destroyed: fonts may be used by other objects until the very end.
  static FontLibrary* library = new FontLibrary();
  return *library;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() = default;

std::shared_ptr<FontInstance> FontLibrary::Realize(const LogFont& font) {
  const bool bold = font.weight >= 600;
  const bool italic = font.italic != 0;
  std::lock_guard<std::mutex> lock(impl_->mutex);

  const Impl::ResolveKey resolveKey{Lower(font.GetFaceName()), bold, italic};
  auto resolved = impl_->resolved.find(resolveKey);
  if (resolved == impl_->resolved.end()) {
    resolved = impl_->resolved.emplace(resolveKey, FontResolver::Resolve(font.GetFaceName(), bold, italic)).first;
  }
  if (!resolved->second) return nullptr;
  const FontFile& file = *resolved->second;

  // The suffixes separate simulated styles from the plain file: one regular file can serve both
  // "path" and "path|b". Weight 0 is stored as 400, so the two share an instance.
  const Impl::InstanceKey key{file.path + (file.syntheticBold ? "|b" : "") + (file.syntheticItalic ? "|i" : ""),
                              file.index,
                              font.height,
                              font.weight == 0 ? 400 : font.weight,
                              italic,
                              font.quality,
                              font.charSet,
                              font.pitchAndFamily};
  for (auto it = impl_->instances.begin(); it != impl_->instances.end(); ++it) {
    if (it->first == key) {
      // Splicing relinks the node at the front without copying it, which keeps the list in order
      // of use.
      impl_->instances.splice(impl_->instances.begin(), impl_->instances, it);
      return impl_->instances.front().second;
    }
  }

  auto& bytes = impl_->files[file.path];
  if (!bytes) bytes = ReadFontFile(file.path);
  if (!bytes) {
    // The lookup above has already inserted an empty entry; removing it lets a later request try
    // the file again.
    impl_->files.erase(file.path);
    return nullptr;
  }
  LogFont request = font;
  // The same normalised weight as in the key, so the instance's metrics agree with it.
  request.weight = font.weight == 0 ? 400 : font.weight;
  std::shared_ptr<FontInstance> instance = FontInstance::Open(file, bytes, request);
  if (!instance) return nullptr;
  impl_->instances.emplace_front(key, instance);
  // The new entry is at the front, so the one at the back has gone unused longest.
  if (impl_->instances.size() > kMaxInstances) impl_->instances.pop_back();
  return instance;
}

}  // namespace Platform
