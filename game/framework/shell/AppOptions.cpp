/*
 * Fills the options record from key and value texts, one line at a time. SetDefaults gives every
 * option a value first, so a key that the file leaves out keeps its default. OnTxtLine matches the
 * key without regard to case and ignores unknown ones; when a key is repeated the later line wins,
 * except for the cheat mode, which a line can only switch on.
 */
#include "game/framework/shell/AppOptions.h"

#include <cstring>
#include <string_view>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/textdata/ValueTokenizer.h"

#ifndef TULI_CHEAT_PHRASE
#error "The build configuration must give TULI_CHEAT_PHRASE"
#endif

namespace {

constexpr std::string_view kCheatPhrase = TULI_CHEAT_PHRASE;
// A build whose phrase has another length stops here.
static_assert(kCheatPhrase.size() == 12, "the cheat-mode access phrase has 12 characters");

// strnlen stops at the limit, so a language of 40 characters keeps its first 31 and a shorter
// value is copied whole.
void CopyCut(std::string& field, const char* value, size_t limit) { field.assign(value, strnlen(value, limit)); }

}  // namespace

void AppOptions::SetDefaults() {
  cdPath.clear();
  hdPath = "resources";
  language = "eng_usa";
  windowed = false;
  showFrameRate = false;
  showDebugInfo = false;
  graphics = 3;
  cheatMode = false;
  streamMusic = true;
  captionsOn = false;
  cpuMhz = 0;
  memoryMb = 0;
}

void AppOptions::OnTxtLine(const char* key, const char* value) {
  if (!key || !value) return;
  const std::string_view name(key);
  if (Qel::EqualsNoCase(name, "cdpath")) {
    CopyCut(cdPath, value, kMaxPathLength);
  } else if (Qel::EqualsNoCase(name, "hdpath")) {
    CopyCut(hdPath, value, kMaxPathLength);
  } else if (Qel::EqualsNoCase(name, "language")) {
    CopyCut(language, value, kMaxLanguageLength);
  } else if (Qel::EqualsNoCase(name, "windowed")) {
    windowed = ValueTokenizer(value).NextBool();
  } else if (Qel::EqualsNoCase(name, "showframerate")) {
    showFrameRate = ValueTokenizer(value).NextBool();
  } else if (Qel::EqualsNoCase(name, "showdebuginfo")) {
    showDebugInfo = ValueTokenizer(value).NextBool();
  } else if (Qel::EqualsNoCase(name, "graphics")) {
    graphics = ValueTokenizer(value).NextInt();
  } else if (Qel::EqualsNoCase(name, "cheatmode")) {
    ValueTokenizer tokens(value);
    const char* token = tokens.NextString();
    // The token is null-checked before the comparison. A wrong phrase leaves the option as it was
    // instead of clearing it.
    if (token && Qel::EqualsNoCase(token, kCheatPhrase)) cheatMode = true;
  } else if (Qel::EqualsNoCase(name, "streammusic")) {
    streamMusic = ValueTokenizer(value).NextBool();
  } else if (Qel::EqualsNoCase(name, "ccon")) {
    captionsOn = ValueTokenizer(value).NextBool();
  } else if (Qel::EqualsNoCase(name, "cpu")) {
    cpuMhz = ValueTokenizer(value).NextInt();
  } else if (Qel::EqualsNoCase(name, "mem")) {
    memoryMb = ValueTokenizer(value).NextInt();
  }
}
