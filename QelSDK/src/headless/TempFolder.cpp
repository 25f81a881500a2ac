/*
 * Gives a test its own folder under the system's temporary one and removes it with everything
 * inside on destruction. The write helpers create missing parent folders first, and the free
 * functions at the end read a whole file back.
 */
#include "QelSDK/src/headless/TempFolder.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

namespace QelTest {

TempFolder::TempFolder(bool makeCurrent) {
  // Shared by the whole process, so two folders made here differ even if the random numbers
  // repeat; the random part separates processes running at the same time.
  static std::atomic<int> counter{0};
  std::random_device random;
  const std::string name = "qeltest-" + std::to_string(random()) + "-" + std::to_string(counter++);
  path_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path_);
  if (makeCurrent) {
    // Saved before the switch, as the destructor needs it to go back.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    madeCurrent_ = true;
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Going back comes before the removal, or the process would be left in a deleted folder. The
  // error_code overloads report failures without throwing from the destructor.
  if (madeCurrent_) std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(std::string_view relative, std::string_view contents) const {
  std::filesystem::path full = path_ / relative;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  return full.string();
}

std::string TempFolder::Write(std::string_view relative, const std::vector<uint8_t>& contents) const {
  // The explicit length keeps zero bytes inside the contents.
  return Write(relative, std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
}

std::string TempFolder::MakeFolder(std::string_view relative) const {
  std::filesystem::path full = path_ / relative;
  std::filesystem::create_directories(full);
  return full.string();
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  // Binary mode leaves line ends untouched. A missing file reads as empty, just like a file
  // without contents.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace QelTest
