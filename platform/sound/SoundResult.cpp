/*
 * Maps a result code to its symbolic name with a switch; the returned pointers are string
 * literals, valid for the whole run and not to be freed.
 */
#include "platform/sound/SoundResult.h"

namespace Platform {

const char* SoundResultName(SoundResult result) {
  switch (result) {
    case kDsOk:
      return "DS_OK";
    case kDsErrAllocated:
      return "DSERR_ALLOCATED";
    case kDsErrControlUnavail:
      return "DSERR_CONTROLUNAVAIL";
    case kDsErrInvalidParam:
      return "DSERR_INVALIDPARAM";
    case kDsErrInvalidCall:
      return "DSERR_INVALIDCALL";
    case kDsErrGeneric:
      return "DSERR_GENERIC";
    case kDsErrPrioLevelNeeded:
      return "DSERR_PRIOLEVELNEEDED";
    case kDsErrOutOfMemory:
      return "DSERR_OUTOFMEMORY";
    case kDsErrBadFormat:
      return "DSERR_BADFORMAT";
    case kDsErrUnsupported:
      return "DSERR_UNSUPPORTED";
    case kDsErrNoDriver:
      return "DSERR_NODRIVER";
    case kDsErrAlreadyInitialized:
      return "DSERR_ALREADYINITIALIZED";
    case kDsErrNoInterface:
      return "DSERR_NOINTERFACE";
    case kDsErrBufferLost:
      return "DSERR_BUFFERLOST";
    case kDsErrUninitialized:
      return "DSERR_UNINITIALIZED";
    case kDsErrBufferTooSmall:
      return "DSERR_BUFFERTOOSMALL";
    // A code added to the header is reported as "Unknown" until it gets a case here. Codes sharing
    // one value cannot each have a case, as duplicate labels do not compile.
    default:
      return "Unknown";
  }
}

}  // namespace Platform
