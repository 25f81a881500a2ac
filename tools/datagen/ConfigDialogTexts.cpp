/*
 * Builds the whole file in memory as bytes: the mark, a comment line and the section header, then
 * one line for each entry of DialogTexts::kAll, in table order.
 */
#include "tools/datagen/ConfigDialogTexts.h"

#include <string_view>

#include "config/texts/DialogText.h"

namespace {

constexpr uint8_t kByteOrderMark[] = {0xFF, 0xFE};

// Gives each character a zero high byte, which is right for plain ASCII alone: 'A' becomes 41 00.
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
  for (const DialogText& line : DialogTexts::kAll) {
    AppendUtf16(bytes, line.key);
    AppendUtf16(bytes, " = ");
    AppendUtf16(bytes, line.english);
    AppendUtf16(bytes, "\r\n");
  }
  return bytes;
}
