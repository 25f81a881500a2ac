#pragma once
// The configuration program: reads the options file, measures the machine,
// shows the dialog (or, in quiet mode, chooses the graphics detail from the
// measurements), then writes the options file, also after Cancel, so that the
// measurements are always fresh and a missing file is created with the
// defaults.

#include <string>
#include <vector>

#include "config/CConfigDlg.h"
#include "config/CConfigSettings.h"
#include "config/CTextTable.h"
#include "config/IMachineProbe.h"

class CConfigApp {
 public:
  // Quiet mode's thresholds: below either, graphics detail low.
  static constexpr int kMinimumCpuMhz = 530;
  static constexpr int kMinimumMemoryMb = 128;

  struct Services {
    IMachineProbe* probe = nullptr;
    CConfigDlg::View view;  // empty: no dialog can be shown
    ErrorReporter reportError;
    std::string folder = ".";  // where "Tuli.ini" and "TuliConfig.ini" are
  };

  explicit CConfigApp(Services services) : services_(std::move(services)) {}

  // The host's measurements, dialog window and error boxes (also on standard error).
  static Services HostServices();

  // Runs the program on its arguments (without the program name); returns the
  // exit status: 0, or 1 when the dialog could not be shown (nothing is written
  // then) or the options file could not be written.
  int InitInstance(const std::vector<std::string>& arguments);

  // Quiet mode: graphics 2, or 0 on a slow processor or little memory.
  static void ChooseQuietly(CConfigSettings& settings);

  const CConfigSettings& Settings() const { return settings_; }

 private:
  std::string OptionsPath() const;

  Services services_;
  CConfigSettings settings_;
};
