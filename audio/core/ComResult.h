#pragma once
// Result codes of the library's byte streams (the component-object values).

#include <cstdint>

namespace Audio {

using ComResult = int32_t;

inline constexpr ComResult kSOk = 0;
inline constexpr ComResult kENotImpl = static_cast<ComResult>(0x80004001u);
inline constexpr ComResult kENoInterface = static_cast<ComResult>(0x80004002u);
inline constexpr ComResult kEFail = static_cast<ComResult>(0x80004005u);
inline constexpr ComResult kEInvalidArg = static_cast<ComResult>(0x80070057u);

inline constexpr bool ComFailed(ComResult result) { return result < 0; }

}  // namespace Audio
