#include "KeyboardCodePage.h"

#include <array>
#include <atomic>

namespace Qel {
namespace {

std::atomic<int> keyboardCodePage{1252};

// Windows-1252 bytes 0x80-0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char ToAnsi(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

int GetKeyboardCodePage() {
  // The layout's code page is fixed on this platform; read it into the global
  // as the layout query would.
  keyboardCodePage.store(1252);
  return keyboardCodePage.load();
}

int GetKeyboardCharset() {
  switch (GetKeyboardCodePage()) {
    case 1252: return 0;    // Western
    case 1250: return 238;  // Central European
    case 1251: return 204;  // Cyrillic
    case 1253: return 161;  // Greek
    case 1254: return 162;  // Turkish
    case 1255: return 177;  // Hebrew
    case 1256: return 178;  // Arabic
    case 1257: return 186;  // Baltic
    case 1258: return 163;  // Vietnamese
    case 874: return 222;   // Thai
    case 932: return 128;   // Japanese
    case 936: return 134;   // Simplified Chinese
    case 949: return 129;   // Korean
    case 950: return 136;   // Traditional Chinese
    default: return 1;      // the default set
  }
}

std::string WideToKeyboardAnsi(const char16_t* text, size_t count) {
  std::string out;
  if (!text) return out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out.push_back(ToAnsi(text[i]));
  return out;
}

std::u16string KeyboardAnsiToWide(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte));
  }
  return out;
}

}  // namespace Qel
