#pragma once
// The one FreeType library of the process. Faces are made and dropped under its
// lock, as FreeType asks of a shared library object.

#include <memory>
#include <mutex>

namespace Platform {

class FreeTypeLibrary {
 public:
  // The shared library; null when FreeType could not start.
  static std::shared_ptr<FreeTypeLibrary> Get();

  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

  // The FT_Library handle, for the font code of this folder.
  void* Handle() const { return handle_; }
  std::mutex& Mutex() { return mutex_; }

 private:
  FreeTypeLibrary() = default;
  void* handle_ = nullptr;
  std::mutex mutex_;
};

}  // namespace Platform
