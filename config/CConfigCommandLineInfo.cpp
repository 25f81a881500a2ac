/*
 * Strips the switch character from each argument and looks only at the first letter of what
 * remains; quiet, once set, stays set, and an empty argument matches nothing.
 */
#include "config/CConfigCommandLineInfo.h"

void CConfigCommandLineInfo::ParseParam(const char* param, bool isSwitch, bool /*isLast*/) {
  if (!param) return;
  if ((isSwitch && param[0] == 'q') || param[0] == 'Q') quiet = true;
}

void CConfigCommandLineInfo::ParseCommandLine(const std::vector<std::string>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const char* param = arguments[i].c_str();
    const bool isSwitch = param[0] == '-' || param[0] == '/';
    ParseParam(isSwitch ? param + 1 : param, isSwitch, i + 1 == arguments.size());
  }
}
