/*
 * Keeps the face name zero-terminated in its fixed array and reads it back up to the first zero.
 */
#include "platform/text/LogFont.h"

#include <algorithm>
#include <cstring>

namespace Platform {

void LogFont::SetFaceName(std::string_view name) {
  const size_t zero = name.find('\0');
  if (zero != std::string_view::npos) name = name.substr(0, zero);
  const size_t count = std::min(name.size(), kFaceNameSize - 1);
  // Clearing first removes the tail of a longer earlier name and supplies the terminator; a
  // 40-byte name keeps 31 bytes.
  faceName.fill('\0');
  std::memcpy(faceName.data(), name.data(), count);
}

// The view points into this object, so it must not outlive it. An array without a zero yields all
// 32 bytes.
std::string_view LogFont::GetFaceName() const {
  const auto end = std::find(faceName.begin(), faceName.end(), '\0');
  return std::string_view(faceName.data(), static_cast<size_t>(end - faceName.begin()));
}

bool operator==(const LogFont& a, const LogFont& b) {
  return a.height == b.height && a.width == b.width && a.escapement == b.escapement && a.orientation == b.orientation &&
         a.weight == b.weight && a.italic == b.italic && a.underline == b.underline && a.strikeOut == b.strikeOut &&
         a.charSet == b.charSet && a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision &&
         a.quality == b.quality && a.pitchAndFamily == b.pitchAndFamily && a.GetFaceName() == b.GetFaceName();
}

}  // namespace Platform
