// qel: the data tool. See QelTool.h for its commands.

#include <iostream>
#include <string>
#include <vector>

#include "tools/qel/QelTool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return Qel::QelTool::Run(args, std::cout, std::cerr);
}
