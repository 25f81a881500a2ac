#include "GdiFont.h"

#include "FontInstance.h"
#include "FontLibrary.h"

namespace Platform {

std::shared_ptr<GdiFont> GdiFont::Create(const LogFont& description) {
  return std::make_shared<GdiFont>(description, FontLibrary::Get().Realize(description));
}

}  // namespace Platform
