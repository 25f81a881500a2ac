/*
 * Runs one configuration session: stored settings are loaded, fresh measurements laid over them,
 * the choices made by the dialog or by rule, and the result saved. The settings object is the
 * shared state, and the dialog changes it in place through a reference. The probe, window and
 * error box come in as services, so the sequence itself does not depend on the host.
 */
#include "config/CConfigApp.h"

#include <cstdio>

#include "config/CConfigCommandLineInfo.h"
#include "config/HostMachineProbe.h"
#include "platform/dialog/ConfigDialogView.h"
#include "platform/dialog/HostMessageBox.h"

namespace {

void PrintError(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

}  // namespace

CConfigApp::Services CConfigApp::HostServices() {
  // Static because Services keeps only a raw pointer to it, which must stay valid after this
  // function returns.
  static HostMachineProbe probe;
  Services services;
  services.probe = &probe;
  services.view = &Platform::ConfigDialogView::Run;
  services.reportError = [](const std::string& text, const std::string& caption) {
    PrintError(text);
    Platform::ShowErrorMessageBox(text, caption);
  };
  return services;
}

std::string CConfigApp::OptionsPath() const {
  // The file's own name as the game writes it, in the program's folder.
  return services_.folder == "." ? CConfigSettings::kOptionsFile : services_.folder + "/Tuli.ini";
}

// Replaces whatever graphics value was read. The limits themselves still pass (530 MHz with 128 MB
// gives 2), while an unmeasurable clock, 0, counts as slow.
void CConfigApp::ChooseQuietly(CConfigSettings& settings) {
  settings.graphics = 2;
  if (settings.cpu < kMinimumCpuMhz) settings.graphics = 0;
  if (settings.mem < kMinimumMemoryMb) settings.graphics = 0;
}

int CConfigApp::InitInstance(const std::vector<std::string>& arguments) {
  CConfigCommandLineInfo commandLine;
  commandLine.ParseCommandLine(arguments);

  const std::string optionsPath = OptionsPath();
  settings_.Read(optionsPath);
  // Without a probe both figures stay 0, and quiet mode then chooses low detail.
  if (services_.probe) {
    settings_.cpu = services_.probe->MeasureCpuMhz();
    settings_.mem = services_.probe->GetTotalMemoryMb();
  }

  if (commandLine.quiet) {
    ChooseQuietly(settings_);
  } else {
    CConfigDlg dialog(settings_);
    if (dialog.DoModal(services_.view, services_.reportError, services_.folder) ==
        Platform::DialogResult::kUnavailable) {
      PrintError(
          "TuliConfig: there is no display to show the dialog on; \"TuliConfig /q\" chooses the settings "
          "without it");
      return 1;
    }
  }

  if (!settings_.Write(optionsPath)) {
    PrintError("TuliConfig: cannot write the options file Tuli.ini");
    return 1;
  }
  return 0;
}
