#pragma once
// A fresh folder for one test, removed afterwards; optionally the current folder
// while it lives (the game resolves its options and save files from there).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace QelTest {

class TempFolder {
 public:
  explicit TempFolder(bool makeCurrent = false);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(std::string_view relative) const { return (path_ / relative).string(); }

  // Writes a file (creating its folders) and returns its full path.
  std::string Write(std::string_view relative, std::string_view contents) const;
  std::string Write(std::string_view relative, const std::vector<uint8_t>& contents) const;
  std::string MakeFolder(std::string_view relative) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
  bool madeCurrent_ = false;
};

std::vector<uint8_t> ReadFileBytes(const std::string& path);
std::string ReadFileText(const std::string& path);

}  // namespace QelTest
