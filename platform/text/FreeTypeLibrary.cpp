#include "platform/text/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

namespace Platform {

std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::Get() {
  static const std::shared_ptr<FreeTypeLibrary> library = []() -> std::shared_ptr<FreeTypeLibrary> {
    FT_Library handle = nullptr;
    if (FT_Init_FreeType(&handle) != 0) return nullptr;
    // The classic TrueType interpreter hints horizontally as well, so advance
    // widths land on whole pixels the way a hinting Windows rasteriser puts them.
    FT_UInt version = TT_INTERPRETER_VERSION_35;
    FT_Property_Set(handle, "truetype", "interpreter-version", &version);
    std::shared_ptr<FreeTypeLibrary> made(new FreeTypeLibrary());
    made->handle_ = handle;
    return made;
  }();
  return library;
}

FreeTypeLibrary::~FreeTypeLibrary() {
  if (handle_) FT_Done_FreeType(static_cast<FT_Library>(handle_));
}

}  // namespace Platform
