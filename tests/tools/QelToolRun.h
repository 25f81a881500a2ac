#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tools/qel/QelTool.h"

namespace QelTest {

// What one run of the qel tool returned and printed.
struct QelToolRun {
  int status;
  std::string out;
  std::string err;
};

// Runs the qel tool on `args` in-process, catching what it prints.
inline QelToolRun RunQelTool(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = Qel::QelTool::Run(args, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace QelTest
