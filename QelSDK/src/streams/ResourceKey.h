#pragma once
// Resource keys: a four-character type code from the file extension and a hash
// of the base name. Names are never compared as text at run time.

#include <cstdint>
#include <string>
#include <string_view>

#include "QelSDK/src/foundation/FourCC.h"

namespace Qel {

// Packs up to four characters (ASCII letters lower-cased), the first in the most
// significant byte, the remaining low bytes filled with spaces.
uint32_t PackTypeCode(std::string_view extension);

// Four spaces: the code of a missing extension.
inline constexpr uint32_t kNoTypeCode = 0x20202020u;

// The characters of a type code from the most significant byte on, up to the first space.
std::string TypeCodeExtension(uint32_t typeCode);

// Hash of a base name: case-insensitive for ASCII letters; the empty name gives 0.
uint32_t HashName(std::string_view name);
inline uint32_t HashName(const char* name) { return name ? HashName(std::string_view(name)) : 0; }
inline uint32_t HashName(const std::string& name) { return HashName(std::string_view(name)); }

}  // namespace Qel
