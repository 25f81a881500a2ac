#pragma once
// The sprite commands of the data tool:
//   qel sprite FILE.qela                      prints the parsed file as JSON
//   qel sprite --png INDEX OUT.png FILE.qela  writes image INDEX (1-based) as an
//                                             RGBA PNG, colour-key pixels transparent
//   qel sprite --build DESC.txt OUT.qela      writes a version-7 file from a
//                                             description and PNG images
// A damaged sprite file gives exit status 2 and a message.

#include <iosfwd>
#include <string>
#include <vector>

namespace Qel {

class SpriteCommand {
 public:
  // `args` after the word "sprite".
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

 private:
  static int Print(const std::string& path, std::ostream& out, std::ostream& err);
  static int ExportPng(const std::string& index, const std::string& pngPath, const std::string& path,
                       std::ostream& err);
  static int Build(const std::string& descriptionPath, const std::string& outPath, std::ostream& err);
};

}  // namespace Qel
