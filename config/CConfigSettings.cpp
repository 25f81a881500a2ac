#include "CConfigSettings.h"

#include <string_view>

#include "IniFile.h"

namespace {

constexpr size_t kValueBuffer = 32;

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

void CConfigSettings::Read(const std::string& path) {
  IniFile file;
  file.Load(path);
  graphics = file.GetInt(kSection, "graphics", 2);
  if (graphics < 0 || graphics > 2) graphics = 2;
  streammusic = EqualsNoCase(file.GetString(kSection, "streammusic", "true", kValueBuffer), "true");
}

bool CConfigSettings::Write(const std::string& path) const {
  IniFile file;
  file.Load(path);
  file.WriteString(kSection, "graphics", " " + std::to_string(graphics));
  file.WriteString(kSection, "streammusic", streammusic ? " true" : " false");
  file.WriteString(kSection, "cpu", " " + std::to_string(cpu));
  file.WriteString(kSection, "mem", " " + std::to_string(mem));
  return file.Save(path);
}
