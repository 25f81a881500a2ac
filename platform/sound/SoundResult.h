#pragma once
// Result codes of the sound layer. The values and names are those a DirectSound
// program expects, so that failures are reported by their usual symbolic names.

#include <cstdint>

#include "platform/base/ResultCode.h"

namespace Platform {

using SoundResult = ResultCode;

inline constexpr SoundResult kDsOk = 0;
inline constexpr SoundResult kDsErrAllocated = static_cast<SoundResult>(0x8878000Au);
inline constexpr SoundResult kDsErrControlUnavail = static_cast<SoundResult>(0x8878001Eu);
inline constexpr SoundResult kDsErrInvalidParam = static_cast<SoundResult>(0x80070057u);
inline constexpr SoundResult kDsErrInvalidCall = static_cast<SoundResult>(0x88780032u);
inline constexpr SoundResult kDsErrGeneric = static_cast<SoundResult>(0x80004005u);
inline constexpr SoundResult kDsErrPrioLevelNeeded = static_cast<SoundResult>(0x88780046u);
inline constexpr SoundResult kDsErrOutOfMemory = static_cast<SoundResult>(0x8007000Eu);
inline constexpr SoundResult kDsErrBadFormat = static_cast<SoundResult>(0x88780064u);
inline constexpr SoundResult kDsErrUnsupported = static_cast<SoundResult>(0x80004001u);
inline constexpr SoundResult kDsErrNoDriver = static_cast<SoundResult>(0x88780078u);
inline constexpr SoundResult kDsErrAlreadyInitialized = static_cast<SoundResult>(0x88780082u);
inline constexpr SoundResult kDsErrNoInterface = static_cast<SoundResult>(0x80004002u);
inline constexpr SoundResult kDsErrBufferLost = static_cast<SoundResult>(0x88780096u);
inline constexpr SoundResult kDsErrUninitialized = static_cast<SoundResult>(0x887800AAu);
inline constexpr SoundResult kDsErrBufferTooSmall = static_cast<SoundResult>(0x887800B4u);

// The symbolic name of a result ("DS_OK", "DSERR_INVALIDPARAM", ...); "Unknown"
// for a value this layer never returns.
const char* SoundResultName(SoundResult result);

}  // namespace Platform
