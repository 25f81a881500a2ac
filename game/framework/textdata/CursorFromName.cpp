/*
 * Maps cursor names to ids and back through one table, in which a name's position is its id. Names
 * that match no entry fall through to the number reader.
 */
#include "game/framework/textdata/CursorFromName.h"

#include <array>

#include "game/framework/textdata/ValueTokenizer.h"

namespace {

// Inserting or reordering entries changes the ids: "net" is 10 because ten names precede it.
constexpr std::array<const char*, 30> kNames = {
    "arrow",   "hilightarrow", "north",     "northeast",   "east",         "southeast", "south",  "southwest",
    "west",    "northwest",    "net",       "deep",        "wait",         "message",   "bubble", "pearl",
    "keys",    "forward",      "bracelet",  "calendar",    "pebblebag",    "buddy",     "frond",  "mask",
    "address", "deepleft",     "deepright", "forwardleft", "forwardright", "clickpoint"};

bool SameText(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char ca = *a, cb = *b;
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<char>(cb - 'A' + 'a');
    if (ca != cb) return false;
    // The characters are equal here, so a zero means both texts ended together.
    if (ca == 0) return true;
  }
}

}  // namespace

int CursorFromName(const char* name) {
  if (!name) return 0;
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (SameText(name, kNames[i])) return static_cast<int>(i);
  }
  // A number is not checked against the table: "40" gives 40, for which CursorName returns null. A
  // word without leading digits gives 0, the same as "arrow".
  return ValueTokenizer::ParseInt(name);
}

const char* CursorName(int id) {
  return id >= 0 && id < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(id)] : nullptr;
}
