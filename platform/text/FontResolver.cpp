/*
 * Finds an installed font file for a face name, using a fixed table of common Windows faces and
 * fontconfig's ranked list. A mapped face goes through up to three attempts, from an exact family
 * and style to whatever fontconfig ranks best, while other names go straight to that last kind of
 * query. Query also decides which styles have to be simulated.
 */
#include "platform/text/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <filesystem>
#include <mutex>
#include <string>

namespace Platform {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Changes ASCII letters alone and does not depend on the locale; other bytes pass through as
    // they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Trailing blanks are not part of a face name.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

struct Mapping {
  // Has to be written in lower case, because FindMapping lowers the requested name before
  // comparing.
  std::string_view face;
  std::string_view family;
  std::string_view fileStem;  // the Liberation file name before "-Regular.ttf" and the like
};

constexpr std::array<Mapping, 14> kMappings{{
    {"", "Liberation Sans", "LiberationSans"},
    {"arial", "Liberation Sans", "LiberationSans"},
    {"helvetica", "Liberation Sans", "LiberationSans"},
    {"ms sans serif", "Liberation Sans", "LiberationSans"},
    {"microsoft sans serif", "Liberation Sans", "LiberationSans"},
    {"ms shell dlg", "Liberation Sans", "LiberationSans"},
    {"system", "Liberation Sans", "LiberationSans"},
    {"times new roman", "Liberation Serif", "LiberationSerif"},
    {"times", "Liberation Serif", "LiberationSerif"},
    {"ms serif", "Liberation Serif", "LiberationSerif"},
    {"courier", "Liberation Mono", "LiberationMono"},
    {"courier new", "Liberation Mono", "LiberationMono"},
    {"arial narrow", "Liberation Sans Narrow", "LiberationSansNarrow"},
    {"fixedsys", "Liberation Mono", "LiberationMono"},
}};

const Mapping* FindMapping(std::string_view faceName) {
  const std::string lower = Lower(TrimBlanks(faceName));
  for (const Mapping& mapping : kMappings) {
    if (mapping.face == lower) return &mapping;
  }
  return nullptr;
}

std::once_flag initOnce;
bool fontconfigReady = false;

bool EnsureFontconfig() {
  // Runs once per process, even with several threads; a failure is remembered and not retried.
  std::call_once(initOnce, [] { fontconfigReady = FcInit() == FcTrue; });
  return fontconfigReady;
}

std::string GetString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  // The characters belong to the pattern, so they are copied into a string before the pattern is
  // destroyed.
  return reinterpret_cast<const char*>(value);
}

int GetInteger(FcPattern* pattern, const char* object, int fallback) {
  int value = 0;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

bool HasFamily(FcPattern* pattern, std::string_view family) {
  FcChar8* value = nullptr;
  // A font may declare several family names, so each is tried until the index runs out. Whole
  // names are compared, so "Liberation Sans Narrow" does not pass for "Liberation Sans".
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (value && Lower(reinterpret_cast<const char*>(value)) == Lower(family)) return true;
  }
  return false;
}

// Asks fontconfig for the best scalable outline font of a family; with
// `requiredFamily` only a font of exactly that family is taken.
std::optional<FontFile> Query(std::string_view family, bool bold, bool italic, bool requiredFamily) {
  if (!EnsureFontconfig()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  const std::string familyText(family);
  // Without a name, the pattern carries no family and fontconfig's own defaults decide.
  if (!familyText.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyText.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // Both substitutions have to come before the sort: the first applies the configured aliases and
  // rules, the second fills in what is still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  std::optional<FontFile> found;
  FcResult result = FcResultNoMatch;
  FcFontSet* fonts = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
  if (fonts) {
    // Fonts come closest match first, and the first one that passes the checks ends the loop.
    for (int i = 0; i < fonts->nfont && !found; ++i) {
      FcPattern* font = fonts->fonts[i];
      FcBool outline = FcFalse;
      FcBool scalable = FcFalse;
      if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) continue;
      if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) continue;
      if (requiredFamily && !HasFamily(font, family)) continue;
      const std::string path = GetString(font, FC_FILE);
      if (path.empty()) continue;
      const int weight = GetInteger(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
      const int slant = GetInteger(font, FC_SLANT, FC_SLANT_ROMAN);
      // If bold is asked for and the candidate is regular, false != true skips it. A result with
      // requiredFamily therefore never has a simulated style; those flags can be set just in the
      // looser query.
      if (requiredFamily && ((weight >= FC_WEIGHT_DEMIBOLD) != bold || (slant != FC_SLANT_ROMAN) != italic)) {
        continue;  // a mapped family must come in the very style asked for
      }
      FontFile file;
      file.path = path;
      file.index = GetInteger(font, FC_INDEX, 0);
      file.family = GetString(font, FC_FAMILY);
      // Bold is simulated below demi-bold, so a demi-bold file serves a bold request as it is.
      file.syntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
      file.syntheticItalic = italic && slant == FC_SLANT_ROMAN;
      found = std::move(file);
    }
    // What was found holds its own copies of the strings, so the set and the pattern can be
    // released.
    FcFontSetDestroy(fonts);
  }
  FcPatternDestroy(pattern);
  return found;
}

// The Liberation files where Debian installs them, for a machine whose
// fontconfig set-up does not list them.
std::optional<FontFile> KnownLiberationFile(const Mapping& mapping, bool bold, bool italic) {
  // For Liberation Sans in bold without italic, this leads to "LiberationSans-Bold.ttf" in each
  // folder in turn.
  const char* style = bold ? (italic ? "-BoldItalic.ttf" : "-Bold.ttf") : (italic ? "-Italic.ttf" : "-Regular.ttf");
  for (const char* folder : {"/usr/share/fonts/truetype/liberation/", "/usr/share/fonts/truetype/liberation2/"}) {
    std::string path = std::string(folder) + std::string(mapping.fileStem) + style;
    std::error_code error;
    // With the error argument, a missing or unreadable folder counts as not found instead of
    // throwing.
    if (std::filesystem::is_regular_file(path, error)) {
      // The style is in the file itself, so neither flag is set.
      return FontFile{std::move(path), 0, std::string(mapping.family), false, false};
    }
  }
  return std::nullopt;
}

}  // namespace

std::string_view FontResolver::MappedFamily(std::string_view faceName) {
  const Mapping* mapping = FindMapping(faceName);
  // The view points into the constant table, so it stays valid for the whole run.
  return mapping ? mapping->family : std::string_view();
}

std::optional<FontFile> FontResolver::Resolve(std::string_view faceName, bool bold, bool italic) {
  if (const Mapping* mapping = FindMapping(faceName)) {
    // The order matters: the exact family and style from fontconfig first, then the known paths,
    // and last the loose query, which may return another family or a style to be simulated.
    // Putting the loose query earlier could hide a real Liberation file.
    if (auto file = Query(mapping->family, bold, italic, true)) return file;
    if (auto file = KnownLiberationFile(*mapping, bold, italic)) return file;
    if (auto file = Query(mapping->family, bold, italic, false)) return file;
    return std::nullopt;
  }
  return Query(TrimBlanks(faceName), bold, italic, false);
}

}  // namespace Platform
