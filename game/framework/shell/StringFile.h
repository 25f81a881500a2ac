#pragma once
// The string file "TuliStr.txt": UTF-16 little-endian lines ending with CR LF.
// Empty lines and lines beginning with ";" (comments) or "[" (sections) are
// skipped; the first other line is the window title. The game uses no other line.
//
// Files that an editor saved differently still give their title: a file without
// byte-order mark, or saved as UTF-8 (with or without mark) or as 8-bit text
// (see Qel::DecodeUnicodeTextFile).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "QelSDK/src/streams/Stream.h"

// The longest window title in bytes.
inline constexpr size_t kMaxWindowTitleLength = 255;

// The window title in the game's code page (Windows-1252), cut to 255 bytes;
// empty for a null stream (no string file) or a file without a title line. The
// window converts it for the host's caption (Qel::Cp1252ToUtf8).
std::string LoadWindowTitle(const Qel::StreamPtr& stream);

// The same for the file's bytes already in memory.
std::string WindowTitleFromBytes(std::span<const uint8_t> bytes);
