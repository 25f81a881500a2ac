#include "QelSDK/src/text/KeyboardCodePage.h"

#include <atomic>

#include "QelSDK/src/text/CodePage.h"

namespace Qel {
namespace {

std::atomic<int> keyboardCodePage{1252};

}  // namespace

int GetKeyboardCodePage() {
  // The layout's code page is fixed on this platform; read it into the global
  // as the layout query would.
  keyboardCodePage.store(1252);
  return keyboardCodePage.load();
}

int GetKeyboardCharset() {
  switch (GetKeyboardCodePage()) {
    case 1252:
      return 0;  // Western
    case 1250:
      return 238;  // Central European
    case 1251:
      return 204;  // Cyrillic
    case 1253:
      return 161;  // Greek
    case 1254:
      return 162;  // Turkish
    case 1255:
      return 177;  // Hebrew
    case 1256:
      return 178;  // Arabic
    case 1257:
      return 186;  // Baltic
    case 1258:
      return 163;  // Vietnamese
    case 874:
      return 222;  // Thai
    case 932:
      return 128;  // Japanese
    case 936:
      return 134;  // Simplified Chinese
    case 949:
      return 129;  // Korean
    case 950:
      return 136;  // Traditional Chinese
    default:
      return 1;  // the default set
  }
}

std::string WideToKeyboardAnsi(const char16_t* text, size_t count) {
  std::string out;
  if (!text) return out;
  out.reserve(count);
  // One byte per UTF-16 unit, as the layout measures and draws them one by one.
  for (size_t i = 0; i < count; ++i) {
    const int byte = UnicodeToCp1252(text[i]);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

char16_t ThroughKeyboardCodePage(char16_t c) {
  const int byte = UnicodeToCp1252(c);
  return byte < 0 ? u'?' : Cp1252ToUnicode(static_cast<uint8_t>(byte));
}

std::u16string KeyboardAnsiToWide(std::string_view text) { return Cp1252ToUtf16(text); }

}  // namespace Qel
