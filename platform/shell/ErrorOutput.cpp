/*
 * Joins caption and text into one string first, so the whole report reaches standard error in a
 * single call.
 */
#include "platform/shell/ErrorOutput.h"

#include <cstdio>

namespace Platform {

void ErrorOutput::Show(const std::string& caption, const std::string& text) {
  std::string line = caption + ": " + text;
  if (line.empty() || line.back() != '\n') line += '\n';
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace Platform
