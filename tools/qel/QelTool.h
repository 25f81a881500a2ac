#pragma once
// The `qel` data tool: resource-name hashes, packing folders into ".qel" archives,
// listing archives, and reading one resource through the databases as the game
// does. The commands run in-process, so tests call them directly.

#include <iosfwd>
#include <string>
#include <vector>

namespace Qel {

class QelTool {
 public:
  static constexpr int kExitOk = 0;
  static constexpr int kExitFailed = 1;   // a resource no source has, a folder that cannot be read
  static constexpr int kExitDamaged = 2;  // damaged data, an archive that does not open, a key clash
  static constexpr int kExitUsage = 64;

  // `args` without the program name. Output bytes go to `out`, messages to `err`.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

 private:
  static int Usage(std::ostream& err);
  static int Hash(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static int Pack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static int List(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static int Cat(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace Qel
