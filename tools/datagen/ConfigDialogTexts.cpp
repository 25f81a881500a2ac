#include "tools/datagen/ConfigDialogTexts.h"

#include <array>
#include <string_view>

namespace {

struct DialogText {
  std::string_view key;
  std::string_view text;
};

// The dialog's own English wording, one line for every text it shows.
constexpr std::array<DialogText, 13> kDialogTexts = {{
    {"WindowTitle", "Tuli Quest Configuration"},
    {"GfxBox", "Graphics Detail"},
    {"GfxHigh", "High"},
    {"GfxHighDesc",
     "Graphics are drawn with hardware alpha blending.  This option is best suited for Pentium III (or later) "
     "computers."},
    {"GfxMed", "Medium"},
    {"GfxMedDesc",
     "Graphics are drawn with software alpha blending.  Use this option if your computer has problems in high "
     "detail mode."},
    {"GfxLow", "Low"},
    {"GfxLowDesc",
     "Graphics are drawn without alpha blending.  This offers the best performance for older Pentium II computers."},
    {"MusicBox", "Music Playback"},
    {"MusicStream", "Stream off disk"},
    {"MusicDesc", "Streaming off disk is faster but may cause skipping on slower computers."},
    {"OkBut", "OK"},
    {"CancelBut", "Cancel"},
}};

constexpr uint8_t kByteOrderMark[] = {0xFF, 0xFE};

void AppendUtf16(std::vector<uint8_t>& bytes, std::string_view ascii) {
  for (char c : ascii) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
  }
}

}  // namespace

std::vector<uint8_t> ConfigDialogTextFile() {
  std::vector<uint8_t> bytes(std::begin(kByteOrderMark), std::end(kByteOrderMark));
  AppendUtf16(bytes, "; texts of the configuration dialog\r\n[English]\r\n");
  for (const DialogText& line : kDialogTexts) {
    AppendUtf16(bytes, line.key);
    AppendUtf16(bytes, " = ");
    AppendUtf16(bytes, line.text);
    AppendUtf16(bytes, "\r\n");
  }
  return bytes;
}
