#pragma once
// The settings that the configuration program reads from and writes to the
// game's options file: section "Config", keys "graphics", "streammusic", "cpu"
// and "mem" (each value written with a leading blank, e.g. "graphics= 2").

#include <string>

class CConfigSettings {
 public:
  // The options file, relative to the current folder.
  static constexpr const char* kOptionsFile = ".\\Tuli.ini";
  static constexpr const char* kSection = "Config";

  // graphics: 2 high detail, 1 medium, 0 low; any other value is read as it
  // stands (3 is the game's renderer of its own), so that Cancel keeps it.
  void Read(const std::string& path = kOptionsFile);
  // Writes the four keys into the file, keeping everything else in it; creates
  // the file and the section when missing. False when the file cannot be written.
  bool Write(const std::string& path = kOptionsFile) const;

  bool streammusic = true;
  int graphics = 2;
  int cpu = 0;  // measured processor clock, MHz (0: not measurable)
  int mem = 0;  // measured physical memory, MB
};
