/*
 * Converts between the settings and their text in the options file, loading that file anew for
 * each read or write.
 */
#include "config/CConfigSettings.h"

#include <string_view>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "config/IniFile.h"

namespace {

constexpr size_t kValueBuffer = 32;

}  // namespace

void CConfigSettings::Read(const std::string& path) {
  IniFile file;
  file.Load(path);
  graphics = file.GetInt(kSection, "graphics", 2);
  // A missing key counts as "true"; a present value other than "true", in any letter case, turns
  // streaming off.
  streammusic = Qel::EqualsNoCase(file.GetString(kSection, "streammusic", "true", kValueBuffer), "true");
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
