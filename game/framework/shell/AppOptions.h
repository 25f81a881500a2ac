#pragma once
// The options record: what the options file "Tuli.ini" sets. The game reads the
// file once at start-up through the text-data loader (sections ignored, keys in
// any order and letter case) and never writes it; the configuration program
// writes "graphics", "streammusic", "cpu" and "mem".

#include <cstddef>
#include <string>

#include "game/framework/textdata/IHasLoadableTxtData.h"

class AppOptions : public IHasLoadableTxtData {
 public:
  // The longest texts the text options keep; longer values are cut.
  static constexpr size_t kMaxPathLength = 259;
  static constexpr size_t kMaxLanguageLength = 31;

  AppOptions() { SetDefaults(); }

  void SetDefaults();
  void OnTxtLine(const char* key, const char* value) override;

  std::string cdPath;          // "cdpath": root of the CD databases
  std::string hdPath;          // "hdpath": root of the hard-disk databases
  std::string language;        // "language": the language folder
  bool windowed = false;       // "windowed": a window instead of full screen
  bool showFrameRate = false;  // "showframerate"
  bool showDebugInfo = false;  // "showdebuginfo"
  int graphics = 3;            // "graphics": 0 SDL, 1 SDL with alpha, 2 Direct3D with fall-backs, 3 Direct3D
  bool cheatMode = false;      // "cheatmode": only the access phrase switches it on
  bool streamMusic = true;     // "streammusic": stream music from disk
  bool captionsOn = false;     // "ccon": closed captions on at start
  int cpuMhz = 0;              // "cpu": measured processor clock, MHz
  int memoryMb = 0;            // "mem": measured physical memory, MB
};
