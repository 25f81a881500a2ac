#pragma once
// Builds ".qel" archives that the engine's archive reader accepts: stored and
// deflated members, no extra fields, no comments, correct CRCs, member names with
// "/" separators. Used by the `qel pack` command, the data-set generator and tests.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Qel {

class ZipWriter {
 public:
  enum class Method {
    kBest,  // deflated when that makes the member smaller, else stored
    kStored,
    kDeflated,
  };

  struct Member {
    std::string name;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t uncompressedSize = 0;
    std::vector<uint8_t> data;  // as stored in the archive
  };

  // Adds one member. False, with a reason in GetProblem(), for an empty or
  // over-long name, a member too large for the format, or a name whose resource
  // key (base name and extension, folders ignored) another member has already
  // (unless duplicate keys are allowed).
  bool Add(std::string_view name, std::span<const uint8_t> data, Method method = Method::kBest);
  bool Add(std::string_view name, std::string_view text, Method method = Method::kBest);
  // Adds every file that a folder database would see below `folder` (hidden
  // files, dot folders and "_hide" folders left out), named by its path relative
  // to the folder, in sorted order.
  bool AddFolder(const std::string& folder, Method method = Method::kBest);

  // Tests build colliding archives on purpose.
  void SetAllowDuplicateKeys(bool allow) { allowDuplicateKeys_ = allow; }

  const std::vector<Member>& GetMembers() const { return members_; }
  const std::string& GetProblem() const { return problem_; }
  // Whether the last refusal was two members with the same resource key.
  bool WasDuplicateKey() const { return duplicateKey_; }

  // The whole archive.
  std::vector<uint8_t> Finish() const;
  // Writes the archive to a file (replacing it); false when it cannot be written.
  bool WriteTo(const std::string& path);

 private:
  bool Refuse(std::string reason);
  // (type code, name hash) of a member name.
  static std::pair<uint32_t, uint32_t> KeyOf(std::string_view name);

  std::vector<Member> members_;
  std::map<std::pair<uint32_t, uint32_t>, size_t> keys_;  // key -> first member holding it
  uint64_t archiveSize_ = 22;                             // the end record
  std::string problem_;
  bool allowDuplicateKeys_ = false;
  bool duplicateKey_ = false;
};

}  // namespace Qel
