#include "config/CConfigDlg.h"

#include "QelSDK/src/text/CodePage.h"

void CConfigDlg::OnInitDialog(const ErrorReporter& report, const std::string& folder) {
  musicCheck = settings_.streammusic ? 1 : 0;
  graphicsRadio = 2 - settings_.graphics;
  CTextTable table;
  if (!table.Load(CTextTable::kFileName, report, folder)) {
    // Without its text file the dialog would show no title, no labels and
    // blank buttons: after the error box it speaks English.
    for (size_t i = 0; i < kTexts.size(); ++i) texts_[i] = kTexts[i].text.english;
    return;
  }
  for (size_t i = 0; i < kTexts.size(); ++i) texts_[i] = table.GetString(kTexts[i].text.key, "");
}

const std::string& CConfigDlg::ControlText(Control control) const {
  static const std::string kNone;
  for (size_t i = 0; i < kTexts.size(); ++i) {
    if (kTexts[i].control == control) return texts_[i];
  }
  return kNone;
}

Platform::ConfigDialogContent CConfigDlg::Content() const {
  const auto text = [this](Control control) { return Qel::Cp1252ToUtf8(ControlText(control)); };
  Platform::ConfigDialogContent content;
  content.title = text(kCaption);
  content.graphicsBox = text(kGfxBox);
  content.high = text(kGfxHigh);
  content.highDescription = text(kGfxHighDesc);
  content.medium = text(kGfxMed);
  content.mediumDescription = text(kGfxMedDesc);
  content.low = text(kGfxLow);
  content.lowDescription = text(kGfxLowDesc);
  content.musicBox = text(kMusicBox);
  content.musicStream = text(kMusicStream);
  content.musicDescription = text(kMusicDesc);
  content.ok = text(kOk);
  content.cancel = text(kCancel);
  content.graphicsChoice = graphicsRadio;
  content.musicChecked = musicCheck == 1;
  return content;
}

void CConfigDlg::OnOK(int radioIndex, bool checked) {
  musicCheck = checked ? 1 : 0;
  graphicsRadio = radioIndex;
  settings_.streammusic = musicCheck == 1;
  // No button on (a detail the dialog does not offer, left unchosen) is
  // index -1: graphics 3, the game's own renderer, stays as it was.
  settings_.graphics = 2 - graphicsRadio;
}

Platform::DialogResult CConfigDlg::DoModal(const View& view, const ErrorReporter& report, const std::string& folder) {
  OnInitDialog(report, folder);
  if (!view) return Platform::DialogResult::kUnavailable;
  const Platform::ConfigDialogOutcome outcome = view(Content());
  if (outcome.result == Platform::DialogResult::kOk) OnOK(outcome.graphicsChoice, outcome.musicChecked);
  return outcome.result;
}
