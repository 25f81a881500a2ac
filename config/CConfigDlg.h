#pragma once
// The configuration dialog's logic: the choices it opens with, the texts of its
// controls (from the text table), and what OK stores into the settings. Cancel
// stores nothing. The window itself is Platform::ConfigDialogView (or a stand-in
// given to DoModal).

#include <array>
#include <functional>
#include <string>

#include "config/CConfigSettings.h"
#include "config/CTextTable.h"
#include "config/texts/DialogText.h"
#include "platform/dialog/ConfigDialogView.h"

class CConfigDlg {
 public:
  // Control ids of the dialog.
  enum Control : int {
    kCaption = 0,  // the dialog's own caption
    kOk = 1,
    kCancel = 2,
    kGfxHigh = 1000,
    kGfxMed = 1001,
    kGfxLow = 1002,
    kMusicStream = 1005,
    kGfxHighDesc = 1006,
    kGfxMedDesc = 1007,
    kGfxLowDesc = 1008,
    kMusicBox = 1009,
    kGfxBox = 1010,
    kMusicDesc = 1011,
  };
  struct TextBinding {
    Control control;
    DialogText text;
  };
  // Which text each control shows, in the order they are set.
  static constexpr std::array<TextBinding, 13> kTexts = {{
      {kGfxBox, DialogTexts::kGfxBox},
      {kGfxHigh, DialogTexts::kGfxHigh},
      {kGfxMed, DialogTexts::kGfxMed},
      {kGfxLow, DialogTexts::kGfxLow},
      {kGfxHighDesc, DialogTexts::kGfxHighDesc},
      {kGfxMedDesc, DialogTexts::kGfxMedDesc},
      {kGfxLowDesc, DialogTexts::kGfxLowDesc},
      {kMusicBox, DialogTexts::kMusicBox},
      {kMusicStream, DialogTexts::kMusicStream},
      {kMusicDesc, DialogTexts::kMusicDesc},
      {kOk, DialogTexts::kOkBut},
      {kCancel, DialogTexts::kCancelBut},
      {kCaption, DialogTexts::kWindowTitle},
  }};

  using View = std::function<Platform::ConfigDialogOutcome(const Platform::ConfigDialogContent&)>;

  explicit CConfigDlg(CConfigSettings& settings) : settings_(settings) {}

  // Takes the choices from the settings and the texts from the text table in
  // `folder`; a key the file lacks leaves its text empty. A missing file is
  // reported, and the dialog then shows its English texts.
  void OnInitDialog(const ErrorReporter& report, const std::string& folder = ".");
  // The view's content: texts converted to UTF-8, the initial choices.
  Platform::ConfigDialogContent Content() const;
  // The controls' state on OK: stores the choices into the settings.
  void OnOK(int radioIndex, bool checked);

  // OnInitDialog, then the view; OK stores, Cancel (or no view) stores nothing.
  Platform::DialogResult DoModal(const View& view, const ErrorReporter& report, const std::string& folder = ".");

  // The text a control shows (Windows-1252).
  const std::string& ControlText(Control control) const;

  int musicCheck = 0;      // the check box: 1 checked
  int graphicsRadio = -1;  // 0 high, 1 medium, 2 low; -1 none

 private:
  CConfigSettings& settings_;
  std::array<std::string, kTexts.size()> texts_;
};
