#pragma once
// The configuration program's command line. Each argument is a parameter; one
// that begins with "/" or "-" is a switch, given without that character. Quiet
// mode is chosen by a switch beginning with "q" or by any parameter beginning
// with "Q" ("/q", "-quiet", "/Q", "Q"; not a plain "q"). Nothing else is
// recognised.

#include <string>
#include <vector>

class CConfigCommandLineInfo {
 public:
  void ParseParam(const char* param, bool isSwitch, bool isLast);
  // The arguments after the program name.
  void ParseCommandLine(const std::vector<std::string>& arguments);

  bool quiet = false;
};
