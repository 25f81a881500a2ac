/*
 * Pairs a font description with whatever FontLibrary realises for it, keeping even a null result.
 */
#include "platform/text/GdiFont.h"

#include "platform/text/FontInstance.h"
#include "platform/text/FontLibrary.h"

namespace Platform {

std::shared_ptr<GdiFont> GdiFont::Create(const LogFont& description) {
  return std::make_shared<GdiFont>(description, FontLibrary::Get().Realize(description));
}

}  // namespace Platform
