#pragma once
// The English texts of the configuration program's dialog, as the file
// "TuliConfig.ini" it reads beside the game: UTF-16 little-endian behind its
// byte-order mark, one "key = text" line per control, lines ending with CR LF.

#include <cstdint>
#include <vector>

// The bytes of "TuliConfig.ini".
std::vector<uint8_t> ConfigDialogTextFile();
