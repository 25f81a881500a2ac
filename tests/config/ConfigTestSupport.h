#pragma once
// Helpers of the configuration program's tests: UTF-16 text files, a machine
// with given measurements, a dialog stand-in that answers with given choices.

#include <cstdint>
#include <string>
#include <vector>

#include "config/CConfigDlg.h"
#include "config/IMachineProbe.h"

namespace ConfigTest {

// UTF-16 little-endian bytes behind the byte-order mark.
inline std::vector<uint8_t> Utf16File(const std::u16string& text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

// A text table with every key of the dialog.
inline std::u16string FullTextTable() {
  return u"; dialog texts\r\n"
         u"[Texts]\r\n"
         u"WindowTitle = Tuli Quest Configuration\r\n"
         u"GfxBox = Graphics Detail\r\n"
         u"GfxHigh = &High\r\n"
         u"GfxHighDesc = Hardware alpha blending.\r\n"
         u"GfxMed = &Medium\r\n"
         u"GfxMedDesc = Software alpha blending.\r\n"
         u"GfxLow = &Low\r\n"
         u"GfxLowDesc = No alpha blending.\r\n"
         u"MusicBox = Music Playback\r\n"
         u"MusicStream = Stream off disk\r\n"
         u"MusicDesc = Streaming off disk is faster.\r\n"
         u"OkBut = OK\r\n"
         u"CancelBut = Cancel\r\n";
}

class FixedMachine : public IMachineProbe {
 public:
  FixedMachine(int mhz, int mb) : mhz_(mhz), mb_(mb) {}
  int MeasureCpuMhz() override { return mhz_; }
  int GetTotalMemoryMb() override { return mb_; }

 private:
  int mhz_;
  int mb_;
};

// A dialog that shows nothing and closes with the given answer, remembering
// what it was asked to show.
struct ScriptedDialog {
  Platform::DialogResult result = Platform::DialogResult::kCancel;
  int graphicsChoice = -1;  // -1: leave the choice as shown
  int musicChecked = -1;    // -1: leave as shown, else 0 or 1
  Platform::ConfigDialogContent shown;
  int runs = 0;

  CConfigDlg::View View() {
    return [this](const Platform::ConfigDialogContent& content) {
      shown = content;
      ++runs;
      Platform::ConfigDialogOutcome outcome;
      outcome.result = result;
      // Shown with no button on, the view answers -1 as well.
      const int shownChoice = content.graphicsChoice >= 0 && content.graphicsChoice <= 2 ? content.graphicsChoice : -1;
      outcome.graphicsChoice = graphicsChoice >= 0 ? graphicsChoice : shownChoice;
      outcome.musicChecked = musicChecked >= 0 ? musicChecked == 1 : content.musicChecked;
      return outcome;
    };
  }
};

}  // namespace ConfigTest
